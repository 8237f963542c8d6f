#ifndef VORNA_MEASURES_READOUTLABEL_H
#define VORNA_MEASURES_READOUTLABEL_H

#include <QFrame>

// A framed text for a reading that changes with every sample. It looks as a
// QLabel with the same text, frame and alignment does, but a new text only
// repaints it: the layout hears of it only when the text needs more room than
// any text before it did. A QLabel asks for a new layout on every text, and
// that lays out the whole window again, up to fifty times a second. It fills
// its background itself, so that its parents are not repainted behind it.
class ReadoutLabel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)

public:
    explicit ReadoutLabel(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QSize roomFor(const QString &text) const;
    QSize indentRoom() const;
    bool surelyFits(const QString &text) const;
    int indent() const;
    Qt::Alignment visualAlignment() const;
    void fitRoomToText();

    QString shownText;
    Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QSize room;         // the largest text's, without the minimum size
    QSize textlessRoom; // the frame's and the indent's alone
    int lineHeight = 0; // of a line in the label's font
};

#endif
