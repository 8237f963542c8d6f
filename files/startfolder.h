#ifndef VORNA_FILES_STARTFOLDER_H
#define VORNA_FILES_STARTFOLDER_H

#include <QString>

// Where a file dialog starts: the folder remembered for it while it is there
// and the user can write to it, else the user's documents folder (Windows:
// Documents; Linux: the XDG documents folder, else the home folder). Never
// the program's own folder, where a shortcut starts the program and a user
// cannot write.
namespace StartFolder {
QString forDialog(const QString &remembered);
} // namespace StartFolder

#endif
