#include "identity/apptranslator.h"
#include "identity/datafiles.h"
#include "language/abouttext.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// A file that exists only as long as the object.
class ScopedFile
{
public:
    ScopedFile(const QString &dir, const QString &name)
        : path(QDir(dir).filePath(name)), createdDir(!QDir(dir).exists()), dirPath(dir)
    {
        QDir().mkpath(dir);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
    ~ScopedFile()
    {
        // QDir::rmpath also removes each parent that is left empty, so a share/vorna made only for
        // the test goes away entirely.
        QFile::remove(path);
        if (createdDir)
            QDir().rmpath(dirPath);
    }
    const QString path;

private:
    const bool createdDir;
    const QString dirPath;
};

} // namespace

class TestLanguageFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copyrightYears_data();
    void copyrightYears();
    void aboutTextNamesProgramAndLibraries();
    void filesFoundInSearchOrder();
    void missingFileStaysRelativeToWorkingDir();
    void englishLoadedFromWorkingDir();
    void missingTranslationLeavesTranslatorEmpty();

private:
    QString startDir;
    std::unique_ptr<QTemporaryDir> workDir;
};

void TestLanguageFiles::init()
{
    startDir = QDir::currentPath();
    // A new temporary directory per test function means a .qm file copied by
    // englishLoadedFromWorkingDir cannot make missingTranslationLeavesTranslatorEmpty find a
    // translation.
    workDir = std::make_unique<QTemporaryDir>();
    QVERIFY(workDir->isValid());
    QVERIFY(QDir::setCurrent(workDir->path()));
}

void TestLanguageFiles::cleanup()
{
    // The old directory is restored before the temporary one is deleted, so the process is never
    // left inside a removed folder.
    QDir::setCurrent(startDir);
    workDir.reset();
}

void TestLanguageFiles::copyrightYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("years");
    // Any year before 2010 gives just "2010". For example, 2005 gives "2010", while 2011 gives the
    // range "2010-2011".
    QTest::newRow("clock before the first year") << 2005 << "2010";
    QTest::newRow("the first year") << 2010 << "2010";
    QTest::newRow("the year after") << 2011 << "2010-2011";
    QTest::newRow("later") << 2026 << "2010-2026";
}

void TestLanguageFiles::copyrightYears()
{
    QFETCH(int, year);
    QFETCH(QString, years);
    QCOMPARE(AboutText::copyrightYears(year), years);
    QVERIFY(AboutText::build(year).contains(QStringLiteral("Copyright &copy; %1 ").arg(years)));
}

void TestLanguageFiles::aboutTextNamesProgramAndLibraries()
{
    const QString text = AboutText::build(2030);
    QVERIFY(text.contains(QStringLiteral("Vorna 2.2")));
    // qVersion() is the Qt version loaded at run time, not the one the test was compiled against.
    QVERIFY(text.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Qwt \\d+\\.\\d+\\.\\d+"))));
#ifdef Q_OS_WIN
    QVERIFY(!text.contains(QStringLiteral("Serial Port")));
#else
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Qt Serial Port \\d+\\.\\d+\\.\\d+"))));
#endif
}

// Working directory, then the program's folder, then the installed data folder.
void TestLanguageFiles::filesFoundInSearchOrder()
{
    const QString name = QStringLiteral("vorna_lookup_probe.html");
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString dataDir = QDir::cleanPath(programDir + QStringLiteral("/../share/vorna"));

    ScopedFile installed(dataDir, name);
    // Only the installed copy exists at this point, so locate must return it.
    QCOMPARE(QFileInfo(DataFiles::locate(name)).absoluteFilePath(), installed.path);
    {
        ScopedFile beside(programDir, name);
        // The copy beside the program now takes precedence over the installed one.
        QCOMPARE(QFileInfo(DataFiles::locate(name)).absoluteFilePath(), beside.path);
        ScopedFile current(workDir->path(), name);
        // Canonical paths are compared because the working directory may sit behind a symbolic
        // link and locate may return a relative path.
        QCOMPARE(QFileInfo(DataFiles::locate(name)).canonicalFilePath(),
                 QFileInfo(current.path).canonicalFilePath());
    }
    // The inner block has ended, so the two inner probe files are gone again. The count checks
    // that the search order has exactly the three places exercised above.
    QCOMPARE(DataFiles::searchDirs().size(), 3);
}

void TestLanguageFiles::missingFileStaysRelativeToWorkingDir()
{
    // The fallback is relative, so it resolves against whatever the working directory is when the
    // file is later opened.
    QCOMPARE(DataFiles::locate(QStringLiteral("no_such_help.html")),
             QStringLiteral("./no_such_help.html"));
}

void TestLanguageFiles::englishLoadedFromWorkingDir()
{
    // The built .qm is copied into the temporary working directory under the name that
    // loadEnglishTranslation looks for.
    QVERIFY(QFile::copy(QStringLiteral(VORNA_QM_FILE), QStringLiteral("vornatr_en.qm")));
    QTranslator translator;
    QVERIFY(loadEnglishTranslation(translator));
    QCOMPARE(translator.translate("SettingsDialog", "Porta seriale"),
             QStringLiteral("Serial port"));
    // A second load replaces the first one.
    QVERIFY(loadEnglishTranslation(translator));
    QCOMPARE(translator.translate("Graph", "Tempo"), QStringLiteral("Time"));
}

void TestLanguageFiles::missingTranslationLeavesTranslatorEmpty()
{
    QTranslator translator;
    // The fresh working directory holds no .qm, so loading fails.
    QVERIFY(!loadEnglishTranslation(translator));
    QVERIFY(translator.isEmpty());
    // The shared application translator must not have been filled as a side effect.
    QVERIFY(appTranslator().isEmpty());
    // Both calls return the same object, so every caller shares one translator.
    QCOMPARE(&appTranslator(), &appTranslator());
}

QTEST_MAIN(TestLanguageFiles)
#include "tst_languagefiles.moc"
