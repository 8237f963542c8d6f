#include "readouts/readoutplacement.h"

#include <algorithm>

namespace {

QSize outer(const QSize &size, const QMargins &frame)
{
    return size.grownBy(frame);
}

qint64 areaOf(const QRect &rect)
{
    return rect.isValid() ? qint64(rect.width()) * rect.height() : 0;
}

// The screen that shows most of the main window (the first one when none does).
int mainScreen(const QList<QRect> &screens, const QRect &window)
{
    int best = 0;
    qint64 shown = -1;
    for (int i = 0; i < screens.size(); ++i) {
        const qint64 part = areaOf(screens.at(i) & window);
        if (part > shown) {
            shown = part;
            best = i;
        }
    }
    return best;
}

// Moves the rectangle inside the area where it fits, the top-left corner
// winning where it does not.
QRect inside(QRect rect, const QRect &area)
{
    if (rect.right() > area.right())
        rect.moveRight(area.right());
    if (rect.bottom() > area.bottom())
        rect.moveBottom(area.bottom());
    if (rect.left() < area.left())
        rect.moveLeft(area.left());
    if (rect.top() < area.top())
        rect.moveTop(area.top());
    return rect;
}

} // namespace

QRect ReadoutPlacement::choose(const QList<QRect> &screens, const MainWindow &window,
                               const QMargins &frame)
{
    if (screens.isEmpty())
        return QRect(window.frame.topRight() + QPoint(1, 0),
                     outer(QSize(preferredWidth, preferredHeight), frame));
    const int home = mainScreen(screens, window.frame);

    // Another screen, the largest: a surgeon's monitor.
    int other = -1;
    for (int i = 0; i < screens.size(); ++i) {
        if (i != home && (other < 0 || areaOf(screens.at(i)) > areaOf(screens.at(other))))
            other = i;
    }
    if (other >= 0)
        return onOtherScreen(screens.at(other), frame);

    const QRect screen = screens.at(home);
    const QRect free = beside(screen, window.frame, frame);
    if (!free.isEmpty())
        return free;
    return overThePlot(screen, window, frame);
}

QRect ReadoutPlacement::onOtherScreen(const QRect &screen, const QMargins &frame)
{
    const QSize minimum = outer(QSize(minimumWidth, minimumHeight), frame);
    const QSize size = QSize(screen.width() * 3 / 5, screen.height() * 3 / 5)
                           .expandedTo(outer(QSize(preferredWidth, preferredHeight), frame))
                           .boundedTo(screen.size())
                           .expandedTo(minimum.boundedTo(screen.size()));
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(screen.center());
    return inside(rect, screen);
}

// The free strips left, right, above and below the main window on its
// screen; the largest that holds the minimum, the readout as large as the
// preferred size within it, level with the window's top or left edge.
QRect ReadoutPlacement::beside(const QRect &screen, const QRect &window, const QMargins &frame)
{
    const QSize minimum = outer(QSize(minimumWidth, minimumHeight), frame);
    const QSize preferred = outer(QSize(preferredWidth, preferredHeight), frame);
    const QRect shown = window & screen;
    if (shown.isEmpty())
        return QRect();
    struct Strip
    {
        QRect area;
        bool vertical; // left or right of the window
    };
    const Strip strips[] = {
        {QRect(QPoint(shown.right() + 1, screen.top()), screen.bottomRight()), true},
        {QRect(screen.topLeft(), QPoint(shown.left() - 1, screen.bottom())), true},
        {QRect(QPoint(screen.left(), shown.bottom() + 1), screen.bottomRight()), false},
        {QRect(screen.topLeft(), QPoint(screen.right(), shown.top() - 1)), false},
    };
    const Strip *best = nullptr;
    for (const Strip &strip : strips) {
        if (strip.area.width() < minimum.width() || strip.area.height() < minimum.height())
            continue;
        if (!best || areaOf(strip.area) > areaOf(best->area))
            best = &strip;
    }
    if (!best)
        return QRect();
    QRect rect(QPoint(0, 0), preferred.boundedTo(best->area.size()));
    if (best->vertical) {
        rect.moveTop(shown.top());
        if (best->area.left() > shown.left())
            rect.moveLeft(best->area.left());
        else
            rect.moveRight(best->area.right());
    } else {
        rect.moveLeft(shown.left());
        if (best->area.top() > shown.top())
            rect.moveTop(best->area.top());
        else
            rect.moveBottom(best->area.bottom());
    }
    return inside(rect, best->area);
}

QRect ReadoutPlacement::overThePlot(const QRect &screen, const MainWindow &window,
                                    const QMargins &frame)
{
    // Below the bars, whatever else there is.
    QRect room = screen;
    if (window.controls.isValid() && window.controls.intersects(screen))
        room.setTop(std::max(room.top(), window.controls.bottom() + 1));
    if (room.height() < 1)
        room = screen;
    QRect plot = window.plot & room;
    if (plot.isEmpty())
        plot = room;

    const QSize minimum = outer(QSize(minimumWidth, minimumHeight), frame);
    const QSize preferred = outer(QSize(preferredWidth, preferredHeight), frame);
    const QSize share(plot.width() * 2 / 5, plot.height() * 3 / 5);
    const QSize size = share.boundedTo(preferred).expandedTo(minimum).boundedTo(room.size());

    // Clear of the torque axis and its labels and of the tab bar, where there is room.
    constexpr int axisRoom = 80;
    constexpr int tabRoom = 32;
    QRect rect(QPoint(0, 0), size);
    rect.moveTopLeft(plot.topLeft() + QPoint(std::min(axisRoom, plot.width() - size.width()),
                                             std::min(tabRoom, plot.height() - size.height())));
    return inside(rect, room);
}
