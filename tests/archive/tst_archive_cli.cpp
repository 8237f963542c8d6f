// vorna-archive as a script runs it: exit codes, messages, and the CSV it
// prints, on SQLite and on a PostgreSQL server.
#include "archive/archivedatabase.h"
#include "archive/archivesettings.h"
#include "archivebackends.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/archivefaults.h"
#include "store/settingskeys.h"

#include <QLocale>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {
// A patient in another script where the system's 8-bit encoding, which
// acquisition files use, can hold it (UTF-8 on Linux; Windows' ANSI code page
// cannot, so there the name has Latin accents only).
QString otherPatient()
{
    const QString chinese = QStringLiteral("李小龍");
    const QTextCodec *local = QTextCodec::codecForLocale();
    // The name is round-tripped through the locale codec. If any character is lost, the result
    // differs and the Latin name is used. On a UTF-8 locale, the Chinese name survives unchanged.
    return local->toUnicode(local->fromUnicode(chinese)) == chinese ? chinese
                                                                    : QStringLiteral("Çelik");
}

struct Run
{
    // -1 is kept when the tool timed out or crashed, which tells those cases apart from the tool's
    // real codes 0 to 3.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
} // namespace

class TestArchiveCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void usage_data();
    void usage();
    void indexRecallFind_data() { ArchiveBackends::addRows(); }
    void indexRecallFind();
    void errors_data();
    void errors();
    void refusedFile_data() { ArchiveBackends::addRows(); }
    void refusedFile();
    void programArchiveByDefault();
    void programLanguage_data();
    void programLanguage();
    void cleanupTestCase();

private:
    void storeLanguage(QLocale::Language language);
    // Runs the tool with the program's language stored as given: English
    // unless a test says otherwise, whatever this machine's locale.
    Run run(const QStringList &arguments, QLocale::Language language = QLocale::English);
    QString programArchive() const;
    void writeFiles();

    // home stands in for HOME and the XDG folders of each tool run; files holds the acquisition
    // files that the tests write.
    QTemporaryDir home;
    QTemporaryDir files;
    ArchiveBackends backends;
};

void TestArchiveCli::initTestCase()
{
    QVERIFY(home.isValid());
    QVERIFY(files.isValid());
}

// Where the tool reads the program's settings: the configuration folder the
// test hands it, or on Windows the registry (the Wine prefix's own).
void TestArchiveCli::storeLanguage(QLocale::Language language)
{
#ifdef Q_OS_WIN
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope,
                     QLatin1String(SettingsKeys::Organization),
                     QLatin1String(SettingsKeys::Application));
#else
    // run points XDG_CONFIG_HOME at home/config, so the tool's QSettings reads this
    // Organization/Application.conf file.
    QSettings stored(home.filePath("config/%1/%2.conf")
                         .arg(QLatin1String(SettingsKeys::Organization),
                              QLatin1String(SettingsKeys::Application)),
                     QSettings::IniFormat);
#endif
    // The language is stored as the integer QLocale::Language value.
    stored.setValue(QLatin1String(SettingsKeys::Language), int(language));
}

void TestArchiveCli::cleanupTestCase()
{
#ifdef Q_OS_WIN
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope,
                     QLatin1String(SettingsKeys::Organization),
                     QLatin1String(SettingsKeys::Application));
    // The registry outlives the test, unlike the temporary home on other systems, so the stored
    // language is removed here.
    stored.remove(QLatin1String(SettingsKeys::Language));
#endif
}

