// vorna-archive: the archive from the command line, for the practice's
// scripts and for importing old acquisition files.
#include "archive/archivecommand.h"
#include "identity/appidentity.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    AppIdentity::set();
    AppIdentity::installTranslator();
#ifdef Q_OS_WIN
    // The bytes as written, on every platform: a text-mode stream would turn
    // the CSV's CR LF into CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return ArchiveCommand::run(arguments, &out, &err);
}
