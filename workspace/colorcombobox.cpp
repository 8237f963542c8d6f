/*
 * Provides a combo box of colour entries, each with a swatch icon and its QColor in the item data,
 * optionally followed by one last entry that opens QColorDialog. colorCount() leaves that entry
 * out, and insertColor clamps indices so colours always stay before it. Activation goes through
 * onActivated, which emits the colour-typed activated signal or, for the dialog entry, asks for a
 * colour and adds it. lastColorIndex keeps the selection to return to when the dialog is
 * cancelled. Standard names are retranslated on language change, and the painted label is elided
 * to the field's width.
 */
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

// name is a translation source text, turned into shown text with tr() at insertion and again at
// retranslation.
struct StandardColor
{
    QColor color;
    const char *name;
};

// The curve palette first, in its order, then a few more. White (the plot's
// background) and the pure blue, red and green of the reference and band
// lines are left out: a curve in them would vanish or pass for a line.
const StandardColor kStandardColors[] = {
    {QColor(0, 0, 0), QT_TRANSLATE_NOOP("ColorComboBox", "Nero")},
    {QColor(230, 120, 0), QT_TRANSLATE_NOOP("ColorComboBox", "Arancione")},
    {QColor(0, 128, 128), QT_TRANSLATE_NOOP("ColorComboBox", "Ciano scuro")},
    {QColor(120, 40, 180), QT_TRANSLATE_NOOP("ColorComboBox", "Viola")},
    {QColor(140, 80, 20), QT_TRANSLATE_NOOP("ColorComboBox", "Marrone")},
    {QColor(255, 0, 255), QT_TRANSLATE_NOOP("ColorComboBox", "Magenta")},
    {QColor(128, 128, 0), QT_TRANSLATE_NOOP("ColorComboBox", "Oliva")},
    {QColor(128, 128, 128), QT_TRANSLATE_NOOP("ColorComboBox", "Grigio")},
    {QColor(128, 0, 0), QT_TRANSLATE_NOOP("ColorComboBox", "Rosso scuro")},
    {QColor(0, 100, 0), QT_TRANSLATE_NOOP("ColorComboBox", "Verde scuro")},
    {QColor(0, 0, 128), QT_TRANSLATE_NOOP("ColorComboBox", "Blu scuro")},
    {QColor(128, 0, 128), QT_TRANSLATE_NOOP("ColorComboBox", "Magenta scuro")},
};

const char *const kOtherColorText = QT_TRANSLATE_NOOP("ColorComboBox", "Altro...");

QIcon swatch(const QColor &color)
{
    // The square is drawn with a 1-pixel pen from 1 to 14, leaving a transparent pixel border in
    // the 16×16 icon.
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
    // Appended in table order after any colours already present and before the dialog entry.
    for (const StandardColor &standard : kStandardColors)
        insertColor(colorCount(), standard.color, tr(standard.name));
}

void ColorComboBox::setColorDialogEnabled(bool enabled)
{
    // A repeated call with the same value does nothing, so the dialog entry is never added twice
    // and no colour is removed by mistake.
    if (enabled == dialogEnabled)
        return;
    dialogEnabled = enabled;
    if (enabled) {
        addItem(tr(kOtherColorText));
        setItemData(count() - 1, true, kDialogRole);
    } else {
        // The dialog entry is always the last item, so removing the last item takes it away.
        removeItem(count() - 1);
    }
}

void ColorComboBox::insertColor(int index, const QColor &color, const QString &name)
{
    // Clamped to 0..colorCount(): with 5 colours and the dialog entry, an index of 99 inserts at
    // 5, just before the dialog entry.
    insertItem(qBound(0, index, colorCount()), swatch(color), name, color);
}

int ColorComboBox::colorCount() const
{
    return dialogEnabled ? count() - 1 : count();
}

QColor ColorComboBox::color(int index) const
{
    // The dialog entry carries no colour, and index -1 has no item, so both give an invalid
    // QColor.
    return itemData(index).value<QColor>();
}

QColor ColorComboBox::currentColor() const
{
    return color(currentIndex());
}

void ColorComboBox::setCurrentColor(const QColor &color)
{
    int index = indexOfColor(color);
    // An unknown valid colour is appended under its hex name, such as "#123456"; an invalid one
    // leaves index at -1, which clears the selection.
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
    // When a swatch is shown, the text loses the icon's width plus a 4-pixel gap.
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
    // A cancelled dialog returns an invalid colour. Activating the dialog entry had made it
    // current, so the previous colour is selected again.
    if (!chosen.isValid()) {
        setCurrentIndex(lastColorIndex);
        return;
    }
    // A chosen colour already in the list reuses its entry; a new one is appended.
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
        // Colours are compared exactly and the first match wins, so a repeated colour resolves to
        // its earliest entry.
        if (this->color(i) == color)
            return i;
    }
    return -1;
}

QColor ColorComboBox::chooseOtherColor()
{
    // The dialog opens on the last chosen colour, or on black when there is none.
    const QColor start = lastColorIndex >= 0 ? color(lastColorIndex) : QColor(Qt::black);
    return QColorDialog::getColor(start, this);
}

void ColorComboBox::retranslate()
{
    for (int i = 0; i < colorCount(); ++i) {
        for (const StandardColor &standard : kStandardColors) {
            // Entries are matched by colour, so a custom entry equal to a standard colour gets the
            // standard name too.
            if (color(i) == standard.color)
                setItemText(i, tr(standard.name));
        }
    }
    if (dialogEnabled)
        setItemText(count() - 1, tr(kOtherColorText));
    // Renaming items does not change the index, so the tooltip set on index changes is refreshed
    // here.
    setToolTip(currentText());
}
