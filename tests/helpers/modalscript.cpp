/*
 * A timer polls every 10 ms for the next window: the active modal widget, or, after
 * watchEveryWindow(), any visible top-level window not yet answered. Each window is matched
 * against the first step that is unused or repeating. A fitting step is marked used and its window
 * is tagged with this script. The window is described into seen() and checked against the expected
 * title and text, and the step's action is queued to the event loop. A window no step fits, or an
 * answered one that stays open, is dismissed after patienceMs and reported; failure() adds every
 * step never used.
 */
#include "modalscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {
// The value stored under this name is the answering script, so poll() can tell its own windows
// from those of other scripts. ModalReply marks boxes under the same name, so a box it handled
// counts here as answered by another script.
const char *const answeredProperty = "vornaTestAnswered";
constexpr int pollMs = 10;
// How long a window no step fits is left to other scripts, and how long an
// answered window may stay open.
constexpr int patienceMs = 10000;
} // namespace

const QString ModalScript::fileDialog = QStringLiteral("file dialog");
const QString ModalScript::messageBox = QStringLiteral("message box");

ModalScript::ModalScript(QList<Step> planned)
{
    // Through then(), so that used stays exactly as long as steps.
    for (Step &step : planned)
        then(std::move(step));
    connect(&pollTimer, &QTimer::timeout, this, &ModalScript::poll);
    pollTimer.start(pollMs);
}

ModalScript &ModalScript::chooseFile(const QString &path, const QString &expectedTitle)
{
    Step step = fileChoice(path);
    step.expectedTitle = expectedTitle;
    return then(std::move(step));
}

