/*
 * Connects each menu action's triggered signal to one command of the file, report, summary,
 * settings or language objects, all in a single call to wire, which expects every pointer in both
 * structs to be set. Most connections run a lambda with context as receiver, so they end when
 * context is destroyed. The three summary actions connect straight to SummaryOutput slots, so
 * those last as long as the summary object instead.
 */
#include "workspace/commandactions.h"

#include "filedialogs/filecommands.h"
#include "language/languagecommands.h"
#include "report/reportcommands.h"
#include "settings/settingscommands.h"
#include "summary/summaryoutput.h"

#include <QAction>

void CommandActions::wire(const Actions &actions, const Commands &commands, QObject *context)
{
    // Each command object goes into a local pointer that the lambdas capture by value, so they
    // keep no reference to commands, which only lives for this call.
    FileCommands *files = commands.files;
    QObject::connect(actions.open, &QAction::triggered, context,
                     [files] { files->openAcquisition(); });
    QObject::connect(actions.save, &QAction::triggered, context,
                     [files] { files->saveAcquisition(); });
    ReportCommands *report = commands.report;
    QObject::connect(actions.print, &QAction::triggered, context, [report] { report->print(); });
    QObject::connect(actions.printPreview, &QAction::triggered, context,
                     [report] { report->printPreview(); });
    QObject::connect(actions.printPdf, &QAction::triggered, context,
                     [report] { report->printPdf(); });
    SummaryOutput *summary = commands.summary;
    // The receiver here is the summary itself, not context: these connections end with the summary
    // object.
    QObject::connect(actions.summaryPrint, &QAction::triggered, summary, &SummaryOutput::print);
    QObject::connect(actions.summaryPreview, &QAction::triggered, summary, &SummaryOutput::preview);
    QObject::connect(actions.summaryPdf, &QAction::triggered, summary, &SummaryOutput::exportPdf);
    SettingsCommands *settings = commands.settings;
    QObject::connect(actions.settings, &QAction::triggered, context,
                     [settings] { settings->showSettings(); });
    LanguageCommands *language = commands.language;
    QObject::connect(actions.about, &QAction::triggered, context,
                     [language] { language->aboutVorna(); });
    QObject::connect(actions.help, &QAction::triggered, context,
                     [language] { language->helpVorna(); });
    QObject::connect(actions.english, &QAction::triggered, context,
                     [language] { language->changeLanguageToEnglish(); });
    QObject::connect(actions.italian, &QAction::triggered, context,
                     [language] { language->changeLanguageToItalian(); });
}
