#ifndef VORNA_TESTS_SETTINGS_MODALSCRIPT_H
#define VORNA_TESTS_SETTINGS_MODALSCRIPT_H

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal windows a test opens, one step per window, in order.
// Every step must end its window before it returns (steps run from a timer,
// which does not fire again while a step runs). A window nobody answers is closed after a
// few seconds and reported, so that no test hangs.
class ModalScript
{
public:
    using Step = std::function<void(QWidget *modal)>;

    explicit ModalScript(QList<Step> steps) : pending(std::move(steps))
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start(2);
        idle.start();
    }

    bool finished() const { return pending.isEmpty(); }
    QStringList unexpected() const { return unexpectedWindows; }

    // Types the code into the access prompt and presses its Ok button.
    static Step enterCode(const QString &code, QStringList *attemptLabels = nullptr)
    {
        return [code, attemptLabels](QWidget *modal) {
            auto *field = modal->findChild<QLineEdit *>(QStringLiteral("codeLineEdit"));
            auto *attempt = modal->findChild<QLabel *>(QStringLiteral("attemptLabel"));
            auto *ok = modal->findChild<QAbstractButton *>(QStringLiteral("okButton"));
            if (!field || !attempt || !ok) {
                modal->close();
                return;
            }
            if (attemptLabels)
                attemptLabels->append(attempt->text());
            field->setText(code);
            ok->click();
        };
    }

    // Closes the window by its close button.
    static Step closeWindow()
    {
        return [](QWidget *modal) { modal->close(); };
    }

    // Notes a message box's title and text and presses the given button.
    static Step answerMessageBox(QString *title, QString *text,
                                 QMessageBox::StandardButton button = QMessageBox::Ok)
    {
        return [title, text, button](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box || !box->button(button)) {
                modal->close();
                return;
            }
            if (title)
                *title = box->windowTitle();
            if (text)
                *text = box->text();
            box->button(button)->click();
        };
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (pending.isEmpty()) {
            if (idle.elapsed() > kPatienceMs) {
                unexpectedWindows << modal->metaObject()->className();
                dismiss(modal);
            }
            return;
        }
        idle.restart();
        pending.takeFirst()(modal);
    }

    // Also ends dialogs that refuse to be closed (a box without an escape button).
    static void dismiss(QWidget *modal)
    {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    }

    static constexpr int kPatienceMs = 3000;
    QList<Step> pending;
    QStringList unexpectedWindows;
    QTimer timer;
    QElapsedTimer idle;
};

#endif
