/*
 * Runs the archive tool's command line. parse turns the arguments into a Request, and run rejects
 * a problem with the usage text. run then picks the archive location (settings, or --database),
 * opens an ArchiveDatabase and hands it to index or query. Results go to out, every message goes
 * to err, and the outcome becomes one of ArchiveCommand's exit codes.
 */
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
// The parsed command line. A non-empty problem ends parsing. run checks help before problem, so a
// --help seen before a later error still prints the usage and succeeds.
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
    // The options depend on the command already read, so only --database may come before the
    // command. For example, "--lot A recall" fails as an unknown option.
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
    // Parsing stops at the first problem, so only the first error is reported.
    for (int i = 0; i < arguments.size() && request.problem.isEmpty(); ++i) {
        QString argument = arguments.at(i);
        // Plain words, a lone "-" and anything after "--" are positional. The first one is the
        // command, and later ones are accepted only as paths of index. For example, "find x" is an
        // unexpected argument.
        if (onlyPaths || !argument.startsWith(QLatin1String("--")) ||
            argument == QLatin1String("-")) {
            if (request.command.isEmpty())
                request.command = argument;
            else if (request.command == QLatin1String("index"))
                request.paths << argument;
            else
                request.problem = ArchiveCommand::tr("argomento inatteso: %1").arg(argument);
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
        // equals > 0 splits "--lot=A1" into "--lot" and "A1". "--lot=" gives an empty value, which
        // the recall check below then rejects.
        const int equals = argument.indexOf(QLatin1Char('='));
        bool inline_ = equals > 0;
        if (inline_) {
            value = argument.mid(equals + 1);
            argument = argument.left(equals);
        }
        const bool known = argument == QLatin1String("--database") ||
                           optionsOf(request.command).contains(argument);
        if (!known) {
            request.problem = ArchiveCommand::tr("opzione sconosciuta: %1").arg(argument);
            break;
        }
        // The next argument is taken as the value whatever it looks like, so "--lot --code" sets
        // the lot to "--code".
        if (!inline_) {
            if (i + 1 >= arguments.size()) {
                request.problem = ArchiveCommand::tr("%1 richiede un valore").arg(argument);
                break;
            }
            value = arguments.at(++i);
        }
        // A repeated option keeps its last value, since QMap::insert replaces the earlier one.
        if (argument == QLatin1String("--database"))
            request.database = value;
        else
            request.options.insert(argument, value);
    }
    if (!request.problem.isEmpty() || request.help)
        return request;
    const QString &command = request.command;
    // The checks run in order and the first match sets the problem. A command outside index,
    // recall and find is only reported when none of the earlier checks applied.
    if (command.isEmpty())
        request.problem = ArchiveCommand::tr("nessun comando");
    else if (command == QLatin1String("index") && request.paths.isEmpty())
        request.problem = ArchiveCommand::tr("index richiede almeno un file o una cartella");
    else if (command == QLatin1String("recall") &&
             request.options.value(QStringLiteral("--lot")).isEmpty())
        request.problem = ArchiveCommand::tr("recall richiede --lot LOTTO");
    else if (command == QLatin1String("find") &&
             request.options.value(QStringLiteral("--patient")).isEmpty())
        request.problem = ArchiveCommand::tr("find richiede --patient TESTO");
    else if (command != QLatin1String("index") && command != QLatin1String("recall") &&
             command != QLatin1String("find"))
        request.problem = ArchiveCommand::tr("comando sconosciuto: %1").arg(command);
    return request;
}

