#ifndef VORNA_REPORT_REPORT_H
#define VORNA_REPORT_REPORT_H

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
    // One page per plot, with the data of its implant in the acquisition.
    Report(const QString &owner, const QString &serial, const Acquisition &acquisition,
           const QList<Graph *> &graphs);

    // False when the printer could not be started or did not finish the job.
    bool printOn(QPrinter *printer) const;

private:
    void paintHeader(QPainter *painter, const ReportPageLayout &layout, const QString &family,
                     int page) const;
    void paintMeasures(QPainter *painter, const ReportPageLayout &layout, int ownerLetterHeight,
                       int logoWidth, int page) const;

    QString owner;
    QString serial;
    const Acquisition &acquisition;
    QList<Graph *> graphs;
};

#endif
