#ifndef VORNA_TESTS_HELPERS_MODALSCRIPT_H
#define VORNA_TESTS_HELPERS_MODALSCRIPT_H

#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <functional>
#include <type_traits>

// Plays the user's part in the modal windows a test opens: message boxes, file
// dialogs (the toolkit's own: the test sets Qt::AA_DontUseNativeDialogs), the
// access-code prompt and any other dialog. Each step answers the next window
// it fits, in order; a step may be repeated for every further window, wait
// for a condition, or fit only boxes with a given title (then boxes with
// other titles are left to other scripts: nested boxes). A window that no step
// fits, or that stays open after its answer, is closed after a while and
// reported, so that a test never hangs:
//
//     ModalScript script;
//     script.chooseFile(path).answer(QMessageBox::Yes);
//     trigger("actionSave");            // the file dialog, then "replace?"
//     VERIFY_SCRIPT(script);
class ModalScript : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void(QWidget *window)>;

    struct Step
    {
        Step() = default;
        // Any callable taking the window is a step of the test's own, for
        // any kind of window; it must end the window.
        template <typename F, typename = std::enable_if_t<std::is_invocable_v<F, QWidget *>>>
        Step(F action) : action(std::move(action))
        {
        }

        QString kind;  // the kind of window it fits (fileDialog, messageBox); empty: any
        QString title; // only windows with this title (or its translation); empty: any
        Action action;
        QString expectedTitle; // checked when not null; a mismatch is reported
        QString expectedText;
        bool repeat = false;
        std::function<bool()> ready;
        int settleMs = 0; // how long the window is left to paint before the answer
    };

    struct Seen
    {
        QString kind; // fileDialog, messageBox or the window's class name
        QString title;
        QString text; // message boxes
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QString directory; // file dialogs: the directory they opened in
        QStringList filters;
    };

    static const QString fileDialog;
    static const QString messageBox;

    explicit ModalScript(QList<Step> steps = {});

    // Types path into the next file dialog and accepts it; with a title, the
    // dialog must have it.
    ModalScript &chooseFile(const QString &path, const QString &expectedTitle = QString());
    ModalScript &cancelFileDialog();
    // Presses button in the next message box; title and text, when given, are checked.
    ModalScript &answer(QMessageBox::StandardButton button,
                        const QString &expectedTitle = QString(),
                        const QString &expectedText = QString());
    // Presses button in the next message box with this title: the Italian
    // source text or its translation in the main window's context.
    ModalScript &answerTitled(const QString &title, QMessageBox::StandardButton button);
    ModalScript &then(Step step);
    // The last step answers every further window it fits.
    ModalScript &repeat();
    // The last step leaves its window open until the condition holds (so that
    // boxes nested on top of it can be answered first).
    ModalScript &holdUntil(std::function<bool()> ready);
    // The last step leaves its window ms milliseconds to paint first.
    ModalScript &settle(int ms);
    // Looks at every visible top-level window but the given one, not only
    // at modal ones (a help page is not modal).
    ModalScript &watchEveryWindow(QWidget *except);

    // Steps of their own, for the list constructor or then().
    static Step enterCode(const QString &code, QStringList *attemptLabels = nullptr);
    // Types path into a file dialog and accepts it; an empty path cancels it.
    static Step fileChoice(const QString &path);
    static Step closeWindow();
    // Presses the first of buttons that a message box has; closes a box
    // with none of them, and any other window (with repeat(): a long run
    // that only needs every question out of its way).
    static Step pressFirstOf(QList<QMessageBox::StandardButton> buttons);
    static Step answerMessageBox(QString *title, QString *text,
                                 QMessageBox::StandardButton button = QMessageBox::Ok);
    // Runs act on the next window, which must be a Dialog, and rejects it
    // if act left it open.
    template <typename Dialog> static Step onDialog(std::function<void(Dialog *)> act)
    {
        return Step([act](QWidget *window) {
            auto *dialog = qobject_cast<Dialog *>(window);
            if (!dialog) {
                window->close();
                return;
            }
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    const QVector<Seen> &seen() const { return seenWindows; }
    int count(const QString &kind) const;
    // Message boxes the steps answered.
    int answeredCount() const { return boxesAnswered; }
    bool answered() const { return boxesAnswered > 0; }
    // Of the last message box answered.
    QString title() const { return lastTitle; }
    QString text() const { return lastText; }
    // Every planned step was used.
    bool finished() const;
    // The class names of the windows no step fitted.
    QStringList unexpected() const { return unexpectedWindows; }
    // Empty when every step was used as planned and nothing else appeared.
    QString failure() const;

private:
    QWidget *nextWindow() const;
    void poll();
    bool fits(const Step &step, QWidget *window) const;
    void handle(QWidget *window, Step step);
    void waitOrDismiss(QWidget *window);
    static QString kindOf(QWidget *window);
    static Seen describe(QWidget *window);
    static void dismiss(QWidget *window);

    QList<Step> steps;
    QVector<bool> used;
    QVector<Seen> seenWindows;
    QStringList problems;
    QStringList unexpectedWindows;
    QTimer pollTimer;
    QPointer<QWidget> waiting;
    QElapsedTimer waitingSince;
    QPointer<QWidget> watchExcept;
    bool watchAll = false;
    int boxesAnswered = 0;
    QString lastTitle;
    QString lastText;
};

#define VERIFY_SCRIPT(script) QVERIFY2((script).failure().isEmpty(), qPrintable((script).failure()))

#endif
