#ifndef VORNA_APP_APPTRANSLATOR_H
#define VORNA_APP_APPTRANSLATOR_H

class QTranslator;

// The one translator of the process. It lives until the process exits and
// holds nothing (Italian, the source language) or the English translation.
// Start-up installs it on the application once; the language menu loads,
// installs and removes it afterwards.
QTranslator &appTranslator();

// Loads the English translation "vornatr_en" into the translator from the
// first folder of DataFiles::searchDirs() that has it. When none has it the
// translator is left empty and the interface stays Italian.
bool loadEnglishTranslation(QTranslator &translator);

#endif
