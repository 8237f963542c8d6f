#ifndef VORNA_REPORT_REPORTPART_H
#define VORNA_REPORT_REPORTPART_H

#include <QCoreApplication>

class Acquisition;
class Graph;
class QPainter;
class QRect;

// One implant's part of a report page: its plot and three boxes of data
// (the people and the date, the implant, the notes).
class ReportPart
{
    // Texts translated where the implant's plot always had them.
    Q_DECLARE_TR_FUNCTIONS(Graph)

public:
    static void paint(QPainter *painter, const QRect &rect, const Graph &graph,
                      const Acquisition &acquisition);
};

#endif
