/*
 * Feeds three spin boxes: the live torque from the meter's loadChanged signal, and the peak and
 * the average of the graph bound by bind. Each binding holds one connection, which is dropped
 * before the next one is made, so only one implant drives the peak box and, while averaging, the
 * average box. The decimals setting reaches the spin boxes and the measures text together.
 */
#include "workspace/implantreadouts.h"

#include "device/vorna.h"
#include "graph/graph.h"
#include "measures/measurestext.h"
#include "model/implant.h"
#include "model/implantmeasures.h"
#include "readouts/surgeryreadout.h"

#include <QDoubleSpinBox>

ImplantReadouts::ImplantReadouts(const Boxes &boxes, Vorna &vorna, ImplantMeasures &measures,
                                 QObject *parent)
    : QObject(parent), boxes(boxes), measures(measures)
{
    connect(&vorna, &Vorna::loadChanged, this, &ImplantReadouts::showTorque);
    // The live torque box shows this at its minimum, which no reading reaches.
    boxes.torque->setSpecialValueText(SurgeryReadout::noReadingText());
    showNoReading();
}

// A spin box repaints on every value it is given, even the one it shows,
// and the meter's readings come up to fifty times a second.
void ImplantReadouts::showTorque(double ncm)
{
    QDoubleSpinBox *box = boxes.torque;
    // The reading is rounded to the box's decimals before comparing. With one decimal and 12.3
    // shown, 12.34 sets nothing, while 12.36 rounds to 12.4 and is set.
    if (QString::number(ncm, 'f', box->decimals()).toDouble() != box->value())
        box->setValue(ncm);
}

void ImplantReadouts::bind(Graph *graph)
{
    disconnect(peakConnection);
    bound = graph;
    // With nullptr the binding is only dropped and the boxes keep their values; clear zeroes them
    // afterwards.
    if (!graph)
        return;
    const Implant *implant = graph->implant();
    boxes.peak->setValue(implant->peak);
    boxes.average->setValue(implant->pickedAverage());
    peakConnection = connect(implant, &Implant::peakChanged, boxes.peak, &QDoubleSpinBox::setValue);
}

void ImplantReadouts::setAveraging(bool on)
{
    if (!bound)
        return;
    bound->setAveraging(on);
    // The connection is replaced on each call, and turning averaging off leaves the box showing
    // its last average.
    disconnect(averageConnection);
    if (on) {
        boxes.average->setValue(bound->implant()->pickedAverage());
        averageConnection =
            connect(bound->implant(), &Implant::average, boxes.average, &QDoubleSpinBox::setValue);
    }
}

void ImplantReadouts::setDecimals(bool one)
{
    const int places = one ? 1 : 0;
    for (QDoubleSpinBox *box : {boxes.torque, boxes.peak, boxes.average})
        box->setDecimals(places);
    MeasuresText::setTorqueDecimals(places);
    // The measures are refreshed so that their text uses the new number of decimals.
    measures.update();
}

void ImplantReadouts::showNoReading()
{
    boxes.torque->setValue(boxes.torque->minimum());
}

void ImplantReadouts::clear()
{
    bind(nullptr);
    boxes.peak->setValue(0.0);
    boxes.average->setValue(0.0);
}
