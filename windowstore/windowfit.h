#ifndef VORNA_STORE_WINDOWFIT_H
#define VORNA_STORE_WINDOWFIT_H

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Where a top-level window opens and how large: the size it really takes
// (never below its minimum) and its frame wholly inside the available area of
// the screen (the desktop without task bars).
struct WindowPlacement
{
    QPoint framePos; // top-left corner of the frame, as QWidget::move() takes it
    QSize size;      // size of the window without its frame, as resize() takes it
};

// Brings a stored window geometry inside the screen it is shown on. The
// geometry is applied at once and again when the window is first shown: only
// then are its final minimum size (its tabs and plots exist by then) and, on
// Windows, its frame known.
class WindowFit : public QObject
{
    Q_OBJECT

public:
    // The wanted size grows to the minimum and shrinks to what the available
    // area leaves beside the frame, but never below the minimum. Without a
    // stored position the frame is centred on the area; a stored one is kept
    // where the frame fits and otherwise moved just far enough to lie inside,
    // the top-left corner (the title bar) winning when the frame is larger.
    static WindowPlacement fit(const QRect &available, const QMargins &frame, const QSize &minimum,
                               const QSize &wanted, const std::optional<QPoint> &framePos);

    // The size at a first start, without a stored one: most of the available
    // area, so that the curve is large from the beginning.
    static QSize firstStartSize(const QRect &available);

    // The available area of the screen that shows the given frame (its
    // centre, else its corner), or of the primary screen when none does.
    static QRect availableAreaFor(const QRect &frame);

    // Sizes and places the window from the stored geometry (no position:
    // centred on the primary screen; no valid size: the first start size).
    // A maximized window keeps the fitted normal geometry underneath.
    static void restore(QWidget *window, const QSize &wanted,
                        const std::optional<QPoint> &framePos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowFit(QWidget *window, const QSize &wanted, const std::optional<QPoint> &framePos);
    void apply();

    QWidget *window;
    QSize wanted;
    std::optional<QPoint> framePos;
};

#endif