// A path that does not exist is reported and marks the run as failed, but the existing paths are
// still indexed.
int index(ArchiveDatabase &db, const QStringList &paths, QIODevice *out, QIODevice *err)
{
    int result = ArchiveCommand::success;
    QStringList existing;
    for (const QString &path : paths) {
        if (QFileInfo::exists(path)) {
            existing << path;
        } else {
            print(err, ArchiveCommand::tr("file o cartella inesistente: %1\n").arg(path));
            result = ArchiveCommand::failure;
        }
    }
    ArchiveIndexer indexer(db);
    const ArchiveIndexer::Summary summary = indexer.indexPaths(existing);
    for (const QString &path : summary.unreadable)
        print(err, ArchiveCommand::tr("illeggibile: %1\n").arg(path));
    for (const ArchiveIndexer::Failure &failure : summary.failed)
        print(err,
              ArchiveCommand::tr("non indicizzato: %1 (%2)\n").arg(failure.path, failure.reason));
    // The summary line is printed even when indexing stopped on an archive error.
    QString counts = ArchiveCommand::tr("%1 indicizzati, %2 illeggibili, %3 invariati")
                         .arg(summary.indexed)
                         .arg(summary.unreadable.size())
                         .arg(summary.unchanged);
    if (summary.notIndexed() > 0)
        counts += ArchiveCommand::tr(", %1 non indicizzati").arg(summary.notIndexed());
    print(out, counts + QLatin1Char('\n'));
    // An archive error decides the exit code first (failure). After that, a missing path outranks
    // files the archive refused, so notAllIndexed is returned only when every path existed.
    if (!summary.error.isEmpty()) {
        print(err, ArchiveCommand::tr("errore dell'archivio, indicizzazione interrotta: %1\n")
                       .arg(summary.error));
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
    // recall passes an empty code when --code was not given. find filters on the patient alone,
    // leaving every other filter field empty.
    if (request.command == QLatin1String("recall")) {
        ok = archive.recall(request.options.value(QStringLiteral("--lot")),
                            request.options.value(QStringLiteral("--code")), &records, &error);
    } else {
        ArchiveFilter filter;
        filter.patient = request.options.value(QStringLiteral("--patient"));
        ok = archive.search(filter, &records, &error);
    }
    if (!ok) {
        print(err, ArchiveCommand::tr("errore dell'archivio: %1\n").arg(error));
        return ArchiveCommand::failure;
    }
    // The CSV is written only after the query succeeded. The header line is written even when no
    // record matched.
    if (!ArchiveCsv::write(out, records)) {
        print(err, ArchiveCommand::tr("impossibile scrivere l'output\n"));
        return ArchiveCommand::failure;
    }
    return ArchiveCommand::success;
}
} // namespace

QString ArchiveCommand::usage()
{
    return tr(
        "Uso: vorna-archive [--database URL] COMANDO\n"
        "\n"
        "Comandi:\n"
        "  index PERCORSO...                 indicizza file e cartelle di acquisizioni (.csv, "
        "anche nelle sottocartelle)\n"
        "  recall --lot LOTTO [--code CODICE] ogni impianto di un lotto, in CSV\n"
        "  find --patient TESTO              ogni impianto dei pazienti il cui nome contiene "
        "TESTO, in CSV\n"
        "\n"
        "URL: sqlite:PERCORSO oppure postgresql://[UTENTE@]HOST[:PORTA]/DATABASE\n"
        "     (la password viene da ~/.pgpass o dal server; senza --database\n"
        "     l'archivio che usa il programma stesso)\n"
        "Colonne CSV: patient,doctor,date,sector,code,lot,file (RFC 4180, UTF-8)\n"
        "Più programmi possono indicizzare nello stesso archivio insieme. Un file che\n"
        "l'archivio rifiuta ancora dopo alcuni tentativi è elencato su stderr\n"
        "(\"non indicizzato: PERCORSO (MOTIVO)\") e contato nella riga di riepilogo\n"
        "(\"N non indicizzati\"); gli altri file vengono indicizzati.\n"
        "Stato di uscita: 0 riuscito, 1 errore, 2 uso errato, 3 alcuni file non "
        "indicizzati\n");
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
    // The location from the settings is used unless --database was given. A URL that cannot be
    // parsed counts as wrong usage rather than failure.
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
        print(err, ArchiveCommand::tr("impossibile aprire l'archivio %1: %2\n")
                       .arg(location.toUrl(), error));
        return failure;
    }
    // Any command other than index reaches query, since parse has already rejected the unknown
    // ones.
    if (request.command == QLatin1String("index"))
        return index(db, request.paths, out, err);
    return query(db, request, out, err);
}
