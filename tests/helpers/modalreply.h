#ifndef VORNA_TESTS_HELPERS_MODALREPLY_H
#define VORNA_TESTS_HELPERS_MODALREPLY_H

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>

// Answers the next modal message box with the given title by pressing one of
// its standard buttons, and remembers its text. The title is the Italian
// source text of the main window; the box may show its translation. Boxes
// with other titles are left to other replies (nested boxes), but one that
// stays open for 10 s is rejected, so that a test fails instead of hanging.
class ModalReply
{
public:
    ModalReply(const QString &title, QMessageBox::StandardButton button)
        : sourceTitle(title), answer(button)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start();
    }

    bool answered() const { return count > 0; }
    int times() const { return count; }
    // Keeps answering every further box with the same title.
    void repeat() { repeating = true; }
    QString text() const { return lastText; }
    // Leaves the box open until the condition holds (boxes nested on top of
    // it can then be answered first).
    void holdUntil(std::function<bool()> condition) { ready = std::move(condition); }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->property(handled).toBool())
            return;
        const QString translated =
            QCoreApplication::translate("MainWindow", sourceTitle.toUtf8().constData());
        if (box->windowTitle() != sourceTitle && box->windowTitle() != translated) {
            rejectIfStuck(box);
            return;
        }
        if (ready && !ready())
            return;
        box->setProperty(handled, true);
        lastText = box->text();
        ++count;
        if (!repeating)
            timer.stop();
        if (QAbstractButton *button = box->button(answer))
            button->click();
        else
            box->reject();
    }

    void rejectIfStuck(QMessageBox *box)
    {
        if (box != stranger) {
            stranger = box;
            strangerSince.start();
        } else if (strangerSince.elapsed() > 10000) {
            qWarning("rejecting a message box nobody answered: %s", qPrintable(box->windowTitle()));
            box->reject();
        }
    }

    static constexpr const char *handled = "vornaTestAnswered";
    QString sourceTitle;
    QMessageBox::StandardButton answer;
    QString lastText;
    std::function<bool()> ready;
    QPointer<QMessageBox> stranger;
    QElapsedTimer strangerSince;
    QTimer timer;
    int count = 0;
    bool repeating = false;
};

#endif
