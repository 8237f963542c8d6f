#ifndef VORNA_APP_APPTRANSLATOR_H
#define VORNA_APP_APPTRANSLATOR_H

class QTranslator;

// The application translator: the process's one translator, installed at
// start-up and kept for the whole run. It is empty while the interface is
// Italian and holds the English translation otherwise.
QTranslator &appTranslator();

// Base name of the compiled English translation, looked up in the current
// working directory.
extern const char *const kEnglishTranslationFile;

#endif
