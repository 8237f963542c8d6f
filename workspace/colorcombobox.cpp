#include "workspace/colorcombobox.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// Marks the entry that opens the colour dialog; colour entries carry a QColor.
constexpr int kDialogRole = Qt::UserRole + 1;

struct StandardColor
{
    Qt::GlobalColor color;
    const char *name;
};

const StandardColor kStandardColors[] = {
    {Qt::black, QT_TRANSLATE_NOOP("ColorComboBox", "Nero")},
    {Qt::white, QT_TRANSLATE_NOOP("ColorComboBox", "Bianco")},
    {Qt::red, QT_TRANSLATE_NOOP("ColorComboBox", "Rosso")},
    {Qt::darkRed, QT_TRANSLATE_NOOP("ColorComboBox", "Rosso scuro")},
    {Qt::green, QT_TRANSLATE_NOOP("ColorComboBox", "Verde")},
    {Qt::darkGreen, QT_TRANSLATE_NOOP("ColorComboBox", "Verde scuro")},
    {Qt::blue, QT_TRANSLATE_NOOP("ColorComboBox", "Blu")},
    {Qt::darkBlue, QT_TRANSLATE_NOOP("ColorComboBox", "Blu scuro")},
    {Qt::cyan, QT_TRANSLATE_NOOP("ColorComboBox", "Ciano")},
    {Qt::darkCyan, QT_TRANSLATE_NOOP("ColorComboBox", "Ciano scuro")},
    {Qt::magenta, QT_TRANSLATE_NOOP("ColorComboBox", "Magenta")},
    {Qt::darkMagenta, QT_TRANSLATE_NOOP("ColorComboBox", "Magenta scuro")},
    {Qt::yellow, QT_TRANSLATE_NOOP("ColorComboBox", "Giallo")},
    {Qt::darkYellow, QT_TRANSLATE_NOOP("ColorComboBox", "Giallo scuro")},
    {Qt::gray, QT_TRANSLATE_NOOP("ColorComboBox", "Grigio")},
    {Qt::darkGray, QT_TRANSLATE_NOOP("ColorComboBox", "Grigio scuro")},
    {Qt::lightGray, QT_TRANSLATE_NOOP("ColorComboBox", "Grigio chiaro")},
};

const char *const kOtherColorText = QT_TRANSLATE_NOOP("ColorComboBox", "Altro...");

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(color);
    painter.drawRect(1, 1, 13, 13);
    return QIcon(pixmap);
}

} // namespace

ColorComboBox::ColorComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, qOverload<int>(&QComboBox::activated), this, &ColorComboBox::onActivated);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { setToolTip(currentText()); });
}

void ColorComboBox::setStandardColors()
{
    for (const StandardColor &standard : kStandardColors)
        insertColor(colorCount(), standard.color, tr(standard.name));
}

void ColorComboBox::setColorDialogEnabled(bool enabled)
{
    if (enabled == dialogEnabled)
        return;
    dialogEnabled = enabled;
    if (enabled) {
        addItem(tr(kOtherColorText));
        setItemData(count() - 1, true, kDialogRole);
    } else {
        removeItem(count() - 1);
    }
}

void ColorComboBox::insertColor(int index, const QColor &color, const QString &name)
{
    insertItem(qBound(0, index, colorCount()), swatch(color), name, color);
}

int ColorComboBox::colorCount() const
{
    return dialogEnabled ? count() - 1 : count();
}

QColor ColorComboBox::color(int index) const
{
    return itemData(index).value<QColor>();
}

QColor ColorComboBox::currentColor() const
{
    return color(currentIndex());
}

void ColorComboBox::setCurrentColor(const QColor &color)
{
    int index = indexOfColor(color);
    if (index < 0 && color.isValid()) {
        insertColor(colorCount(), color, color.name());
        index = colorCount() - 1;
    }
    setCurrentIndex(index);
    lastColorIndex = index;
}

void ColorComboBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void ColorComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int iconRoom = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
    option.currentText =
        fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - iconRoom);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ColorComboBox::onActivated(int index)
{
    if (!isDialogEntry(index)) {
        lastColorIndex = index;
        emit activated(color(index));
        return;
    }
    const QColor chosen = chooseOtherColor();
    if (!chosen.isValid()) {
        setCurrentIndex(lastColorIndex);
        return;
    }
    setCurrentColor(chosen);
    emit activated(chosen);
}

bool ColorComboBox::isDialogEntry(int index) const
{
    return itemData(index, kDialogRole).toBool();
}

int ColorComboBox::indexOfColor(const QColor &color) const
{
    for (int i = 0; i < colorCount(); ++i) {
        if (this->color(i) == color)
            return i;
    }
    return -1;
}

QColor ColorComboBox::chooseOtherColor()
{
    const QColor start = lastColorIndex >= 0 ? color(lastColorIndex) : QColor(Qt::black);
    return QColorDialog::getColor(start, this);
}

void ColorComboBox::retranslate()
{
    for (int i = 0; i < colorCount(); ++i) {
        for (const StandardColor &standard : kStandardColors) {
            if (color(i) == QColor(standard.color))
                setItemText(i, tr(standard.name));
        }
    }
    if (dialogEnabled)
        setItemText(count() - 1, tr(kOtherColorText));
    setToolTip(currentText());
}
