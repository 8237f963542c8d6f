#ifndef VORNA_WORKSPACE_COLORCOMBOBOX_H
#define VORNA_WORKSPACE_COLORCOMBOBOX_H

#include <QColor>
#include <QComboBox>

// A combo box of colours: a list of standard colours, each shown with a
// swatch and its name, and optionally a last entry that opens the colour
// dialog for any other colour. A colour chosen by the user is announced by
// activated(QColor); colours set from code are not.
class ColorComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ColorComboBox(QWidget *parent = nullptr);

    void setStandardColors();
    void setColorDialogEnabled(bool enabled);

    void insertColor(int index, const QColor &color, const QString &name);
    int colorCount() const;
    QColor color(int index) const;
    QColor currentColor() const;
    void setCurrentColor(const QColor &color);

signals:
    void activated(const QColor &color);

protected:
    void changeEvent(QEvent *event) override;
    // Long colour names are elided in the narrow box; the tooltip has them whole.
    void paintEvent(QPaintEvent *event) override;

private:
    void onActivated(int index);
    bool isDialogEntry(int index) const;
    int indexOfColor(const QColor &color) const;
    QColor chooseOtherColor();
    void retranslate();

    bool dialogEnabled = false;
    int lastColorIndex = -1;
};

#endif
