#ifndef VORNA_TESTS_HELPERS_MODALANSWERER_H
#define VORNA_TESTS_HELPERS_MODALANSWERER_H

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

// Answers the next modal message box without a person at the keyboard.
//
// Arm it before the call that shows the box; it watches for the active modal
// widget, checks the box's title and text against the expected ones (a null
// expectation is not checked), presses the given button and stops. Any box
// is always dismissed, also a mismatching one, so that a test never hangs;
// check the outcome afterwards:
//
//     ModalAnswerer answer(QMessageBox::No, "Attenzione!", expectedText);
//     window.closeTab(1);                 // shows the box, returns after No
//     VERIFY_ANSWERED(answer);
//
// setAnswerAll(true) turns it into a standing answer for every box that
// appears while it lives (for example while a window is being constructed).
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit ModalAnswerer(QMessageBox::StandardButton button,
                           const QString &expectedTitle = QString(),
                           const QString &expectedText = QString(), int timeoutMs = 5000);

    void setAnswerAll(bool all) { answerAll = all; }

    int answeredCount() const { return answered; }
    QString title() const { return seenTitle; }
    QString text() const { return seenText; }
    // Empty when a box was answered as expected; otherwise what went wrong.
    QString failure() const;

private:
    void poll();
    void answer(QMessageBox *box);
    void dismissUnexpected(QWidget *modal);

    QMessageBox::StandardButton button;
    QString expectedTitle;
    QString expectedText;
    QTimer pollTimer;
    int remainingPolls;
    bool answerAll = false;
    int answered = 0;
    QString seenTitle;
    QString seenText;
    QString problem;
};

#define VERIFY_ANSWERED(answerer)                                                                  \
    QVERIFY2((answerer).failure().isEmpty(), qPrintable((answerer).failure()))

#endif
