// Qt's own texts follow the interface language: in Italian a question box
// reads "Sì"/"No" and Qt's file dialog is Italian; in English both are
// English; switching the language at run time switches them too.
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "language/toolkittranslator.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

struct QtTexts
{
    QString yes;
    QString no;
    QString lookIn;
    QString fileName;
};

// These are Qt's own catalogue texts, with their & mnemonics. Only "Yes" and the two labels differ
// between languages, because "&No" reads the same in both.
const QtTexts kItalian{QStringLiteral("&Sì"), QStringLiteral("&No"), QStringLiteral("Cerca in:"),
                       QStringLiteral("&Nome del file:")};
const QtTexts kEnglish{QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Look in:"),
                       QStringLiteral("File &name:")};

// What a question box and Qt's own file dialog show now.
QtTexts shownTexts(QWidget *parent)
{
    // The box and the dialog are built anew on each call, so they pick up whatever translators are
    // installed at that moment. With a null parent, this shows the application-wide state after
    // any window has gone.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vorna"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    QFileDialog dialog(parent);
    // Only Qt's widget dialog has the named QLabel children. A native dialog would return nothing
    // to compare.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto label = [&dialog](const char *name) {
        auto *found = dialog.findChild<QLabel *>(QLatin1String(name));
        // A label that is not found gives an empty string, so the comparison fails instead of
        // dereferencing null.
        return found ? found->text() : QString();
    };
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
            label("lookInLabel"), label("fileNameLabel")};
}

} // namespace

class TestToolkitTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void followTheStoredLanguage_data();
    void followTheStoredLanguage();
    void followTheLanguageMenu();
    void missingTranslationKeepsEnglish();
    void questionBoxScreenshot();

private:
    std::unique_ptr<MainWindow> openWindow(int language);
    void compareTexts(const QtTexts &shown, const QtTexts &expected);

    PrivateSettings settings;
};

void TestToolkitTexts::initTestCase()
{
    ToolkitTranslator probe;
    // Skipping in initTestCase skips every test in the class, because none of them can pass
    // without Qt's Italian catalogue.
    if (!probe.useItalian())
        QSKIP("Qt's Italian translation (qttranslations5-l10n) is not installed");
}

std::unique_ptr<MainWindow> TestToolkitTexts::openWindow(int language)
{
    // Stored settings are cleared first, so the language written next is the only value that
    // differs between tests.
    settings.reset();
    QSettings().setValue(QStringLiteral("language"), language);
    // The window is created after the value is stored, so it starts in that language.
    return std::make_unique<MainWindow>();
}

void TestToolkitTexts::compareTexts(const QtTexts &shown, const QtTexts &expected)
{
    QCOMPARE(shown.yes, expected.yes);
    QCOMPARE(shown.no, expected.no);
    QCOMPARE(shown.lookIn, expected.lookIn);
    QCOMPARE(shown.fileName, expected.fileName);
}

void TestToolkitTexts::followTheStoredLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("italian");
    QTest::newRow("Italian") << int(QLocale::Italian) << true;
    QTest::newRow("English") << int(QLocale::English) << false;
    // German is stored but has no catalogue here, so the toolkit texts must fall back to English.
    QTest::newRow("German, shown in English") << int(QLocale::German) << false;
}

void TestToolkitTexts::followTheStoredLanguage()
{
    QFETCH(int, language);
    QFETCH(bool, italian);
    auto w = openWindow(language);
    compareTexts(shownTexts(w.get()), italian ? kItalian : kEnglish);
    w.reset();
    // Gone with the window: nothing of it stays installed.
    compareTexts(shownTexts(nullptr), kEnglish);
}

void TestToolkitTexts::followTheLanguageMenu()
{
    auto w = openWindow(QLocale::Italian);
    compareTexts(shownTexts(w.get()), kItalian);
    // The actions are found by object name. A renamed action makes findChild return null, and
    // trigger would then crash.
    w->findChild<QAction *>(QStringLiteral("actionInglese"))->trigger();
    compareTexts(shownTexts(w.get()), kEnglish);
    w->findChild<QAction *>(QStringLiteral("actionItaliano"))->trigger();
    compareTexts(shownTexts(w.get()), kItalian);
    // Chosen twice, installed once: English removes it all.
    w->findChild<QAction *>(QStringLiteral("actionItaliano"))->trigger();
    w->findChild<QAction *>(QStringLiteral("actionInglese"))->trigger();
    compareTexts(shownTexts(w.get()), kEnglish);
}

void TestToolkitTexts::missingTranslationKeepsEnglish()
{
    QTemporaryDir empty;
    // The only search folder given is empty, so no Qt catalogue can be found there.
    ToolkitTranslator translator({empty.path()});
    QVERIFY(!translator.useItalian());
    QVERIFY(!translator.isInstalled());
    compareTexts(shownTexts(nullptr), kEnglish);
}

// For a person to look at: the stop question as the surgeon sees it.
void TestToolkitTexts::questionBoxScreenshot()
{
    auto w = openWindow(QLocale::Italian);
    // MainWindow::tr looks up these texts in the MainWindow context of the program's own
    // translation.
    QMessageBox box(QMessageBox::Question, MainWindow::tr("Richiesta di stop"),
                    MainWindow::tr("Acquisizione sospesa.\nVuoi veramente fermare l'acquisizione?"),
                    QMessageBox::Yes | QMessageBox::No, w.get());
    box.show();
    // The test waits until the box is exposed, so grab captures a painted window rather than a
    // blank one.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QString path =
        QDir(QStringLiteral(VORNA_SHOTS)).filePath(QStringLiteral("question-it.png"));
    // The folder is created first, because saving into a missing folder fails.
    QDir().mkpath(QStringLiteral(VORNA_SHOTS));
    QVERIFY(box.grab().save(path));
    std::printf("screenshot: %s\n", qPrintable(path));
}

QTEST_MAIN(TestToolkitTexts)
#include "tst_toolkittexts.moc"
