#ifndef VORNA_APP_APPTRANSLATOR_H
#define VORNA_APP_APPTRANSLATOR_H

class QTranslator;

// The application translator: the process's one translator, installed at
// start-up and kept for the whole run. It is empty while the interface is
// Italian (the source language) and holds the English translation otherwise.
// The language menu loads, installs and removes it afterwards.
QTranslator &appTranslator();

// Base name of the compiled English translation.
extern const char *const kEnglishTranslationFile;

// Loads the English translation into the translator from the first folder of
// DataFiles::searchDirs() that has it: the current working directory, then
// the program's folder, then the installed data folder. When none has it the
// translator is left empty and the interface stays Italian.
bool loadEnglishTranslation(QTranslator &translator);

#endif
