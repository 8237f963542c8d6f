/*
 * Applies the program's single page setup to a printer, and builds new high-resolution printers
 * that already carry it.
 */
#include "report/reportprinter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

void ReportPrinter::setUp(QPrinter &printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Margins are given in millimetres, so they stay the same size whatever the printer's
    // resolution.
    printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
}

QPrinter *ReportPrinter::create()
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    setUp(*printer);
    return printer;
}
