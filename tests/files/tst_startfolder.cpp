// Where the save, open and PDF dialogs start: a remembered folder while it
// is there and writable, else the user's documents, never the program's own
// folder (where a shortcut starts it and a user cannot write).
#include "filedialogs/lastfolder.h"
#include "files/startfolder.h"
#include "helpers/privatesettings.h"
#include "store/settingskeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {
// Falls back to the home folder when the documents location does not exist, which is the fallback
// every test here expects.
QString documents()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
} // namespace

class TestStartFolder : public QObject
{
    Q_OBJECT

private slots:
    void startsWhereTheUserKeepsFiles_data();
    void startsWhereTheUserKeepsFiles();
    void readOnlyFolderIsNotOffered();
    void pdfDialogsFollowTheSameRule();

private:
    PrivateSettings store;
    QTemporaryDir dir;
};

// The program's own folder is refused although it exists; "." also resolves to that folder,
// because the test makes it the current directory.
void TestStartFolder::startsWhereTheUserKeepsFiles_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("expected");
    const QString kept = dir.filePath(QStringLiteral("Pazienti"));
    QVERIFY(QDir().mkpath(kept));
    QTest::newRow("remembered folder") << kept << kept;
    QTest::newRow("first run: nothing remembered") << QString() << documents();
    QTest::newRow("remembered folder gone") << dir.filePath(QStringLiteral("gone")) << documents();
    QTest::newRow("a file, not a folder") << QCoreApplication::applicationFilePath() << documents();
    QTest::newRow("the program's folder") << QCoreApplication::applicationDirPath() << documents();
    QTest::newRow("the program's folder, relative") << QStringLiteral(".") << documents();
}

void TestStartFolder::startsWhereTheUserKeepsFiles()
{
    QFETCH(QString, remembered);
    QFETCH(QString, expected);
    // A shortcut starts the program in its own folder.
    const QString before = QDir::currentPath();
    // The "." row depends on the current directory; it is restored before QCOMPARE so a failing
    // comparison does not leave it changed for later tests.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    const QString chosen = StartFolder::forDialog(remembered);
    QDir::setCurrent(before);
    // Comparing absolute paths lets "." and spelled-out paths compare equal.
    QCOMPARE(QDir(chosen).absolutePath(), QDir(expected).absolutePath());
}

void TestStartFolder::readOnlyFolderIsNotOffered()
{
#ifdef Q_OS_WIN
    QSKIP("A folder's write permission is an access list on Windows, not a mode");
#else
    if (::geteuid() == 0)
        QSKIP("Root writes into any folder: a read-only folder cannot be made for it");
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked));
    // Removing write permission while keeping read and enter rights leaves a folder that exists
    // but cannot take a file.
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    const QString chosen = StartFolder::forDialog(locked);
    // Write permission is restored so QTemporaryDir can delete the folder afterwards.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(chosen, documents());
#endif
}

// The PDF folder follows the same rule: with nothing remembered it starts in documents, the
// program's own file gives no folder, and a report path inside a kept folder makes that folder the
// start.
void TestStartFolder::pdfDialogsFollowTheSameRule()
{
    const LastFolder report(SettingsKeys::ReportFolder);
    // Removing the whole folders group clears anything an earlier run remembered.
    QSettings().remove(QLatin1String(SettingsKeys::FoldersGroup));
    QCOMPARE(report.folder(), documents());
    QCOMPARE(report.suggestion(QStringLiteral("Rossi.pdf")),
             QDir(documents()).filePath(QStringLiteral("Rossi.pdf")));
    report.remember(QCoreApplication::applicationFilePath());
    QCOMPARE(report.folder(), documents());
    const QString kept = dir.filePath(QStringLiteral("Referti"));
    QVERIFY(QDir().mkpath(kept));
    report.remember(QDir(kept).filePath(QStringLiteral("Rossi.pdf")));
    QCOMPARE(report.folder(), kept);
}

QTEST_MAIN(TestStartFolder)
#include "tst_startfolder.moc"
