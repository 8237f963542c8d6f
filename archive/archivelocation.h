#ifndef VORNA_ARCHIVE_ARCHIVELOCATION_H
#define VORNA_ARCHIVE_ARCHIVELOCATION_H

#include <QCoreApplication>
#include <QString>

// Where the archive lives: an SQLite file on this computer or a database on a
// PostgreSQL server. Written as a URL, "sqlite:PATH" or
// "postgresql://[USER@]HOST[:PORT]/DATABASE". No password: the server's own
// authentication or PostgreSQL's password file supplies it.
class ArchiveLocation
{
    Q_DECLARE_TR_FUNCTIONS(ArchiveLocation)

public:
    enum class Kind { None, SQLite, PostgreSQL };

    static constexpr int defaultPostgresPort = 5432;

    static ArchiveLocation sqlite(const QString &path);
    static ArchiveLocation postgres(const QString &host, int port, const QString &database,
                                    const QString &user);
    // An invalid location (Kind::None) and a reason when the text is no URL
    // of either form.
    static ArchiveLocation fromUrl(const QString &url, QString *error = nullptr);

    Kind kind() const { return type; }
    bool isValid() const { return type != Kind::None; }
    QString path() const { return file; }
    QString host() const { return server; }
    int port() const { return portNumber; }
    QString database() const { return databaseName; }
    QString user() const { return userName; }
    QString toUrl() const;

    bool operator==(const ArchiveLocation &other) const;
    bool operator!=(const ArchiveLocation &other) const { return !(*this == other); }

private:
    Kind type = Kind::None;
    QString file;
    QString server;
    int portNumber = defaultPostgresPort;
    QString databaseName;
    QString userName;
};

#endif
