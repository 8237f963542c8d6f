// vorna-archive: the archive from the command line, for the practice's
// scripts and for importing old acquisition files.
#include "app/appidentity.h"
#include "archive/archivecommand.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    AppIdentity::set();
    AppIdentity::installTranslator();
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return ArchiveCommand::run(arguments, &out, &err);
}
