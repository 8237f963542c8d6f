#ifndef VORNA_TESTS_HELPERS_PAPERFIXTURE_H
#define VORNA_TESTS_HELPERS_PAPERFIXTURE_H

// The pages of a session, for the tests that read them back from a PDF file:
// Dr. Ferri's acquisition with Ms Bertolini, its implants with their plots,
// the program's report printer writing to a file, and a search of the text
// poppler gives back.
#include "graph/graph.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "report/reportprinter.h"

#include <QDateTime>
#include <QPrinter>
#include <QString>
#include <memory>
#include <qwt_plot.h>
#include <vector>

namespace PaperFixture {

class Session
{
public:
    Session()
    {
        owned.setDoctor(QStringLiteral("Dr. Anselmo Ferri"));
        owned.setPatient(QStringLiteral("Lucia Bertolini"));
    }

    Acquisition &acquisition() { return owned; }

    // A new implant, empty, with its labels, made on 14 March 2026 at 9:26;
    // the test gives it its curve and values.
    Implant *append(const QString &sector, const QString &code, const QString &lot)
    {
        Implant *implant = owned.append();
        implant->clearData();
        implant->sector = sector;
        implant->code = code;
        implant->lot = lot;
        implant->dateTime = QDateTime(QDate(2026, 3, 14), QTime(9, 26));
        return implant;
    }

    // The implant's plot, set up and drawn as a page shows it.
    Graph *plot(Implant *implant)
    {
        graphs.push_back(std::make_unique<Graph>(new QwtPlot, implant));
        Graph *graph = graphs.back().get();
        graph->setupPlot();
        graph->redraw();
        return graph;
    }

private:
    Acquisition owned;
    // Declared after the acquisition, so they go first: a plot needs its implant.
    std::vector<std::unique_ptr<Graph>> graphs;
};

inline std::unique_ptr<QPrinter> pdfPrinter(const QString &fileName)
{
    std::unique_ptr<QPrinter> printer(ReportPrinter::create());
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(fileName);
    return printer;
}

// Whitespace-insensitive, since the text comes back laid out in columns,
// and "ﬁ" as the PDF's ligature reads: "fi".
inline bool containsWords(const QString &text, const QString &words)
{
    return text.normalized(QString::NormalizationForm_KC).simplified().contains(words.simplified());
}

} // namespace PaperFixture

#endif