Run TestArchiveCli::run(const QStringList &arguments, QLocale::Language language)
{
    // The language is written before the process starts, so the tool reads it at start-up.
    storeLanguage(language);
    QProcess process;
    // The program's own settings and data folders, away from the user's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORNA_ARCHIVE_TOOL), arguments);
    Run result;
    // After a 60-second timeout or a crash, the result keeps exitCode -1 and empty output, so the
    // caller's comparisons fail.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    // Output is read only after the process has finished, so it is taken from the buffers
    // complete.
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

void TestArchiveCli::writeFiles()
{
    using Implant = AcquisitionFixture::ImplantSpec;
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 7));
    // The patient name has a comma and double quotes, which tests CSV quoting. Both implants are
    // in lot "L 1", ten minutes apart.
    QVERIFY(AcquisitionFixture::writeFile(
        files.filePath("old/a.csv"), "Dott. Rossi", "O'Brien, \"Zoë\"",
        {Implant{"36", "IMP-4", "L 1", when, 35, 5, 38},
         Implant{"46", "IMP-5", "L 1", when.addSecs(600), 35, 5, 30}}));
    // The file name contains a comma and sits two folders down, so indexing must recurse and the
    // file column must be quoted.
    QVERIFY(AcquisitionFixture::writeFile(files.filePath("old/deeper/b, 2.csv"), "Dr Ünal",
                                          otherPatient(),
                                          {Implant{"11", "IMP-4", "L 1", when.addDays(1)}}));
    // Lot "L 2" keeps this file out of every recall of "L 1".
    QVERIFY(AcquisitionFixture::writeFile(files.filePath("old/c.csv"), "Dott. Rossi", "Bianchi",
                                          {Implant{"21", "IMP-9", "L 2", when.addDays(2)}}));
    // A CSV that is not an acquisition file must be counted as unreadable and named, without
    // stopping the indexing.
    QFile junk(files.filePath("old/deeper/list.csv"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("a,b\n");
}

void TestArchiveCli::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "";
    QTest::newRow("help after command") << QStringList{"recall", "--help"} << 0 << "";
    // Usage mistakes exit with 2, while failures at run time exit with 1, as the errors test
    // shows.
    QTest::newRow("nothing") << QStringList{} << 2 << "no command given";
    QTest::newRow("unknown command") << QStringList{"export"} << 2 << "unknown command: export";
    QTest::newRow("unknown option")
        << QStringList{"find", "--lot", "x"} << 2 << "unknown option: --lot";
    QTest::newRow("recall without lot")
        << QStringList{"recall", "--code", "X"} << 2 << "recall needs --lot LOT";
    QTest::newRow("find without patient")
        << QStringList{"find"} << 2 << "find needs --patient TEXT";
    QTest::newRow("index without path")
        << QStringList{"index"} << 2 << "index needs at least one file or folder";
    QTest::newRow("database without value")
        << QStringList{"find", "--patient", "a", "--database"} << 2 << "--database needs a value";
    QTest::newRow("bad url") << QStringList{"--database", "mysql://x/y", "find", "--patient", "a"}
                             << 2 << "not an archive URL";
    QTest::newRow("password in url")
        << QStringList{"--database=postgresql://u:pw@h/d", "find", "--patient", "a"} << 2
        << "no password";
}

void TestArchiveCli::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // Help goes to standard output with exit code 0, leaving the error stream empty.
    if (exitCode == 0) {
        QVERIFY(result.out.startsWith("Usage: vorna-archive [--database URL] COMMAND"));
        QVERIFY(result.err.isEmpty());
    } else {
        QVERIFY2(QString::fromUtf8(result.err).contains(message), result.err.constData());
        // Usage errors repeat the usage text on the error stream. The URL and password rejections
        // are allowed without it.
        QVERIFY(result.err.contains("Usage: vorna-archive") || exitCode != 2 ||
                message.contains("URL") || message.contains("password"));
        // On error nothing goes to standard output, so a script that pipes the CSV receives no
        // partial data.
        QVERIFY(result.out.isEmpty());
    }
}