ModalScript::Step ModalScript::fileChoice(const QString &path)
{
    Step step([path](QWidget *window) {
        // kind is set to fileDialog below, so fits() only ever hands this action a QFileDialog.
        auto *dialog = qobject_cast<QFileDialog *>(window);
        // An empty path dismisses the dialog; cancelFileDialog() relies on this.
        if (path.isEmpty()) {
            dismiss(window);
            return;
        }
        // Typed into the name field, as a user does (selectFile() leaves a
        // focused field alone).
        if (auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nameEdit->setText(path);
        else
            dialog->selectFile(path);
        // Through QDialog, where accept() is public; the dialog's own checks run.
        static_cast<QDialog *>(dialog)->accept();
    });
    step.kind = fileDialog;
    return step;
}

ModalScript &ModalScript::cancelFileDialog()
{
    return chooseFile(QString());
}

ModalScript &ModalScript::answer(QMessageBox::StandardButton button, const QString &expectedTitle,
                                 const QString &expectedText)
{
    // The action runs later, from a queued call on the window, and may outlive the script; the
    // guarded pointer keeps a problem from being written into a destroyed script.
    QPointer<ModalScript> self(this);
    Step step([self, button](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (QAbstractButton *wanted = box->button(button)) {
            wanted->click();
            return;
        }
        if (self)
            self->problems << QStringLiteral("the box \"%1\" has no button %2")
                                  .arg(box->windowTitle())
                                  .arg(int(button));
        dismiss(box);
    });
    step.kind = messageBox;
    step.expectedTitle = expectedTitle;
    step.expectedText = expectedText;
    return then(std::move(step));
}

ModalScript &ModalScript::answerTitled(const QString &title, QMessageBox::StandardButton button)
{
    answer(button);
    // answer() has just appended the step, so last() is that step.
    steps.last().title = title;
    return *this;
}

ModalScript &ModalScript::then(Step step)
{
    steps.append(std::move(step));
    // used[i] belongs to steps[i]; poll(), finished() and failure() index both lists together.
    used.append(false);
    return *this;
}

ModalScript &ModalScript::repeat()
{
    // repeat(), holdUntil() and settle() all change the last step added, so they need a step
    // before them.
    steps.last().repeat = true;
    return *this;
}

ModalScript &ModalScript::holdUntil(std::function<bool()> ready)
{
    steps.last().ready = std::move(ready);
    return *this;
}

ModalScript &ModalScript::settle(int ms)
{
    steps.last().settleMs = ms;
    return *this;
}

ModalScript &ModalScript::watchEveryWindow(QWidget *except)
{
    watchAll = true;
    watchExcept = except;
    return *this;
}

ModalScript::Step ModalScript::enterCode(const QString &code, QStringList *attemptLabels)
{
    return Step([code, attemptLabels](QWidget *window) {
        auto *field = window->findChild<QLineEdit *>(QStringLiteral("codeLineEdit"));
        auto *attempt = window->findChild<QLabel *>(QStringLiteral("attemptLabel"));
        auto *ok = window->findChild<QAbstractButton *>(QStringLiteral("okButton"));
        // A window without the prompt's widgets is closed rather than left to block the test.
        if (!field || !attempt || !ok) {
            window->close();
            return;
        }
        if (attemptLabels)
            attemptLabels->append(attempt->text());
        field->setText(code);
        ok->click();
    });
}

ModalScript::Step ModalScript::closeWindow()
{
    return Step([](QWidget *window) { window->close(); });
}

ModalScript::Step ModalScript::pressFirstOf(QList<QMessageBox::StandardButton> buttons)
{
    return Step([buttons](QWidget *window) {
        if (auto *box = qobject_cast<QMessageBox *>(window)) {
            for (QMessageBox::StandardButton button : buttons) {
                if (QAbstractButton *wanted = box->button(button)) {
                    wanted->click();
                    return;
                }
            }
        }
        window->close();
    });
}

ModalScript::Step ModalScript::answerMessageBox(QString *title, QString *text,
                                                QMessageBox::StandardButton button)
{
    return Step([title, text, button](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (!box || !box->button(button)) {
            window->close();
            return;
        }
        if (title)
            *title = box->windowTitle();
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

int ModalScript::count(const QString &kind) const
{
    // Windows no step fitted are also in seenWindows, so they are counted here too.
    return int(std::count_if(seenWindows.cbegin(), seenWindows.cend(),
                             [&kind](const Seen &seen) { return seen.kind == kind; }));
}

bool ModalScript::finished() const
{
    // A repeated step counts as done once it has been used once; a script without steps is
    // finished at once.
    return std::all_of(used.cbegin(), used.cend(), [](bool done) { return done; });
}

QString ModalScript::failure() const
{
    QStringList all = problems;
    for (int i = 0; i < steps.size(); ++i) {
        // Custom steps have no kind and are reported as a "window".
        if (!used.at(i))
            all << QStringLiteral("no modal %1 appeared")
                       .arg(steps.at(i).kind.isEmpty() ? QStringLiteral("window")
                                                       : steps.at(i).kind);
    }
    return all.join(QStringLiteral("; "));
}

QWidget *ModalScript::nextWindow() const
{
    // Only modal widgets are seen unless watchEveryWindow() was called.
    if (!watchAll) {
        QWidget *modal = QApplication::activeModalWidget();
        return modal && modal->isVisible() ? modal : nullptr;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // Menus and splash screens are skipped, as are windows already answered. In this mode an
        // answered window that stays open is therefore never reported.
        if (window != watchExcept && window->isVisible() && !window->inherits("QMenu") &&
            !window->inherits("QSplashScreen") && !window->property(answeredProperty).toBool())
            return window;
    }
    return nullptr;
}

void ModalScript::poll()
{
    QWidget *window = nextWindow();
    if (!window)
        return;
    // Answered already: by another script, or by this one and not closed yet
    // (a file dialog is active again for a moment after its question).
    const QVariant answeredBy = window->property(answeredProperty);
    if (answeredBy.isValid()) {
        if (answeredBy.value<QObject *>() == this)
            waitOrDismiss(window);
        return;
    }
    // The first step not used yet; a repeated step goes on answering.
    int current = 0;
    // A repeating step stays current for good. With steps [A used, B repeat used, C], current
    // stops at B, so C is never reached.
    while (current < steps.size() && used.at(current) && !steps.at(current).repeat)
        ++current;
    // A window that does not fit waits here for patienceMs before it is dismissed, which leaves
    // room for another script to answer it (nested boxes).
    if (current >= steps.size() || !fits(steps.at(current), window)) {
        waitOrDismiss(window);
        return;
    }
    const Step &step = steps.at(current);
    // The clock starts when this window is first seen, so settle and hold times run from then.
    if (waiting != window) {
        waiting = window;
        waitingSince.start();
    }
    // A condition that is never met holds the window for at most patienceMs; after that the step
    // answers anyway. With settle(200), the answer comes at the first poll at least 200 ms after
    // the first sighting.
    const bool held = step.ready && !step.ready() && !waitingSince.hasExpired(patienceMs);
    if (held || !waitingSince.hasExpired(step.settleMs))
        return;
    // The step is marked used before its action runs, so the next poll moves on to the following
    // step.
    used[current] = true;
    handle(window, step);
}

bool ModalScript::fits(const Step &step, QWidget *window) const
{
    if (!step.kind.isEmpty() && kindOf(window) != step.kind)
        return false;
    if (step.title.isEmpty())
        return true;
    // The step's title is the source text; the translation in the main window's context matches a
    // translated window as well.
    const QString translated =
        QCoreApplication::translate("MainWindow", step.title.toUtf8().constData());
    return window->windowTitle() == step.title || window->windowTitle() == translated;
}

void ModalScript::handle(QWidget *window, Step step)
{
    // handle() restarts the clock, so an answered window that is still open 10 s later is
    // dismissed by waitOrDismiss() and reported.
    window->setProperty(answeredProperty, QVariant::fromValue<QObject *>(this));
    waiting = window;
    waitingSince.start();
    const Seen seen = describe(window);
    seenWindows.append(seen);
    if (!step.expectedTitle.isNull() && seen.title != step.expectedTitle)
        problems
            << QStringLiteral("title \"%1\", expected \"%2\"").arg(seen.title, step.expectedTitle);
    if (!step.expectedText.isNull() && seen.text != step.expectedText)
        problems
            << QStringLiteral("text \"%1\", expected \"%2\"").arg(seen.text, step.expectedText);
    // Only message boxes feed answeredCount(), title() and text(); other windows appear only in
    // seen().
    if (seen.kind == messageBox) {
        ++boxesAnswered;
        lastTitle = seen.title;
        lastText = seen.text;
    }
    // Answered from the event loop, not from inside this timer's slot: an
    // answer may open the next modal window (the file dialog asks before
    // replacing), and this timer does not fire again while its slot runs.
    const QPointer<QWidget> target(window);
    QTimer::singleShot(0, window, [target, action = std::move(step.action)] {
        if (target && action)
            action(target);
        // A dialog shown again later (the access prompt is) is a new window.
        if (target && !target->isVisible())
            target->setProperty(answeredProperty, QVariant());
    });
}

void ModalScript::waitOrDismiss(QWidget *window)
{
    // The first sighting of a window only starts the clock; a later poll dismisses it once 10 s
    // have passed, roughly 1000 polls at 10 ms.
    if (waiting != window) {
        waiting = window;
        waitingSince.start();
        return;
    }
    if (!waitingSince.hasExpired(patienceMs))
        return;
    const Seen seen = describe(window);
    // The answered tag tells an answer that failed to close its window apart from a window that no
    // step fitted. Only the latter goes into seen() and unexpected().
    if (window->property(answeredProperty).isValid()) {
        problems << QStringLiteral("\"%1\" stayed open after its answer").arg(seen.title);
    } else {
        problems << QStringLiteral("unexpected %1 \"%2\" %3").arg(seen.kind, seen.title, seen.text);
        unexpectedWindows << QString::fromLatin1(window->metaObject()->className());
        seenWindows.append(seen);
    }
    // Clearing waiting means the next window gets a fresh clock.
    waiting = nullptr;
    dismiss(window);
}

QString ModalScript::kindOf(QWidget *window)
{
    if (qobject_cast<QFileDialog *>(window))
        return fileDialog;
    if (qobject_cast<QMessageBox *>(window))
        return messageBox;
    // Any other window is named by its class, so a step's kind can name a dialog class.
    return QString::fromLatin1(window->metaObject()->className());
}

ModalScript::Seen ModalScript::describe(QWidget *window)
{
    Seen seen;
    seen.kind = kindOf(window);
    seen.title = window->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
    }
    if (auto *dialog = qobject_cast<QFileDialog *>(window)) {
        seen.directory = dialog->directory().absolutePath();
        seen.filters = dialog->nameFilters();
    }
    return seen;
}

// Also ends dialogs that refuse to be closed (a box without an escape button).
void ModalScript::dismiss(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->done(QDialog::Rejected);
    else
        window->close();
}
