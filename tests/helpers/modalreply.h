#ifndef VORNA_TESTS_HELPERS_MODALREPLY_H
#define VORNA_TESTS_HELPERS_MODALREPLY_H

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

// Answers the next modal message box with the given title by pressing one of
// its standard buttons, and remembers its text. Boxes with other titles are
// left alone, so several replies can wait for nested boxes.
class ModalReply
{
public:
    ModalReply(const QString &title, QMessageBox::StandardButton button)
        : expectedTitle(title), answer(button)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start();
    }

    bool answered() const { return count > 0; }
    int times() const { return count; }
    QString text() const { return lastText; }
    // Keeps answering every further box with the same title.
    void repeat() { repeating = true; }
    // Leaves the box open until the condition holds (boxes nested on top of
    // it can then be answered first).
    void holdUntil(std::function<bool()> condition) { ready = std::move(condition); }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->windowTitle() != expectedTitle || box->property(handled).toBool())
            return;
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

    static constexpr const char *handled = "vornaTestAnswered";
    QString expectedTitle;
    QMessageBox::StandardButton answer;
    QString lastText;
    std::function<bool()> ready;
    QTimer timer;
    int count = 0;
    bool repeating = false;
};

#endif
