#ifndef VORNA_WORKSPACE_COMMANDACTIONS_H
#define VORNA_WORKSPACE_COMMANDACTIONS_H

class FileCommands;
class LanguageCommands;
class QAction;
class QObject;
class ReportCommands;
class SettingsCommands;
class SummaryOutput;

// The menu's actions connected to the commands of the other areas: open and
// save, the report, the session summary, the settings, help, About and the
// language.
class CommandActions
{
public:
    struct Actions
    {
        QAction *open = nullptr;
        QAction *save = nullptr;
        QAction *print = nullptr;
        QAction *printPreview = nullptr;
        QAction *printPdf = nullptr;
        QAction *summaryPrint = nullptr;
        QAction *summaryPreview = nullptr;
        QAction *summaryPdf = nullptr;
        QAction *settings = nullptr;
        QAction *about = nullptr;
        QAction *help = nullptr;
        QAction *english = nullptr;
        QAction *italian = nullptr;
    };
    struct Commands
    {
        FileCommands *files = nullptr;
        ReportCommands *report = nullptr;
        SummaryOutput *summary = nullptr;
        SettingsCommands *settings = nullptr;
        LanguageCommands *language = nullptr;
    };

    // The connections last as long as context (the window that owns the commands).
    static void wire(const Actions &actions, const Commands &commands, QObject *context);
};

#endif
