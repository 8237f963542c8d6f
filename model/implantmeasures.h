#ifndef VORNA_MEASURES_IMPLANTMEASURES_H
#define VORNA_MEASURES_IMPLANTMEASURES_H

#include "measures/insertionmeasures.h"
#include "measures/verdict.h"
#include "model/implant.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

// The measures of the implant shown in the window, kept up to date while its
// curve grows. Each update takes in only the samples added since the last one;
// the curve is read whole only when the implant, its reference or its samples
// are replaced (tab change, file open, a new recording).
class ImplantMeasures : public QObject
{
    Q_OBJECT

public:
    explicit ImplantMeasures(QObject *parent = nullptr);

    void setImplant(Implant *implant);
    Implant *implant() const { return current; }

    const InsertionMeasures &measures() const { return running; }
    Verdict::Kind verdict() const;
    // The peak the window shows (the implant's own).
    double peak() const;
    double reference() const;
    double tolerance() const;
    double upperBound() const { return reference() + tolerance(); }
    double lowerBound() const { return reference() - tolerance(); }

public slots:
    void update();

signals:
    void changed();

private:
    bool stillMatches() const;

    QPointer<Implant> current;
    QMetaObject::Connection implantConnection;
    InsertionMeasures running;
};

#endif
