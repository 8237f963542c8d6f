#include "archive/archivecommand.h"

#include "archive/archivecsv.h"
#include "archive/archivedatabase.h"
#include "archive/archiveindexer.h"
#include "archive/archivequery.h"
#include "archive/archivesettings.h"

#include <QFileInfo>
#include <QIODevice>
#include <QMap>

namespace {
struct Request
{
    QString database;
    QString command;
    QMap<QString, QString> options;
    QStringList paths;
    bool help = false;
    QString problem;
};

void print(QIODevice *device, const QString &text)
{
    device->write(text.toUtf8());
}

// The options each command takes, all with a value.
QStringList optionsOf(const QString &command)
{
    if (command == QLatin1String("recall"))
        return {QStringLiteral("--lot"), QStringLiteral("--code")};
    if (command == QLatin1String("find"))
        return {QStringLiteral("--patient")};
    return {};
}

Request parse(const QStringList &arguments)
{
    Request request;
    bool onlyPaths = false;
    for (int i = 0; i < arguments.size() && request.problem.isEmpty(); ++i) {
        QString argument = arguments.at(i);
        if (onlyPaths || !argument.startsWith(QLatin1String("--")) ||
            argument == QLatin1String("-")) {
            if (request.command.isEmpty())
                request.command = argument;
            else if (request.command == QLatin1String("index"))
                request.paths << argument;
            else
                request.problem = QStringLiteral("unexpected argument: %1").arg(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            onlyPaths = true;
            continue;
        }
        if (argument == QLatin1String("--help")) {
            request.help = true;
            continue;
        }
        QString value;
        const int equals = argument.indexOf(QLatin1Char('='));
        bool inline_ = equals > 0;
        if (inline_) {
            value = argument.mid(equals + 1);
            argument = argument.left(equals);
        }
        const bool known = argument == QLatin1String("--database") ||
                           optionsOf(request.command).contains(argument);
        if (!known) {
            request.problem = QStringLiteral("unknown option: %1").arg(argument);
            break;
        }
        if (!inline_) {
            if (i + 1 >= arguments.size()) {
                request.problem = QStringLiteral("%1 needs a value").arg(argument);
                break;
            }
            value = arguments.at(++i);
        }
        if (argument == QLatin1String("--database"))
            request.database = value;
        else
            request.options.insert(argument, value);
    }
    if (!request.problem.isEmpty() || request.help)
        return request;
    const QString &command = request.command;
    if (command.isEmpty())
        request.problem = QStringLiteral("no command given");
    else if (command == QLatin1String("index") && request.paths.isEmpty())
        request.problem = QStringLiteral("index needs at least one file or folder");
    else if (command == QLatin1String("recall") &&
             request.options.value(QStringLiteral("--lot")).isEmpty())
        request.problem = QStringLiteral("recall needs --lot LOT");
    else if (command == QLatin1String("find") &&
             request.options.value(QStringLiteral("--patient")).isEmpty())
        request.problem = QStringLiteral("find needs --patient TEXT");
    else if (command != QLatin1String("index") && command != QLatin1String("recall") &&
             command != QLatin1String("find"))
        request.problem = QStringLiteral("unknown command: %1").arg(command);
    return request;
}

int index(ArchiveDatabase &db, const QStringList &paths, QIODevice *out, QIODevice *err)
{
    int result = ArchiveCommand::success;
    QStringList existing;
    for (const QString &path : paths) {
        if (QFileInfo::exists(path)) {
            existing << path;
        } else {
            print(err, QStringLiteral("no such file or folder: %1\n").arg(path));
            result = ArchiveCommand::failure;
        }
    }
    ArchiveIndexer indexer(db);
    const ArchiveIndexer::Summary summary = indexer.indexPaths(existing);
    for (const QString &path : summary.unreadable)
        print(err, QStringLiteral("unreadable: %1\n").arg(path));
    for (const ArchiveIndexer::Failure &failure : summary.failed)
        print(err, QStringLiteral("not indexed: %1 (%2)\n").arg(failure.path, failure.reason));
    QString counts = QStringLiteral("%1 indexed, %2 unreadable, %3 unchanged")
                         .arg(summary.indexed)
                         .arg(summary.unreadable.size())
                         .arg(summary.unchanged);
    if (summary.notIndexed() > 0)
        counts += QStringLiteral(", %1 not indexed").arg(summary.notIndexed());
    print(out, counts + QLatin1Char('\n'));
    if (!summary.error.isEmpty()) {
        print(err, QStringLiteral("archive error, indexing stopped: %1\n").arg(summary.error));
        return ArchiveCommand::failure;
    }
    if (result == ArchiveCommand::success && summary.notIndexed() > 0)
        return ArchiveCommand::notAllIndexed;
    return result;
}

int query(ArchiveDatabase &db, const Request &request, QIODevice *out, QIODevice *err)
{
    ArchiveQuery archive(db);
    QVector<ArchiveRecord> records;
    QString error;
    bool ok = false;
    if (request.command == QLatin1String("recall")) {
        ok = archive.recall(request.options.value(QStringLiteral("--lot")),
                            request.options.value(QStringLiteral("--code")), &records, &error);
    } else {
        ArchiveFilter filter;
        filter.patient = request.options.value(QStringLiteral("--patient"));
        ok = archive.search(filter, &records, &error);
    }
    if (!ok) {
        print(err, QStringLiteral("archive error: %1\n").arg(error));
        return ArchiveCommand::failure;
    }
    if (!ArchiveCsv::write(out, records)) {
        print(err, QStringLiteral("cannot write the output\n"));
        return ArchiveCommand::failure;
    }
    return ArchiveCommand::success;
}
} // namespace

QString ArchiveCommand::usage()
{
    return QStringLiteral(
        "Usage: vorna-archive [--database URL] COMMAND\n"
        "\n"
        "Commands:\n"
        "  index PATH...                   index acquisition files and folders (.csv, "
        "recursively)\n"
        "  recall --lot LOT [--code CODE]  every implant of a lot, as CSV\n"
        "  find --patient TEXT             every implant of the patients whose name contains TEXT, "
        "as CSV\n"
        "\n"
        "URL: sqlite:PATH or postgresql://[USER@]HOST[:PORT]/DATABASE\n"
        "     (the password comes from ~/.pgpass or the server; without --database the\n"
        "     archive the program itself uses)\n"
        "CSV columns: patient,doctor,date,sector,code,lot,file (RFC 4180, UTF-8)\n"
        "Several programs may index into one archive at once. A file the archive still\n"
        "refuses after a few tries is listed on stderr (\"not indexed: PATH (REASON)\") and\n"
        "counted in the summary line (\"N not indexed\"); the other files are indexed.\n"
        "Exit status: 0 success, 1 error, 2 wrong usage, 3 some files not indexed\n");
}

int ArchiveCommand::run(const QStringList &arguments, QIODevice *out, QIODevice *err)
{
    const Request request = parse(arguments);
    if (request.help) {
        print(out, usage());
        return success;
    }
    if (!request.problem.isEmpty()) {
        print(err, QStringLiteral("vorna-archive: %1\n\n").arg(request.problem) + usage());
        return wrongUsage;
    }
    ArchiveLocation location = ArchiveSettings::location();
    if (!request.database.isEmpty()) {
        QString problem;
        location = ArchiveLocation::fromUrl(request.database, &problem);
        if (!location.isValid()) {
            print(err, QStringLiteral("vorna-archive: %1\n").arg(problem));
            return wrongUsage;
        }
    }
    ArchiveDatabase db;
    QString error;
    if (!db.open(location, &error)) {
        print(err, QStringLiteral("cannot open the archive %1: %2\n").arg(location.toUrl(), error));
        return failure;
    }
    if (request.command == QLatin1String("index"))
        return index(db, request.paths, out, err);
    return query(db, request, out, err);
}
