// Not built yet.
#include "graph/graph.h"

QString Graph::doctor;
QString Graph::mister;
namespace {
QPen &sharedPen() { static QPen pen; return pen; }
QBrush &sharedBrush() { static QBrush brush; return brush; }
}
Graph::Graph(QwtPlot *p) : plot(p) {}
Graph::~Graph() = default;
void Graph::setupPlot() {}
void Graph::clearData() {}
void Graph::setAveraging(bool) {}
void Graph::retranslate() {}
QPen Graph::curvePen() { return sharedPen(); }
void Graph::setCurvePen(const QPen &pen) { sharedPen() = pen; }
QBrush Graph::curveBrush() { return sharedBrush(); }
void Graph::setCurveBrush(const QBrush &brush) { sharedBrush() = brush; }
void Graph::add(double, double) {}
void Graph::redraw() {}
void Graph::resetAverage() {}
void Graph::addToAverage(double) {}
void Graph::setSector(QString) {}
void Graph::setCode(QString) {}
void Graph::setLot(QString) {}
void Graph::setReference(double) {}
void Graph::setTolerance(double) {}
void Graph::setColor(QColor) {}
