#ifndef VORNA_MEASURES_READOUTPLACEMENT_H
#define VORNA_MEASURES_READOUTPLACEMENT_H

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

// Where the surgery readout opens when it has no stored place: never over the
// main window's menu and tool bars (Start, Pause, Stop). In this order:
// - on another screen than the main window's, when there is one, large;
// - beside the main window, in the widest free strip of its screen that
//   holds the readout's minimum;
// - otherwise over the upper left of the plot, below the tool bars and clear
//   of the panel under the plot: the start of a curve, low and early, leaves
//   that corner empty.
// Rectangles are frames in global coordinates; screens are available areas
// (without task bars).
class ReadoutPlacement
{
public:
    struct MainWindow
    {
        QRect frame;
        // The menu and tool bars: never covered.
        QRect controls;
        // The plot with its tabs: covered only when there is no room elsewhere.
        QRect plot;
    };

    // The readout's size without a stored one, and the smallest that still
    // reads from afar.
    static constexpr int preferredWidth = 560;
    static constexpr int preferredHeight = 400;
    static constexpr int minimumWidth = 280;
    static constexpr int minimumHeight = 200;

    // The readout's frame, of at least the minimum size plus the frame (when
    // the screen holds it), wholly inside one of the screens.
    static QRect choose(const QList<QRect> &screens, const MainWindow &window,
                        const QMargins &frame);

private:
    static QRect onOtherScreen(const QRect &screen, const QMargins &frame);
    static QRect beside(const QRect &screen, const QRect &window, const QMargins &frame);
    static QRect overThePlot(const QRect &screen, const MainWindow &window, const QMargins &frame);
};

#endif
