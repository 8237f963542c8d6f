#ifndef VORNA_APP_DATAFILES_H
#define VORNA_APP_DATAFILES_H

#include <QString>
#include <QStringList>

// Where the program finds its external files (the translation and the help
// pages): the current working directory first, then the program's own folder,
// then the installed data folder, so that a program started from a desktop
// menu finds them too.
class DataFiles
{
public:
    static QStringList searchDirs();
    // The first existing file of that name, or the name relative to the
    // current working directory when there is none.
    static QString locate(const QString &fileName);
};

#endif
