#ifndef VORNA_TESTS_FILES_MODALSCRIPT_H
#define VORNA_TESTS_FILES_MODALSCRIPT_H

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVector>

// Plays the user's part in a sequence of modal dialogs, file dialogs
// included: each step answers the next modal widget that appears. Anything
// that appears beyond the steps, or of the wrong kind, is rejected and
// recorded, so that a test never hangs. The file dialogs are the toolkit's own
// (the test sets Qt::AA_DontUseNativeDialogs), found as the active modal widget.
class ModalScript : public QObject
{
    Q_OBJECT

public:
    struct Seen
    {
        QString kind; // "file dialog" or "message box"
        QString title;
        QString text;      // message boxes
        QString directory; // file dialogs: the directory they opened in
        QStringList filters;
    };

    ModalScript();

    // Types path into the next file dialog and accepts it.
    ModalScript &chooseFile(const QString &path);
    ModalScript &cancelFileDialog();
    // Presses button in the next message box.
    ModalScript &answer(QMessageBox::StandardButton button);

    const QVector<Seen> &seen() const { return seenModals; }
    int count(const QString &kind) const;
    // Empty when every step was used as planned and nothing else appeared.
    QString failure() const;

private:
    struct Step
    {
        QString kind;
        QString path; // empty: cancel
        QMessageBox::StandardButton button = QMessageBox::NoButton;
    };

    void poll();
    void handle(QWidget *modal);
    void apply(QWidget *modal, const Step &step);

    QVector<Step> steps;
    QVector<Seen> seenModals;
    QString problem;
    QTimer pollTimer;
    QVector<QPointer<QWidget>> handled;
    int pollsSinceHandled = 0;
};

#define VERIFY_SCRIPT(script) QVERIFY2((script).failure().isEmpty(), qPrintable((script).failure()))

#endif
