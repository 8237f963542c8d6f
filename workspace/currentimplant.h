#ifndef VORNA_WORKSPACE_CURRENTIMPLANT_H
#define VORNA_WORKSPACE_CURRENTIMPLANT_H

#include <QObject>

class AcquisitionSession;
class ImplantMeasures;
class ImplantPanel;
class ImplantReadouts;
class ImplantTabs;
class QWidget;

// The implant of the current tab, the one bound: the panel edits it, the
// readouts and the measures show it, and the session joins it to the meter.
// Choosing the trailing tab makes a new implant first.
class CurrentImplant : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        ImplantTabs *tabs = nullptr;
        ImplantPanel *panel = nullptr;
        ImplantReadouts *readouts = nullptr;
        ImplantMeasures *measures = nullptr;
        AcquisitionSession *session = nullptr;
    };

    explicit CurrentImplant(const Parts &parts, QObject *parent = nullptr);

    int index() const { return current; }
    void choose(int index);
    // A new acquisition's tabs: the first implant, bound, and the trailing tab.
    void start();
    // Nothing bound, so that clearing the acquisition and the fields is no edit.
    void release();
    // Every curve of the acquisition is emptied, after a question (parent:
    // window); the parameters stay.
    void clearAllCurves(QWidget *window);

private:
    void showStartedCurve();

    Parts parts;
    int current = 0;
};

#endif