void TestArchiveCli::indexRecallFind()
{
    QFETCH(QString, backend);
    FRESH_ARCHIVE_URL(url, backends, backend);
    writeFiles();
    // The recall output lists canonical paths, so the expected paths are resolved the same way.
    const QString a = QFileInfo(files.filePath("old/a.csv")).canonicalFilePath();
    const QString b = QFileInfo(files.filePath("old/deeper/b, 2.csv")).canonicalFilePath();

    Run result = run({"--database", url, "index", files.filePath("old")});
    QCOMPARE(result.exitCode, 0);
    // Three acquisition files are indexed, and list.csv is the one unreadable file.
    QCOMPARE(result.out, QByteArray("3 indexed, 1 unreadable, 0 unchanged\n"));
    // The unreadable file is reported with the path as it was found under the given folder, not
    // the canonical one.
    QCOMPARE(QString::fromUtf8(result.err),
             "unreadable: " + files.filePath("old/deeper/list.csv") + "\n");

    // The "--database=URL" form must work like the two-argument form. An already indexed,
    // unmodified file counts as unchanged.
    result = run({"--database=" + url, "index", files.filePath("old/a.csv")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray("0 indexed, 0 unreadable, 1 unchanged\n"));

    result = run({"--database", url, "recall", "--lot", "L 1"});
    QCOMPARE(result.exitCode, 0);
    // Rows end in CRLF. A field containing a comma or a quote is wrapped in quotes, with inner
    // quotes doubled. The second implant is at 09:07 plus 600 s, which is 09:17. File b is one day
    // later, on 2024-03-06.
    QCOMPARE(QString::fromUtf8(result.out),
             "patient,doctor,date,sector,code,lot,file\r\n"
             "\"O'Brien, \"\"Zoë\"\"\",Dott. Rossi,2024-03-05 09:07,36,IMP-4,L 1," +
                 a +
                 "\r\n"
                 "\"O'Brien, \"\"Zoë\"\"\",Dott. Rossi,2024-03-05 09:17,46,IMP-5,L 1," +
                 a + "\r\n" + otherPatient() + ",Dr Ünal,2024-03-06 09:07,11,IMP-4,L 1,\"" + b +
                 "\"\r\n");
    QVERIFY(result.err.isEmpty());

    result = run({"--database", url, "recall", "--lot", "L 1", "--code", "IMP-5"});
    QCOMPARE(result.exitCode, 0);
    // Only the IMP-5 implant matches, so the output has the header and one row, giving two CRLFs.
    QCOMPARE(result.out.count("\r\n"), 2);

    result = run({"--database", url, "recall", "--lot", "nothing"});
    QCOMPARE(result.exitCode, 0);
    // A lot with no matches still prints the header, with exit code 0.
    QCOMPARE(result.out, QByteArray("patient,doctor,date,sector,code,lot,file\r\n"));

    // The lower-case "zoë" must match "Zoë". The two implants from a.csv plus the header give
    // three lines.
    result = run({"--database", url, "find", "--patient", "zoë"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out.count("\r\n"), 3);
    QVERIFY(result.out.contains("IMP-5"));
}

void TestArchiveCli::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Port 1 on this computer: nothing listens there.
    QTest::newRow("server unreachable")
        << QStringList{"--database", "postgresql://vorna@127.0.0.1:1/archive", "find", "--patient",
                       "a"}
        << "cannot open the archive postgresql://vorna@127.0.0.1:1/archive";
    QTest::newRow("file not creatable")
        << QStringList{"--database", "sqlite:/proc/vorna/archive.sqlite", "recall", "--lot", "x"}
        << "cannot open the archive sqlite:/proc/vorna/archive.sqlite";
    QTest::newRow("missing path") << QStringList{"--database",
                                                 "sqlite:" + files.filePath("x.sqlite"), "index",
                                                 files.filePath("nowhere")}
                                  << "no such file or folder: " + files.filePath("nowhere");
}

void TestArchiveCli::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run result = run(arguments);
    // Exit code 1 marks failures at run time, as opposed to 2 for usage mistakes.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(QString::fromUtf8(result.err).contains(message), result.err.constData());
}

