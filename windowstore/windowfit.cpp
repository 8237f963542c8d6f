#include "windowstore/windowfit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <QWindow>

namespace {

QSize outerSize(const QSize &size, const QMargins &frame)
{
    return QSize(size.width() + frame.left() + frame.right(),
                 size.height() + frame.top() + frame.bottom());
}

// The frame is only known once the platform window exists (on Windows at
// once, under X11 after the window manager has framed it).
QMargins frameOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The layout learns late of the plots added to the tabs after it was first
// activated; activated again, it also keeps the user from shrinking the
// window below what the form needs.
QSize minimumOf(QWidget *window)
{
    window->ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout *layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
    return window->minimumSize().expandedTo(window->minimumSizeHint());
}

// What a label, a field or a button needs for its text at its font: a
// one-line label the width of its text and the height of its letters, a push
// button its whole hint, a field the height of its hint (its width comes from
// its range, not its text). Nothing for other widgets and pictures.
// The least height in which a label's letters are whole, a pixel clear of
// either edge: the line is placed by the font's full height and the label's
// vertical alignment, the letters take only part of it.
int lettersHeight(const QLabel *label)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QRect ink = metrics.tightBoundingRect(label->text());
    const int line = metrics.height();
    const int inkTop = metrics.ascent() + ink.top();       // from the line's top
    const int inkBottom = metrics.ascent() + ink.bottom(); // from the line's top
    const Qt::Alignment vertical = label->alignment() & Qt::AlignVertical_Mask;
    const int clear = 2;
    if (vertical & Qt::AlignTop)
        return inkBottom + 1 + clear;
    if (vertical & Qt::AlignBottom)
        return line - inkTop + clear;
    // Centred: the line may stick out by as much on either side.
    return qMax(line - 2 * inkTop, 2 * (inkBottom + 1) - line) + clear;
}

QSize textNeeds(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (!label->pixmap(Qt::ReturnByValue).isNull() || label->wordWrap() ||
            label->text().isEmpty())
            return QSize();
        const QFontMetrics metrics = label->fontMetrics();
        const QMargins frame = label->contentsMargins();
        return QSize(metrics.horizontalAdvance(label->text()) + frame.left() + frame.right(),
                     lettersHeight(label) + frame.top() + frame.bottom());
    }
    if (qobject_cast<const QPushButton *>(widget))
        return widget->sizeHint();
    if (qobject_cast<const QAbstractSpinBox *>(widget))
        return QSize(0, widget->sizeHint().height());
    return QSize();
}

// Labels, fields and buttons drawn at a fixed size for the font of one screen
// get the room their text needs at a larger font (a screen at 144 dpi whose
// scaling is off, a wider font family on another system).
void roomForTexts(QWidget *window)
{
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QSize needed = textNeeds(widget);
        const QSize most = widget->maximumSize();
        if (!needed.isValid() ||
            (most.width() >= needed.width() && most.height() >= needed.height()))
            continue;
        // Where the text needs more than the widget may take, it gets that much.
        const QSize least = widget->minimumSize();
        widget->setMaximumSize(most.expandedTo(needed));
        widget->setMinimumSize(QSize(
            needed.width() > most.width() ? qMax(least.width(), needed.width()) : least.width(),
            needed.height() > most.height() ? qMax(least.height(), needed.height())
                                            : least.height()));
    }
}

// A main window whose form needs more than the screen leaves (a small screen
// at 150 %) shows the form in a scroll area, so that the window and its
// status bar stay on the screen and every field can still be reached.
QSize scrollingWhenTooLarge(QWidget *window, const QSize &minimum, const QSize &room)
{
    auto *main = qobject_cast<QMainWindow *>(window);
    if (!main || (minimum.width() <= room.width() && minimum.height() <= room.height()))
        return minimum;
    if (!main->centralWidget() || qobject_cast<QScrollArea *>(main->centralWidget()))
        return minimum;
    QWidget *form = main->takeCentralWidget();
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("formScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(form);
    main->setCentralWidget(scroll);
    return minimumOf(window);
}

} // namespace

WindowPlacement WindowFit::fit(const QRect &available, const QMargins &frame, const QSize &minimum,
                               const QSize &wanted, const std::optional<QPoint> &framePos)
{
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    const QSize size = wanted.expandedTo(minimum).boundedTo(room).expandedTo(minimum);

    QRect outer(QPoint(0, 0), outerSize(size, frame));
    if (framePos) // first into the area, so that no far-away value overflows
        outer.moveTopLeft(QPoint(qBound(available.left(), framePos->x(), available.right()),
                                 qBound(available.top(), framePos->y(), available.bottom())));
    else
        outer.moveCenter(available.center());
    if (outer.right() > available.right())
        outer.moveRight(available.right());
    if (outer.bottom() > available.bottom())
        outer.moveBottom(available.bottom());
    if (outer.left() < available.left())
        outer.moveLeft(available.left());
    if (outer.top() < available.top())
        outer.moveTop(available.top());
    return {outer.topLeft(), size};
}

QSize WindowFit::firstStartSize(const QRect &available)
{
    constexpr double share = 0.95;
    return QSize(int(available.width() * share), int(available.height() * share));
}

QRect WindowFit::availableAreaFor(const QRect &frame)
{
    QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void WindowFit::restore(QWidget *window, const QSize &wanted, const std::optional<QPoint> &framePos)
{
    auto *fitter = new WindowFit(window, wanted, framePos);
    fitter->apply();
    window->installEventFilter(fitter);
}

WindowFit::WindowFit(QWidget *window, const QSize &wanted, const std::optional<QPoint> &framePos)
    : QObject(window), window(window), wanted(wanted), framePos(framePos)
{
}

void WindowFit::apply()
{
    const QMargins frame = frameOf(window);
    QRect area;
    if (framePos) {
        // Far-away or huge stored values only need to find no screen, not overflow.
        constexpr int far = 1 << 20;
        const QPoint corner(qBound(-far, framePos->x(), far), qBound(-far, framePos->y(), far));
        const QSize probe = wanted.boundedTo(QSize(far, far));
        area = availableAreaFor(QRect(corner, outerSize(probe, frame)));
    } else if (const QScreen *primary = QGuiApplication::primaryScreen())
        area = primary->availableGeometry();
    if (area.isEmpty()) {
        window->resize(wanted.isValid() ? wanted : window->sizeHint());
        if (framePos)
            window->move(*framePos);
        return;
    }
    const QSize size = wanted.isValid() ? wanted : firstStartSize(area);
    const QSize room(area.width() - frame.left() - frame.right(),
                     area.height() - frame.top() - frame.bottom());
    roomForTexts(window);
    const QSize minimum = scrollingWhenTooLarge(window, minimumOf(window), room);
    const WindowPlacement placement = fit(area, frame, minimum, size, framePos);
    window->resize(placement.size);
    window->move(placement.framePos);
}

bool WindowFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && event->type() == QEvent::Show) {
        // Once only: later the user places the window; a maximized or full
        // screen one is not moved (its normal geometry was fitted before).
        window->removeEventFilter(this);
        if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            apply();
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
