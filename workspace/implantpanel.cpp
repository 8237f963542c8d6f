#include "workspace/implantpanel.h"

#include "model/implant.h"
#include "workspace/colorcombobox.h"

#include "ui_implantpanel.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// Characters the code and lot boxes show.
constexpr int kCodeAndLotLength = 14;

int findExactly(const QComboBox *box, const QString &text)
{
    return box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// Keeps one entry of the box (the pending one, at index *typed) in step with
// the text being typed, so that typing a new code adds a single entry and
// typing onto an existing one leaves no half-typed entry behind.
void storeInList(QComboBox *box, int *typed, const QString &text)
{
    if (*typed >= box->count())
        *typed = -1;
    if (*typed == -1) {
        if (findExactly(box, text) != -1)
            return;
        box->addItem(text);
        *typed = findExactly(box, text);
        return;
    }
    if (findExactly(box, text) == -1) {
        box->setItemText(*typed, text);
        return;
    }
    // Forget the pending entry first: removing the current entry makes the box
    // show another text, which comes straight back here.
    const int pending = *typed;
    *typed = -1;
    box->removeItem(pending);
    box->setCurrentIndex(findExactly(box, text));
}

QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void removeUnkept(QComboBox *box, const QStringList &kept)
{
    for (int i = box->count() - 1; i >= 0; --i) {
        if (!kept.contains(box->itemText(i)))
            box->removeItem(i);
    }
}

} // namespace

ImplantPanel::ImplantPanel(QWidget *parent) : QWidget(parent), ui(new Ui::ImplantPanel)
{
    ui->setupUi(this);
    createColourBox();
    fitCodeAndLotBoxes();
    shown = {ui->codeComboBox,     ui->lotComboBox, ui->sectorComboBox, ui->limitSpinbox,
             ui->toleranceSpinbox, shown.colour,    ui->notesTextEdit,  ui->dateTimeEdit};
}

ImplantPanel::~ImplantPanel()
{
    unbind();
    delete ui;
}

QBoxLayout *ImplantPanel::middle() const
{
    return ui->readoutsSlot;
}

void ImplantPanel::createColourBox()
{
    auto *box = new ColorComboBox;
    box->setStandardColors();
    box->setColorDialogEnabled(true);
    // As wide as the longest colour name, in either language.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui->horizontalLayout_4->addWidget(box);
    shown.colour = box;
}

// Codes and lots such as "L2026-0871-AB" read whole: room for 14 digits
// beside the box's frame and arrow, in the box's own font.
void ImplantPanel::fitCodeAndLotBoxes()
{
    for (QComboBox *box : {ui->codeComboBox, ui->lotComboBox}) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        const QSize text(box->fontMetrics().horizontalAdvance(QString(kCodeAndLotLength, '0')),
                         box->fontMetrics().height());
        box->setFixedWidth(
            box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box).width());
    }
}

void ImplantPanel::bind(Implant *implant)
{
    unbind();
    if (!implant)
        return;
    // Shown before it is bound: showing is no edit.
    show(*implant);
    connectFields(implant);
}

void ImplantPanel::unbind()
{
    for (const QMetaObject::Connection &binding : qAsConst(bindings))
        disconnect(binding);
    bindings.clear();
    bound = nullptr;
    codeEntryTyped = -1;
    lotEntryTyped = -1;
}

void ImplantPanel::show(const Implant &implant)
{
    selectOrAppend(ui->codeComboBox, implant.code);
    selectOrAppend(ui->lotComboBox, implant.lot);
    selectOrAppend(ui->sectorComboBox, implant.sector);
    ui->limitSpinbox->setValue(implant.reference);
    ui->toleranceSpinbox->setValue(implant.tolerance);
    ui->dateTimeEdit->setDateTime(implant.dateTime);
    ui->notesTextEdit->setPlainText(implant.notes);
    shown.colour->setCurrentColor(QColor::fromRgba(implant.color));
}

// currentIndexChanged(int) with the entry's text stands for the former
// currentIndexChanged(QString).
void ImplantPanel::connectFields(Implant *implant)
{
    QComboBox *code = ui->codeComboBox;
    QComboBox *lot = ui->lotComboBox;
    QComboBox *sector = ui->sectorComboBox;
    const auto indexChanged = qOverload<int>(&QComboBox::currentIndexChanged);
    const auto spinChanged = qOverload<double>(&QDoubleSpinBox::valueChanged);
    bound = implant;
    bindings = {
        connect(code, &QComboBox::editTextChanged, implant, &Implant::setCode),
        connect(code, indexChanged, implant, [=](int i) { implant->setCode(code->itemText(i)); }),
        connect(code, &QComboBox::editTextChanged, this,
                [=](const QString &text) { storeInList(code, &codeEntryTyped, text); }),
        connect(lot, &QComboBox::editTextChanged, implant, &Implant::setLot),
        connect(lot, indexChanged, implant, [=](int i) { implant->setLot(lot->itemText(i)); }),
        connect(lot, &QComboBox::editTextChanged, this,
                [=](const QString &text) { storeInList(lot, &lotEntryTyped, text); }),
        connect(ui->limitSpinbox, spinChanged, implant, &Implant::setReference),
        connect(ui->toleranceSpinbox, spinChanged, implant, &Implant::setTolerance),
        connect(sector, indexChanged, implant,
                [=](int i) { implant->setSector(sector->itemText(i)); }),
        connect(shown.colour, &ColorComboBox::activated, implant,
                [=](const QColor &colour) { implant->setColor(colour.rgba()); }),
        connect(ui->notesTextEdit, &QPlainTextEdit::textChanged, implant,
                [=] { implant->setNotes(ui->notesTextEdit->toPlainText()); }),
        connect(implant, &QObject::destroyed, this, &ImplantPanel::unbind),
    };
}

void ImplantPanel::showDateTime()
{
    if (bound)
        ui->dateTimeEdit->setDateTime(bound->dateTime);
}

QStringList ImplantPanel::codes() const
{
    return entries(ui->codeComboBox);
}

QStringList ImplantPanel::lots() const
{
    return entries(ui->lotComboBox);
}

void ImplantPanel::offer(const QStringList &codes, const QStringList &lots)
{
    ui->codeComboBox->addItems(codes);
    ui->codeComboBox->setCurrentIndex(-1);
    ui->lotComboBox->addItems(lots);
    ui->lotComboBox->setCurrentIndex(-1);
}

void ImplantPanel::forgetUnkept(const QStringList &keptCodes, const QStringList &keptLots)
{
    const QSignalBlocker codes(ui->codeComboBox);
    const QSignalBlocker lots(ui->lotComboBox);
    removeUnkept(ui->codeComboBox, keptCodes);
    removeUnkept(ui->lotComboBox, keptLots);
    codeEntryTyped = -1;
    lotEntryTyped = -1;
}

void ImplantPanel::selectOrAppend(QComboBox *box, const QString &text)
{
    if (text.isEmpty()) {
        box->setCurrentIndex(-1);
        return;
    }
    int index = findExactly(box, text);
    if (index < 0) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// The form's retranslation may rebuild the sector list; the selection, and
// with it the bound implant's sector, must stay as it was.
void ImplantPanel::retranslate()
{
    const int sector = ui->sectorComboBox->currentIndex();
    const QSignalBlocker blocker(ui->sectorComboBox);
    ui->retranslateUi(this);
    ui->sectorComboBox->setCurrentIndex(sector);
}
