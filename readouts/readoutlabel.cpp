#include "readouts/readoutlabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <cmath>

ReadoutLabel::ReadoutLabel(QWidget *parent) : QFrame(parent)
{
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label));
    // The window's own colour under the text, painted here: otherwise every
    // new text repaints the window and each widget between, behind it.
    setAutoFillBackground(true);
    fitRoomToText();
}

QString ReadoutLabel::text() const
{
    return shownText;
}

void ReadoutLabel::setText(const QString &text)
{
    if (text == shownText)
        return;
    shownText = text;
    if (!surelyFits(text)) {
        const QSize hint = sizeHint();
        room = room.expandedTo(roomFor(text));
        if (sizeHint() != hint)
            updateGeometry();
    }
    update(contentsRect());
}

// Laying the text out to measure it costs as much as painting it. A line in
// the label's own font is as high as any other, and no wider than the sum of
// its characters' advances rounded up (kerning only narrows): when that fits
// the size already asked for, the layout has nothing to learn. Other texts, in
// a fallback font or on several lines, are measured.
bool ReadoutLabel::surelyFits(const QString &text) const
{
    const QFontMetricsF metrics(font());
    qreal advances = 0;
    for (const QChar c : text) {
        if (!metrics.inFont(c) || c == QLatin1Char('\n'))
            return false;
        advances += metrics.horizontalAdvance(c);
    }
    const QSize hint = sizeHint();
    return textlessRoom.width() + std::ceil(advances) + 1 <= hint.width() &&
           textlessRoom.height() + lineHeight <= hint.height();
}

Qt::Alignment ReadoutLabel::alignment() const
{
    return textAlignment;
}

void ReadoutLabel::setAlignment(Qt::Alignment alignment)
{
    if (alignment == textAlignment)
        return;
    textAlignment = alignment;
    fitRoomToText();
}

QSize ReadoutLabel::sizeHint() const
{
    return room.expandedTo(minimumSize());
}

QSize ReadoutLabel::minimumSizeHint() const
{
    return sizeHint();
}

// A frame keeps the text half an x from its aligned side, as a QLabel does.
int ReadoutLabel::indent() const
{
    return frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
}

Qt::Alignment ReadoutLabel::visualAlignment() const
{
    const Qt::LayoutDirection direction =
        shownText.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    return QStyle::visualAlignment(direction, textAlignment);
}

// The size a QLabel would ask for this text: the text's bounds, the indent on
// each aligned side and the frame (the frame alone while it has no text).
// Centring is left out of the measuring, as the label does, so that halving
// cannot round the width.
QSize ReadoutLabel::roomFor(const QString &text) const
{
    const QMargins margins = contentsMargins();
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    if (text.isEmpty())
        return frame;
    const QSize extra = indentRoom();
    const int align = int(visualAlignment() & ~(Qt::AlignHCenter | Qt::AlignVCenter));
    const int width = 2000 - extra.width() - frame.width();
    const QRect bounds = fontMetrics().boundingRect(0, 0, width, 2000, align, text);
    return bounds.size() + extra + frame;
}

// What a QLabel adds to its size for the indent a frame brings: a whole x
// along each axis the text is aligned on.
QSize ReadoutLabel::indentRoom() const
{
    const Qt::Alignment align = visualAlignment();
    const int x = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) : 0;
    return QSize((align & (Qt::AlignLeft | Qt::AlignRight)) ? x : 0,
                 (align & (Qt::AlignTop | Qt::AlignBottom)) ? x : 0);
}

// After a new font, frame, margin or alignment the room is the current text's
// again.
void ReadoutLabel::fitRoomToText()
{
    textlessRoom = roomFor(QString()) + indentRoom();
    lineHeight = roomFor(QStringLiteral("0")).height() - textlessRoom.height();
    room = roomFor(shownText);
    updateGeometry();
    update();
}

void ReadoutLabel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const Qt::Alignment align = visualAlignment();
    QRect area = contentsRect();
    const int m = indent();
    if (align & Qt::AlignLeft)
        area.setLeft(area.left() + m);
    if (align & Qt::AlignRight)
        area.setRight(area.right() - m);
    if (align & Qt::AlignTop)
        area.setTop(area.top() + m);
    if (align & Qt::AlignBottom)
        area.setBottom(area.bottom() - m);
    QStyleOption option;
    option.initFrom(this);
    const int direction =
        shownText.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    QPainter painter(this);
    style()->drawItemText(&painter, area, int(align) | direction, option.palette, isEnabled(),
                          shownText, foregroundRole());
}

void ReadoutLabel::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ContentsRectChange:
        fitRoomToText();
        break;
    default:
        break;
    }
}
