#ifndef VORNA_WORKSPACE_IMPLANTREADOUTS_H
#define VORNA_WORKSPACE_IMPLANTREADOUTS_H

#include <QMetaObject>
#include <QObject>

class Graph;
class ImplantMeasures;
class QDoubleSpinBox;
class Vorna;

// The torque boxes beside the plot: the meter's live torque, the bound
// implant's peak and the average of the points picked on its curve.
class ImplantReadouts : public QObject
{
    Q_OBJECT

public:
    struct Boxes
    {
        QDoubleSpinBox *torque = nullptr;
        QDoubleSpinBox *peak = nullptr;
        QDoubleSpinBox *average = nullptr;
    };

    ImplantReadouts(const Boxes &boxes, Vorna &vorna, ImplantMeasures &measures,
                    QObject *parent = nullptr);

    // Shows graph's implant; its peak follows from now on.
    void bind(Graph *graph);
    // Picking points on the bound curve, its average shown as it changes.
    void setAveraging(bool on);
    // One decimal or none, in the boxes, the measures and on paper.
    void setDecimals(bool one);
    // Until the meter's next frame: no number, so that a stale torque is never read.
    void showNoReading();
    // Back to nothing: a new acquisition.
    void clear();

private:
    void showTorque(double ncm);

    Boxes boxes;
    ImplantMeasures &measures;
    Graph *bound = nullptr;
    QMetaObject::Connection peakConnection;
    QMetaObject::Connection averageConnection;
};

#endif
