#ifndef VORNA_WORKSPACE_IMPLANTPANEL_H
#define VORNA_WORKSPACE_IMPLANTPANEL_H

#include "workspace/colorcombobox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVector>
#include <QWidget>

class Implant;
class QBoxLayout;
namespace Ui {
class ImplantPanel;
}

// The parameters of the current implant: code, lot, sector, reference,
// tolerance, colour, notes and the date of its curve. The panel shows the
// bound implant and every edit goes to it; the meter and the plot follow the
// implant. The code and lot lists offer the entries kept from files, plus
// the one being typed.
class ImplantPanel : public QWidget
{
    Q_OBJECT

public:
    // The fields, for the controls that lock them while acquiring.
    struct Fields
    {
        QComboBox *code = nullptr;
        QComboBox *lot = nullptr;
        QComboBox *sector = nullptr;
        QDoubleSpinBox *reference = nullptr;
        QDoubleSpinBox *tolerance = nullptr;
        ColorComboBox *colour = nullptr;
        QPlainTextEdit *notes = nullptr;
        QDateTimeEdit *dateTime = nullptr;
    };

    explicit ImplantPanel(QWidget *parent = nullptr);
    ~ImplantPanel() override;

    const Fields &fields() const { return shown; }
    // Between the parameters and the notes: where the window puts its readouts.
    QBoxLayout *middle() const;

    // Shows implant and binds the fields to it; nullptr unbinds.
    void bind(Implant *implant);
    void unbind();
    // The bound implant's date and time, after it was stamped.
    void showDateTime();

    // The codes and lots the lists offer.
    QStringList codes() const;
    QStringList lots() const;
    void offer(const QStringList &codes, const QStringList &lots);
    // Takes out what was typed and never kept; the bound implant keeps its values.
    void forgetUnkept(const QStringList &keptCodes, const QStringList &keptLots);

    // Shows text in box, adding it when the box does not hold it; an empty
    // text selects nothing.
    static void selectOrAppend(QComboBox *box, const QString &text);

    // The texts again in the current language, keeping the selected sector
    // (and so the bound implant's sector).
    void retranslate();

private:
    void createColourBox();
    void fitCodeAndLotBoxes();
    void show(const Implant &implant);
    void connectFields(Implant *implant);

    Ui::ImplantPanel *ui;
    Fields shown;
    Implant *bound = nullptr;
    QVector<QMetaObject::Connection> bindings;
    // The list entry that follows the code or lot being typed, -1 when none.
    int codeEntryTyped = -1;
    int lotEntryTyped = -1;
};

#endif
