#ifndef VORNA_APP_LANGUAGECOMMANDS_H
#define VORNA_APP_LANGUAGECOMMANDS_H

#include "language/toolkittranslator.h"

class QAction;
class QWidget;

// The language, help and About commands of the main window. The window keeps
// the language number (58 Italian, 31 English); these commands set it, tick
// the chosen language's menu entry and switch the program's translator.
class LanguageCommands
{
public:
    LanguageCommands(QWidget *window, int &languageNumber, QAction *italian, QAction *english);

    void changeLanguageToItalian();
    void changeLanguageToEnglish();
    // A help page in the shown language, not modal.
    void helpVorna();
    void aboutVorna();

private:
    QWidget *window;
    int &languageNumber;
    QAction *italian;
    QAction *english;
    // Qt's own texts (standard buttons, dialogs) in the interface language.
    ToolkitTranslator qtTexts;
};

#endif
