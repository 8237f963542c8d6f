#ifndef VORNA_FILES_LASTFOLDER_H
#define VORNA_FILES_LASTFOLDER_H

#include <QString>

class QWidget;

// The folder last used for one kind of file (the report's PDF, the summary's
// PDF), remembered across runs, where that kind's save dialog starts.
class LastFolder
{
public:
    // key: the kind's name in the settings' folders group.
    explicit LastFolder(const char *key);

    // The folder, while it is there and writable; else the user's documents.
    QString folder() const;
    // The suggested file inside that folder.
    QString suggestion(const QString &fileName) const;
    void remember(const QString &chosenFile) const;

    // Asks for a file to write, offering the stem with the suffix in the last
    // folder. The dialog asks before a file is replaced; when the suffix is
    // still to be added to the name typed, the completed name is asked about
    // here. Empty when cancelled; the folder is remembered otherwise.
    QString askSaveName(QWidget *parent, const QString &caption, const QString &suggestedStem,
                        const QString &filter, const QString &suffix) const;

private:
    QString key;
};

#endif
