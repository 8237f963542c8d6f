/*
 * Loads Qt's Italian catalogue once, from the first folder that holds it, and installs it on the
 * application or removes it again. The installed flag keeps installs and removals paired, and the
 * destructor removes it.
 */
#include "language/toolkittranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace {

// Qt's widgets' texts; the older all-in-one catalogue where a Windows
// deployment ships only that.
const char *const kCatalogues[] = {"qtbase_it", "qt_it"};

} // namespace

ToolkitTranslator::ToolkitTranslator() : ToolkitTranslator(defaultSearchDirs())
{
}

ToolkitTranslator::ToolkitTranslator(const QStringList &searchDirs) : dirs(searchDirs)
{
}

ToolkitTranslator::~ToolkitTranslator()
{
    useEnglish();
}

QStringList ToolkitTranslator::defaultSearchDirs()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir, QDir(programDir).filePath(QStringLiteral("translations")),
            QLibraryInfo::location(QLibraryInfo::TranslationsPath)};
}

bool ToolkitTranslator::useItalian()
{
    if (installed)
        return true;
    if (!load())
        return false;
    // A failed install leaves installed false, so useEnglish then removes nothing.
    installed = QCoreApplication::installTranslator(&translator);
    return installed;
}

void ToolkitTranslator::useEnglish()
{
    if (!installed)
        return;
    QCoreApplication::removeTranslator(&translator);
    installed = false;
}

bool ToolkitTranslator::load()
{
    if (!translator.isEmpty())
        return true;
    // Catalogue order wins over folder order: qtbase_it in any folder beats qt_it in the first
    // one. Empty entries, such as an unset Qt path, are skipped.
    for (const char *catalogue : kCatalogues) {
        for (const QString &dir : dirs) {
            if (!dir.isEmpty() && translator.load(QString::fromLatin1(catalogue), dir))
                return true;
        }
    }
    return false;
}
