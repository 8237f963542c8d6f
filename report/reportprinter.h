#ifndef VORNA_REPORT_REPORTPRINTER_H
#define VORNA_REPORT_REPORTPRINTER_H

class QPrinter;

// The page every printed page of the program uses (implant report, session
// summary, lot recall): A4 landscape at 300 dpi with 5 mm margins.
class ReportPrinter
{
public:
    static void setUp(QPrinter &printer);
    // A new high-resolution printer set up as above; the caller owns it.
    static QPrinter *create();
};

#endif
