/*
 * Holds the single function-local translator and fills it with the English translation from the
 * first search folder that yields it.
 */
#include "identity/apptranslator.h"

#include "identity/datafiles.h"

#include <QTranslator>

const char *const kEnglishTranslationFile = "vornatr_en";

QTranslator &appTranslator()
{
    static QTranslator translator;
    return translator;
}

bool loadEnglishTranslation(QTranslator &translator)
{
    for (const QString &dir : DataFiles::searchDirs()) {
        // QTranslator::load also tries the name with the .qm suffix added.
        if (translator.load(QString::fromLatin1(kEnglishTranslationFile), dir))
            return true;
    }
    return false;
}
