#ifndef VORNA_SUMMARY_SESSIONSUMMARY_H
#define VORNA_SUMMARY_SESSIONSUMMARY_H

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>

class Graph;
class QPainter;
class QPrinter;
class QRectF;

// One page for the whole session: doctor, patient and date, a table with a row
// per implant (sector, code, lot, peak, final torque, torque-time integral,
// verdict) and every curve overlaid in its colour on one time axis. Drawn the
// same way on a printer, a print preview or a PDF file.
class SessionSummary
{
    Q_DECLARE_TR_FUNCTIONS(SessionSummary)

public:
    SessionSummary(const QString &owner, const QString &doctor, const QString &patient,
                   const QList<Graph *> &graphs);

    // The session's date: the earliest recorded insertion, else the first
    // implant's date.
    QDate date() const;

    // False when the printer could not be started or did not finish the job.
    bool printOn(QPrinter *printer) const;

private:
    double paintHeader(QPainter *painter, const QRectF &page) const;
    double paintTable(QPainter *painter, const QRectF &area) const;
    double paintRows(QPainter *painter, const QRectF &area, double rowHeight, int first,
                     int last) const;
    void paintCurves(QPainter *painter, const QRectF &area) const;

    QString owner;
    QString doctor;
    QString patient;
    QList<Graph *> graphs;
};

#endif
