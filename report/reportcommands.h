#ifndef VORNA_REPORT_REPORTCOMMANDS_H
#define VORNA_REPORT_REPORTCOMMANDS_H

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

class Acquisition;
class Graph;
class QPrinter;
class QWidget;

// The report commands of the main window: print, print preview and PDF
// export of the implants, with the practice owner and the meter's serial line
// as the window shows them.
class ReportCommands
{
    // The window's own texts, translated as the window's.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    using TextSource = std::function<QString()>;

    ReportCommands(QWidget *window, const Acquisition &acquisition, const QList<Graph *> &graphs,
                   TextSource owner, TextSource serialLine);

    // A new A4 landscape printer at 300 dpi with 5 mm margins; the caller owns it.
    static QPrinter *createPrinter();

    void print();
    void printPreview();
    void printPdf();
    // Draws the report on printer, and tells the user when that fails.
    void printTo(QPrinter *printer);

    // What the user is told once the report stands in the file.
    static QString printedToFile(int pages, const QString &fileName);

private:
    bool printReport(QPrinter *printer);

    QWidget *window;
    const Acquisition &acquisition;
    const QList<Graph *> &graphs;
    TextSource owner;
    TextSource serialLine;
};

#endif
