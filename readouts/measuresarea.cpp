/*
 * Keeps a panel of text readouts in step with the source's measures of the current implant. The
 * constructor connects the source's changed signal to refresh, and refresh rewrites every value
 * from one snapshot of the measures. The episodes note and the verdict's palette are only touched
 * when they differ from what is shown, so frequent refreshes cost no layout or palette work. The
 * getters return the texts as displayed.
 */
#include "readouts/measuresarea.h"

#include "measures/measurestext.h"
#include "model/implantmeasures.h"
#include "readouts/verdictcolours.h"
#include "ui_measuresarea.h"

#include <QEvent>

MeasuresArea::MeasuresArea(ImplantMeasures *source, QWidget *parent)
    : QWidget(parent), ui(new Ui::MeasuresArea), source(source)
{
    ui->setupUi(this);
    // The column of the readouts sets the width: the measures never widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Stays hidden until showEpisodes receives a non-empty note to show.
    ui->episodesNote->hide();
    showToolTips();
    connect(source, &ImplantMeasures::changed, this, &MeasuresArea::refresh);
    // Fills the values at once, because changed only reports later changes.
    refresh();
}

MeasuresArea::~MeasuresArea()
{
    delete ui;
}

void MeasuresArea::refresh()
{
    const InsertionMeasures &m = source->measures();
    ui->finalValue->setText(MeasuresText::number(m.finalTorque()));
    ui->meanValue->setText(MeasuresText::number(m.meanTorque()));
    ui->integralValue->setText(MeasuresText::number(m.integral()));
    ui->insertionTimeValue->setText(MeasuresText::seconds(m.insertionTime()));
    ui->timeAboveValue->setText(MeasuresText::seconds(m.timeAboveReference()));
    showEpisodes(m.episodeCount());
    showVerdict();
}

// Shown only when the count changes, so that the samples of an episode cost
// no layout.
void MeasuresArea::showEpisodes(int count)
{
    const QString note = MeasuresText::episodesNote(count);
    // The label's current text serves as the memory of the last note, so no extra field is needed.
    if (note == ui->episodesNote->text())
        return;
    ui->episodesNote->setText(note);
    ui->episodesNote->setVisible(!note.isEmpty());
}

// The full names, since the labels are kept short to fit beside the readouts.
void MeasuresArea::showToolTips()
{
    const QList<QPair<QWidget *, QString>> tips{
        {ui->finalValue, MeasuresText::finalLabel()},
        {ui->meanValue, MeasuresText::meanLabel()},
        {ui->integralValue, MeasuresText::integralLabel()},
        {ui->insertionTimeValue, MeasuresText::insertionTimeLabel()},
        {ui->timeAboveValue, MeasuresText::timeAboveLabel()},
        {ui->verdictValue, MeasuresText::verdictLabel()},
    };
    for (const auto &tip : tips)
        tip.first->setToolTip(tip.second);
}

void MeasuresArea::showVerdict()
{
    const Verdict::Kind kind = source->verdict();
    ui->verdictValue->setText(MeasuresText::verdict(kind));
    // The verdict text is written every time because it follows the language, but the palette is
    // rebuilt only when the kind changes. verdictShown starts at -1, so the first call always sets
    // the colours.
    if (kind == verdictShown)
        return;
    verdictShown = kind;
    QPalette palette = ui->verdictValue->palette();
    palette.setColor(QPalette::Window, VerdictColours::colour(kind));
    palette.setColor(QPalette::WindowText, VerdictColours::textColour(kind));
    ui->verdictValue->setPalette(palette);
}

void MeasuresArea::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts return in the new language; the tooltips and values come from code, so
        // they are written again after it.
        ui->retranslateUi(this);
        showToolTips();
        refresh();
    }
    QWidget::changeEvent(event);
}

QString MeasuresArea::finalText() const
{
    return ui->finalValue->text();
}

QString MeasuresArea::meanText() const
{
    return ui->meanValue->text();
}

QString MeasuresArea::integralText() const
{
    return ui->integralValue->text();
}

QString MeasuresArea::insertionTimeText() const
{
    return ui->insertionTimeValue->text();
}

QString MeasuresArea::timeAboveText() const
{
    return ui->timeAboveValue->text();
}

QString MeasuresArea::episodesText() const
{
    // A hidden note may still hold an old text, so it reads as empty.
    return ui->episodesNote->isHidden() ? QString() : ui->episodesNote->text();
}

QString MeasuresArea::verdictText() const
{
    return ui->verdictValue->text();
}
