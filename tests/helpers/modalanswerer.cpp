/*
 * Polls every 10 ms for the active modal widget. A message box has its title and text checked
 * against the expectations and is answered with the chosen button; any other modal widget is
 * rejected or closed. Mismatches pile up in one problem string that failure() reports. Unless
 * answerAll is set, polling stops after the first widget handled, or once the poll count derived
 * from the timeout runs out.
 */
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>

namespace {
constexpr int kPollMs = 10;
}

ModalAnswerer::ModalAnswerer(QMessageBox::StandardButton button, const QString &expectedTitle,
                             const QString &expectedText, int timeoutMs)
    : button(button)
    , expectedTitle(expectedTitle)
    , expectedText(expectedText)
    , remainingPolls(qMax(1, timeoutMs / kPollMs))
{
    connect(&pollTimer, &QTimer::timeout, this, &ModalAnswerer::poll);
    pollTimer.start(kPollMs);
}

QString ModalAnswerer::failure() const
{
    if (!problem.isEmpty())
        return problem;
    if (answered == 0)
        return QStringLiteral("no modal message box appeared");
    return QString();
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            answer(box);
        else
            dismissUnexpected(modal);
        // A one-shot answerer also stops after a widget that was no message box, so failure() then
        // reports that problem instead of "no box appeared".
        if (!answerAll)
            pollTimer.stop();
        return;
    }
    // With answerAll set, the countdown is skipped and the timer runs for as long as the answerer
    // lives.
    if (!answerAll && --remainingPolls <= 0)
        pollTimer.stop();
}

void ModalAnswerer::answer(QMessageBox *box)
{
    ++answered;
    seenTitle = box->windowTitle();
    seenText = box->text();
    if (!expectedTitle.isNull() && seenTitle != expectedTitle)
        problem += QStringLiteral("title \"%1\", expected \"%2\"; ").arg(seenTitle, expectedTitle);
    if (!expectedText.isNull() && seenText != expectedText)
        problem += QStringLiteral("text \"%1\", expected \"%2\"; ").arg(seenText, expectedText);
    QAbstractButton *wanted = box->button(button);
    // A box without the wanted button is still rejected, so that the code under test returns; the
    // missing button is recorded.
    if (!wanted) {
        problem += QStringLiteral("the box has no button %1; ").arg(int(button));
        box->reject();
        return;
    }
    wanted->click();
}

void ModalAnswerer::dismissUnexpected(QWidget *modal)
{
    problem += QStringLiteral("a modal %1 that is no message box appeared; ")
                   .arg(QString::fromLatin1(modal->metaObject()->className()));
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}
