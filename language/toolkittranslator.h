#ifndef VORNA_APP_TOOLKITTRANSLATOR_H
#define VORNA_APP_TOOLKITTRANSLATOR_H

#include <QStringList>
#include <QTranslator>

// Qt's own texts (the standard buttons Yes/No, Save/Discard/Cancel, the file,
// print and colour dialogs) in the interface language. The program's texts are
// Italian at the source and Qt's are English, so Qt's Italian translation is
// loaded and installed beside the application translator while the interface
// is Italian, and removed again in English.
class ToolkitTranslator
{
public:
    // Looks in defaultSearchDirs().
    ToolkitTranslator();
    explicit ToolkitTranslator(const QStringList &searchDirs);
    ~ToolkitTranslator();
    ToolkitTranslator(const ToolkitTranslator &) = delete;
    ToolkitTranslator &operator=(const ToolkitTranslator &) = delete;

    // Installs Qt's Italian texts; false when no folder has them (Qt's texts
    // then stay English).
    bool useItalian();
    // Removes them: Qt's texts are English.
    void useEnglish();
    bool isInstalled() const { return installed; }

    // Beside the program (a Windows install ships Qt's translations there or
    // in its translations folder), then Qt's own translations folder.
    static QStringList defaultSearchDirs();

private:
    bool load();

    QStringList dirs;
    QTranslator translator;
    bool installed = false;
};

#endif