// A file the archive refuses is named with the reason and counted; the
// others are indexed, and the exit status tells a script that not all were.
void TestArchiveCli::refusedFile()
{
    QFETCH(QString, backend);
    FRESH_ARCHIVE_URL(url, backends, backend);
    {
        // The admin connection lives in its own block, so it is closed before the tool opens the
        // archive.
        ArchiveDatabase admin;
        QString error;
        QVERIFY2(admin.open(ArchiveLocation::fromUrl(url), &error), qPrintable(error));
        QVERIFY(ArchiveFaults::refusePatient(admin, QStringLiteral("Rifiutato")));
    }
    // Each backend row gets its own folder, so the sqlite and postgresql rows never index the same
    // files.
    const QString folder = files.filePath("refused-" + backend);
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 7));
    for (const QString &patient : QStringList{"Anna", "Rifiutato", "Zeno"})
        QVERIFY(AcquisitionFixture::writeFile(
            folder + "/" + patient + ".csv", "Dott. Rossi", patient,
            {AcquisitionFixture::ImplantSpec{"36", "IMP-4", "L 9", when}}));

    Run result = run({"--database", url, "index", folder});
    // Exit code 3 tells a script that some files were not indexed, even though the others were.
    QCOMPARE(result.exitCode, 3);
    QCOMPARE(result.out, QByteArray("2 indexed, 0 unreadable, 0 unchanged, 1 not indexed\n"));
    const QString err = QString::fromUtf8(result.err);
    // There is exactly one error line, naming the refused file and giving the database's reason in
    // parentheses.
    QVERIFY2(err.startsWith("not indexed: " + folder + "/Rifiutato.csv (") &&
                 err.contains("refused by the test") && err.endsWith(")\n") && err.count('\n') == 1,
             qPrintable(err));

    result = run({"--database", url, "index", folder + "/Anna.csv"});
    QCOMPARE(result.exitCode, 0);
    // Anna.csv was stored by the first run and has not changed, so it counts as unchanged.
    QCOMPARE(result.out, QByteArray("0 indexed, 0 unreadable, 1 unchanged\n"));
    result = run({"--database", url, "recall", "--lot", "L 9"});
    // The header plus Anna and Zeno give three lines, with the refused patient absent.
    QCOMPARE(result.out.count("\r\n"), 3);
}

// The archive the program uses when nothing else is chosen.
QString TestArchiveCli::programArchive() const
{
#ifdef Q_OS_WIN
    // No variable moves a Windows user's AppData: the tests' own Wine prefix
    // keeps this one away from anybody's.
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrion"));
    return ArchiveSettings::defaultSqlitePath();
#else
    // run points XDG_DATA_HOME at home/data, so this is where the tool's default archive is
    // created.
    return home.filePath("data/Corvane/Kestrion/archive.sqlite");
#endif
}

// Without --database the tool uses the archive the program itself uses.
void TestArchiveCli::programArchiveByDefault()
{
    // The default archive is removed first, so its existence at the end proves that this run
    // created it.
    QFile::remove(programArchive());
    writeFiles();
    Run result = run({"index", files.filePath("old/c.csv")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray("1 indexed, 0 unreadable, 0 unchanged\n"));
    QVERIFY(QFileInfo::exists(programArchive()));
    // The upper-case search must match "Bianchi". The header and one row give two CRLFs.
    result = run({"find", "--patient", "BIANCHI"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out.count("\r\n"), 2);
}

// The tool's messages are in the language the program was set to; what a
// script reads (the CSV, the exit status) is the same in both.
void TestArchiveCli::programLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("Italian, no command")
        << int(QLocale::Italian) << QStringList{} << 2
        << QStringList{"vorna-archive: nessun comando\n",
                       "Uso: vorna-archive [--database URL] COMANDO"};
    QTest::newRow("English, no command")
        << int(QLocale::English) << QStringList{} << 2
        << QStringList{"vorna-archive: no command given\n",
                       "Usage: vorna-archive [--database URL] COMMAND"};
    // The missing-path error carries no usage text. Only the translated message line is checked.
    QTest::newRow("Italian, missing path")
        << int(QLocale::Italian)
        << QStringList{"--database", "sqlite:" + home.filePath("lingua.sqlite"), "index",
                       home.filePath("assente")}
        << 1 << QStringList{"file o cartella inesistente: " + home.filePath("assente") + "\n"};
    QTest::newRow("Italian, bad url")
        << int(QLocale::Italian)
        << QStringList{"--database", "mysql://x/y", "find", "--patient", "a"} << 2
        << QStringList{"vorna-archive: non è l'URL di un archivio: mysql://x/y\n"};
}

void TestArchiveCli::programLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, messages);
    const Run result = run(arguments, QLocale::Language(language));
    QCOMPARE(result.exitCode, exitCode);
    const QString err = QString::fromUtf8(result.err);
    // Each expected fragment must appear in the error stream, not necessarily alone.
    for (const QString &message : messages)
        QVERIFY2(err.contains(message), qPrintable(err));
}
QTEST_GUILESS_MAIN(TestArchiveCli)
#include "tst_archive_cli.moc"
