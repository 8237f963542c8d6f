#include "modalscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

#include <algorithm>

namespace {
const QString fileDialogKind = QStringLiteral("file dialog");
const QString messageBoxKind = QStringLiteral("message box");
const int pollMs = 10;
const int stuckPolls = 200;
} // namespace

ModalScript::ModalScript()
{
    connect(&pollTimer, &QTimer::timeout, this, &ModalScript::poll);
    pollTimer.start(pollMs);
}

ModalScript &ModalScript::chooseFile(const QString &path)
{
    steps.append({fileDialogKind, path, QMessageBox::NoButton});
    return *this;
}

ModalScript &ModalScript::cancelFileDialog()
{
    return chooseFile(QString());
}

ModalScript &ModalScript::answer(QMessageBox::StandardButton button)
{
    steps.append({messageBoxKind, QString(), button});
    return *this;
}

int ModalScript::count(const QString &kind) const
{
    return int(std::count_if(seenModals.cbegin(), seenModals.cend(),
                             [&kind](const Seen &seen) { return seen.kind == kind; }));
}

QString ModalScript::failure() const
{
    if (!steps.isEmpty())
        return problem + QStringLiteral("%1 planned step(s) left unused").arg(steps.size());
    return problem;
}

void ModalScript::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // A dialog answered before may be active again for a moment, e.g. the
    // file dialog once its question about replacing a file has closed.
    const bool seenBefore = std::any_of(handled.cbegin(), handled.cend(),
                                        [modal](const QPointer<QWidget> &p) { return p == modal; });
    if (!seenBefore) {
        handled.append(modal);
        pollsSinceHandled = 0;
        handle(modal);
        return;
    }
    // The answer did not close it (e.g. a file dialog that refused the name).
    if (++pollsSinceHandled > stuckPolls) {
        pollsSinceHandled = 0;
        problem +=
            QStringLiteral("\"%1\" stayed open after its answer; ").arg(modal->windowTitle());
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void ModalScript::handle(QWidget *modal)
{
    auto *fileDialog = qobject_cast<QFileDialog *>(modal);
    auto *box = qobject_cast<QMessageBox *>(modal);
    Seen seen;
    seen.kind = fileDialog ? fileDialogKind
                : box      ? messageBoxKind
                           : modal->metaObject()->className();
    seen.title = modal->windowTitle();
    if (box)
        seen.text = box->text();
    if (fileDialog) {
        seen.directory = fileDialog->directory().absolutePath();
        seen.filters = fileDialog->nameFilters();
    }
    seenModals.append(seen);

    if (steps.isEmpty() || steps.first().kind != seen.kind) {
        problem +=
            QStringLiteral("unexpected %1 \"%2\" %3; ").arg(seen.kind, seen.title, seen.text);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    // Answered from the event loop, not from inside this timer's slot: an
    // answer may open the next modal (the file dialog asks before replacing),
    // and this timer does not fire again while its slot runs.
    const Step step = steps.takeFirst();
    QTimer::singleShot(0, modal, [this, modal, step] { apply(modal, step); });
}

void ModalScript::apply(QWidget *modal, const Step &step)
{
    if (auto *fileDialog = qobject_cast<QFileDialog *>(modal)) {
        if (step.path.isEmpty()) {
            fileDialog->reject();
            return;
        }
        // Typed into the name field, as a user does (selectFile() leaves a
        // focused field alone).
        if (auto *nameEdit = fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nameEdit->setText(step.path);
        else
            fileDialog->selectFile(step.path);
        // Through QDialog, where accept() is public; the dialog's own runs.
        static_cast<QDialog *>(fileDialog)->accept();
        return;
    }
    auto *box = qobject_cast<QMessageBox *>(modal);
    QAbstractButton *button = box->button(step.button);
    if (!button) {
        problem += QStringLiteral("message box \"%1\" has no button %2; ")
                       .arg(box->windowTitle())
                       .arg(int(step.button));
        box->reject();
        return;
    }
    button->click();
}
