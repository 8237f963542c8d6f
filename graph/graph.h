#ifndef VORNA_GRAPH_GRAPH_H
#define VORNA_GRAPH_GRAPH_H

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPen>
#include <QString>
#include <QVector>

class QPainter;
class QRect;
class QTextStream;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotGrid;
class MyZoomer;
class Picker;
class SampleSeries;

// Everything that belongs to one implant: its samples, its parameters, the
// values derived from them and the Qwt plot that shows them. The plot lives in
// the implant's tab; this object configures and feeds it and owns it.
class Graph : public QObject
{
    Q_OBJECT

public:
    explicit Graph(QwtPlot *plot);
    ~Graph() override;

    void setupPlot();
    void clearData();
    void setAveraging(bool on);
    void retranslate();

    // Acquisition file block (files/graph_file.cpp).
    bool writeTo(QTextStream &out);
    bool readFrom(QTextStream &in);

    // Report part of a page (report/graph_report.cpp).
    void paintReport(QPainter *painter, const QRect &rect);

    // Shared by all implants of the process.
    static QString doctor;
    static QString mister;
    static QPen curvePen();
    static void setCurvePen(const QPen &pen);
    static QBrush curveBrush();
    static void setCurveBrush(const QBrush &brush);

    QwtPlot *plot = nullptr;
    QwtPlotCurve *dataCurve = nullptr;
    QwtPlotCurve *setpointCurve = nullptr;
    QwtPlotCurve *upperBoundCurve = nullptr;
    QwtPlotCurve *lowerBoundCurve = nullptr;
    QwtPlotCurve *anchorCurve = nullptr;
    QwtPlotGrid *grid = nullptr;
    MyZoomer *zoomer = nullptr;
    Picker *picker = nullptr;
    QVector<double> times;
    QVector<double> torques;
    QString code;
    QString lot;
    QString sector;
    double tolerance = 0.0;
    double reference = 0.0;
    double averageSum = 0.0;
    int averageCount = 0;
    double peak = 0.0;
    QDateTime dateTime;
    QString notes;
    bool unsaved = false;
    QColor color;
    // Counts clearData() calls, so that observers can tell a curve that was
    // cleared and grew again from one that only grew.
    quint64 dataGeneration = 0;

signals:
    void peakChanged(double);
    void average(double);
    // Samples, reference or tolerance changed: derived measures are due.
    void contentsChanged();

public slots:
    void add(double x, double y);
    void redraw();
    void resetAverage();
    void addToAverage(double val);
    void setSector(QString val);
    void setCode(QString code);
    void setLot(QString lot);
    void setReference(double val);
    void setTolerance(double val);
    void setColor(QColor col);

private:
    void refresh();
    void applyPens();
    bool inBaseView() const;
    void timeSpan(double *t0, double *tEnd) const;
    void setReferenceLines(double t0, double tEnd);
    void forgetPlot();

    SampleSeries *samples = nullptr; // owned by dataCurve
};

#endif
