#ifndef VORNA_SUMMARY_SUMMARYOUTPUT_H
#define VORNA_SUMMARY_SUMMARYOUTPUT_H

#include "summary/sessionsummary.h"

#include <QObject>
#include <functional>

class QPrinter;
class QWidget;

// The three ways the session summary leaves the program: a printer chosen by
// the user, a print preview and a PDF file. The summary is taken afresh from
// the source each time, so it always shows the acquisition as it is now.
class SummaryOutput : public QObject
{
    Q_OBJECT

public:
    SummaryOutput(QWidget *window, std::function<SessionSummary()> source);

    // Writes the summary to the file (".pdf" added when it has no suffix) and
    // tells the user how it went. True when the file was written.
    bool exportPdfTo(const QString &chosenName);

public slots:
    void print();
    void preview();
    void exportPdf();

private:
    void printTo(QPrinter *printer);

    QWidget *window;
    std::function<SessionSummary()> source;
};

#endif
