#ifndef VORNA_REPORT_REPORT_H
#define VORNA_REPORT_REPORT_H

#include "report/reportfont.h"

#include <QFont>
#include <QList>
#include <QString>

class Acquisition;
class Graph;
class QPainter;
class QPrinter;
class ReportPageLayout;

// The report of an acquisition: one page per implant, each with the practice
// header, the implant's plot and its data. It draws the same pages on a
// printer, a print preview or a PDF file.
class Report
{
public:
    // One page per plot, with the data of its implant in the acquisition,
    // written in the font's family.
    Report(const QString &owner, const QString &serial, const Acquisition &acquisition,
           const QList<Graph *> &graphs, const QFont &font = ReportFont::preferred());

    // False when the printer could not be started or did not finish the job.
    bool printOn(QPrinter *printer) const;

private:
    // Returns where the header's lowest text or image ends.
    int paintHeader(QPainter *painter, const ReportPageLayout &layout, int page) const;
    int paintMeasures(QPainter *painter, const ReportPageLayout &layout, int ownerLetterHeight,
                      int logoWidth, int page) const;

    QString owner;
    QString serial;
    const Acquisition &acquisition;
    QList<Graph *> graphs;
    QFont font;
};

#endif
