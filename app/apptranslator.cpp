#include "app/apptranslator.h"

#include <QTranslator>

const char *const kEnglishTranslationFile = "vornatr_en";

QTranslator &appTranslator()
{
    // Function-local static: built on the first call, then the same object every time.
    static QTranslator translator;
    return translator;
}
