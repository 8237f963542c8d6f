#include "app/apptranslator.h"

#include "app/datafiles.h"

#include <QTranslator>

namespace {
const QString kEnglishTranslation = QStringLiteral("vornatr_en");
} // namespace

QTranslator &appTranslator()
{
    static QTranslator translator;
    return translator;
}

bool loadEnglishTranslation(QTranslator &translator)
{
    for (const QString &dir : DataFiles::searchDirs()) {
        if (translator.load(kEnglishTranslation, dir))
            return true;
    }
    return false;
}
