/*
 * Builds and reads archive locations: the two factories fill only the fields of their kind,
 * fromUrl splits a sqlite or postgresql URL into them and checks it, and toUrl writes them back. A
 * location read by fromUrl and then written by toUrl reads back equal, because toUrl always writes
 * the port and brackets any host that holds a colon. Every failure returns a default location of
 * Kind::None and, when a pointer is given, a translated reason.
 */
#include "archive/archivelocation.h"

#include <QRegularExpression>

namespace {
const QString sqliteScheme = QStringLiteral("sqlite:");
const QString postgresScheme = QStringLiteral("postgresql://");

// Callers may pass a null error pointer, and the text is then dropped.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}
} // namespace

ArchiveLocation ArchiveLocation::sqlite(const QString &path)
{
    ArchiveLocation location;
    location.type = Kind::SQLite;
    location.file = path;
    return location;
}

ArchiveLocation ArchiveLocation::postgres(const QString &host, int port, const QString &database,
                                          const QString &user)
{
    ArchiveLocation location;
    location.type = Kind::PostgreSQL;
    location.server = host;
    location.portNumber = port;
    location.databaseName = database;
    location.userName = user;
    return location;
}

ArchiveLocation ArchiveLocation::fromUrl(const QString &url, QString *error)
{
    // Everything after "sqlite:" is taken as the path unchanged; only an empty one is refused.
    if (url.startsWith(sqliteScheme)) {
        const QString path = url.mid(sqliteScheme.size());
        if (path.isEmpty()) {
            setError(error, ArchiveLocation::tr("l'URL sqlite non nomina alcun file"));
            return {};
        }
        return sqlite(path);
    }
    if (!url.startsWith(postgresScheme)) {
        setError(error, ArchiveLocation::tr("non è l'URL di un archivio: %1").arg(url));
        return {};
    }
    // [USER@]HOST[:PORT]/DATABASE; a password in the URL is refused so that it
    // never ends up in scripts, shell histories or process lists.
    static const QRegularExpression form(
        QStringLiteral("^(?:([^@:/]+)@)?(\\[[^\\]]+\\]|[^:/@]+)(?::([0-9]{1,5}))?/([^/?#]+)$"));
    // Example: "lab@[::1]:6543/scans" gives user lab, host [::1], port 6543 and database scans.
    // The user and port groups may be missing; the database may not.
    const QRegularExpressionMatch match = form.match(url.mid(postgresScheme.size()));
    if (!match.hasMatch()) {
        setError(error, ArchiveLocation::tr("atteso postgresql://[UTENTE@]HOST[:PORTA]/DATABASE "
                                            "(senza password: usare ~/.pgpass): %1")
                            .arg(url));
        return {};
    }
    int port = defaultPostgresPort;
    if (!match.captured(3).isEmpty()) {
        port = match.captured(3).toInt();
        // The pattern lets through up to five digits, so 0 or 99999 match it and are refused here.
        if (port < 1 || port > 65535) {
            setError(error,
                     ArchiveLocation::tr("porta fuori intervallo: %1").arg(match.captured(3)));
            return {};
        }
    }
    QString host = match.captured(2);
    // The brackets only mark an IPv6 address inside the URL, so the stored host is kept without
    // them, e.g. ::1.
    if (host.startsWith(QLatin1Char('[')))
        host = host.mid(1, host.size() - 2);
    return postgres(host, port, match.captured(4), match.captured(1));
}

QString ArchiveLocation::toUrl() const
{
    switch (type) {
    case Kind::SQLite:
        return sqliteScheme + file;
    case Kind::PostgreSQL: {
        const QString shownHost =
            server.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(server) : server;
        const QString who = userName.isEmpty() ? QString() : userName + QLatin1Char('@');
        return postgresScheme + who + shownHost + QStringLiteral(":%1/").arg(portNumber) +
               databaseName;
    }
    case Kind::None:
        break;
    }
    return QString();
}

bool ArchiveLocation::operator==(const ArchiveLocation &other) const
{
    // Fields of the other kind are compared too. Both factories leave those at their defaults, so
    // two SQLite locations with the same path compare equal.
    return type == other.type && file == other.file && server == other.server &&
           portNumber == other.portNumber && databaseName == other.databaseName &&
           userName == other.userName;
}
