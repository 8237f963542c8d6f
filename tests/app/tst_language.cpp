/*
 * Checks the language switch on the main window, run in a fresh temporary working directory per
 * test so that translation and help files are only the ones each test puts there. The window
 * starts Italian, reported as 58, and English is reported as 31; the tests read menu titles, graph
 * axis titles and action check marks to see what was retranslated. The English text only appears
 * when the compiled translation file has been copied in beside the window. The help window shows
 * the page file of the current language, and the about box is checked against the text built for
 * the current year.
 */
#include "graph/graph.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "identity/apptranslator.h"
#include "language/abouttext.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

#include <qwt_plot.h>

#include <memory>

namespace {

// The bottom axis title of one graph, used to tell which graphs took the new language.
QString axisTitle(const Graph *graph)
{
    return graph->plot()->axisTitle(QwtPlot::xBottom).text();
}

// A failed open returns only from this helper; the failure is recorded, but the caller goes on.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void switchesBothWaysRetranslatingCurrentGraphOnly();
    void englishTwiceStaysEnglish();
    void italianWhileItalianStaysItalian();
    void missingTranslationLeavesItalianWithEnglishChecked();
    void helpShowsThePageOfTheLanguage_data();
    void helpShowsThePageOfTheLanguage();
    void helpWindowsAreNonModalAndAccumulate();
    void aboutShowsVersionYearsAndLibraries();

private:
    QAction *action(const char *name) const
    {
        return window->findChild<QAction *>(QString::fromLatin1(name));
    }
    QString toolsMenuTitle() const
    {
        // Without its mnemonic mark.
        return window->findChild<QMenu *>(QStringLiteral("menuGraph"))->title().remove('&');
    }
    // Copies the built translation into the working directory under the name the window loads, so
    // English text appears; tests that skip this call see the English choice without any English
    // text.
    void useTranslationFile() const
    {
        QVERIFY(QFile::copy(QStringLiteral(VORNA_QM_FILE), QStringLiteral("vornatr_en.qm")));
    }
    QList<QDialog *> helpWindows() const;

    // The settings are reset for each test, and the current directory is moved to a fresh
    // temporary directory, then moved back in cleanup.
    PrivateSettings settings;
    QString startDir;
    std::unique_ptr<QTemporaryDir> workDir;
    std::unique_ptr<MainWindow> window;
};

// The directory changes before the window is built, so every file the window reads or writes
// belongs to this test; the script answers Ok to each message box the startup raises.
void TestLanguage::init()
{
    settings.reset();
    // Italian to start with, whatever the locale of the machine.
    QSettings().setValue(QStringLiteral("language"), 58);
    startDir = QDir::currentPath();
    workDir = std::make_unique<QTemporaryDir>();
    QVERIFY(workDir->isValid());
    QVERIFY(QDir::setCurrent(workDir->path()));
    ModalScript startup;
    startup.answer(QMessageBox::Ok).repeat();
    window = std::make_unique<MainWindow>();
    QCOMPARE(window->language(), 58);
}

// The translator is removed after the window is gone, so the next test starts Italian; the old
// directory comes back before the temporary one is deleted.
void TestLanguage::cleanup()
{
    window.reset();
    QCoreApplication::removeTranslator(&appTranslator());
    QDir::setCurrent(startDir);
    workDir.reset();
}

void TestLanguage::switchesBothWaysRetranslatingCurrentGraphOnly()
{
    useTranslationFile();
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("graphTabs"));
    tabs->setCurrentIndex(tabs->count() - 1); // adds Imp 2 and makes it current
    QCOMPARE(window->graphs().size(), 2);
    Graph *other = window->graphs().at(0);
    Graph *current = window->graphs().at(1);
    QCOMPARE(window->currentIndex(), 1);
    // A title set by hand must come through the retranslation unchanged.
    window->setWindowTitle(QStringLiteral("Vorna 2.2 - /tmp/a.csv"));

    action("actionInglese")->trigger();
    QTRY_COMPARE(toolsMenuTitle(), QStringLiteral("Tools"));
    QCOMPARE(window->language(), 31);
    QVERIFY(action("actionInglese")->isChecked());
    QVERIFY(!action("actionItaliano")->isChecked());
    QCOMPARE(axisTitle(current), QStringLiteral("Time (mm:ss)"));
    // Only the current graph was retranslated; the other keeps its Italian title.
    QCOMPARE(axisTitle(other), QStringLiteral("Tempo (mm:ss)"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Vorna 2.2 - /tmp/a.csv"));
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("serialLabel"))
                ->text()
                .startsWith(QStringLiteral("Kestrion SN: ")));

    // With the first graph current, going back to Italian retranslates that graph alone, so the
    // second keeps its English title.
    tabs->setCurrentIndex(0);
    action("actionItaliano")->trigger();
    QTRY_COMPARE(toolsMenuTitle(), QStringLiteral("Strumenti"));
    QCOMPARE(window->language(), 58);
    QVERIFY(action("actionItaliano")->isChecked());
    QVERIFY(!action("actionInglese")->isChecked());
    QCOMPARE(axisTitle(other), QStringLiteral("Tempo (mm:ss)"));
    QCOMPARE(axisTitle(current), QStringLiteral("Time (mm:ss)"));
}

void TestLanguage::englishTwiceStaysEnglish()
{
    useTranslationFile();
    action("actionInglese")->trigger();
    action("actionInglese")->trigger();
    QTRY_COMPARE(toolsMenuTitle(), QStringLiteral("Tools"));
    QVERIFY(action("actionInglese")->isChecked());
    // Installed once: one removal brings Italian back.
    action("actionItaliano")->trigger();
    QTRY_COMPARE(toolsMenuTitle(), QStringLiteral("Strumenti"));
}

void TestLanguage::italianWhileItalianStaysItalian()
{
    action("actionItaliano")->trigger();
    // A second Italian choice changes nothing, so one round of events is enough before checking.
    QCoreApplication::processEvents();
    QCOMPARE(toolsMenuTitle(), QStringLiteral("Strumenti"));
    QVERIFY(action("actionItaliano")->isChecked());
    QVERIFY(!action("actionInglese")->isChecked());
    QCOMPARE(window->language(), 58);
}

void TestLanguage::missingTranslationLeavesItalianWithEnglishChecked()
{
    // No translation file was copied: English is checked and reported as 31, but the text stays
    // Italian.
    action("actionInglese")->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(toolsMenuTitle(), QStringLiteral("Strumenti"));
    QVERIFY(action("actionInglese")->isChecked());
    QVERIFY(!action("actionItaliano")->isChecked());
    QCOMPARE(window->language(), 31);
}

// Help windows are found among the main window's dialog children by their title.
QList<QDialog *> TestLanguage::helpWindows() const
{
    QList<QDialog *> found;
    for (QDialog *dialog : window->findChildren<QDialog *>()) {
        if (dialog->windowTitle() == QLatin1String("Vorna 2.2 - Help"))
            found << dialog;
    }
    return found;
}

void TestLanguage::helpShowsThePageOfTheLanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QByteArray>("italianPage");
    QTest::addColumn<QByteArray>("englishPage");
    QTest::addColumn<QString>("shown");

    const QByteArray it("<p>Guida</p>");
    const QByteArray en("<p>Help</p>");
    QTest::newRow("Italian") << false << it << en << "Guida";
    QTest::newRow("English") << true << it << en << "Help";
    // The 24 bytes include a zero byte; only the text before it is expected on screen.
    QTest::newRow("cut at the zero byte")
        << false << QByteArray("<p>Prima</p>\0<p>Dopo</p>", 24) << en << "Prima";
    // The single byte 0xe0 must come out as à, so the page is read as Latin-1.
    QTest::newRow("Latin-1") << false << QByteArray("<p>Qualit\xe0</p>") << en
                             << QString::fromUtf8("Qualità");
    // An empty English page means its file is never written, and the browser is expected to show
    // nothing.
    QTest::newRow("missing file") << true << it << QByteArray() << "";
}

void TestLanguage::helpShowsThePageOfTheLanguage()
{
    QFETCH(bool, english);
    QFETCH(QByteArray, italianPage);
    QFETCH(QByteArray, englishPage);
    QFETCH(QString, shown);
    writeFile(QStringLiteral("help_it.html"), italianPage);
    // The Italian page is always written; the English one only when a row gives its content.
    if (!englishPage.isEmpty())
        writeFile(QStringLiteral("help_en.html"), englishPage);
    action(english ? "actionInglese" : "actionItaliano")->trigger();

    action("actionIndex")->trigger();
    const QList<QDialog *> windows = helpWindows();
    // One trigger opens exactly one help window.
    QCOMPARE(windows.size(), 1);
    auto *browser = windows.first()->findChild<QTextBrowser *>();
    QVERIFY(browser);
    QCOMPARE(browser->toPlainText(), shown);
}

void TestLanguage::helpWindowsAreNonModalAndAccumulate()
{
    window->show();
    action("actionIndex")->trigger();
    // Each trigger opens its own window and leaves the earlier one open.
    action("actionIndex")->trigger();
    const QList<QDialog *> windows = helpWindows();
    QCOMPARE(windows.size(), 2);
    for (QDialog *help : windows) {
        QVERIFY(help->isVisible());
        QVERIFY(!help->isModal());
        QCOMPARE(help->parentWidget(), window.get());
        QCOMPARE(help->size(), QSize(800, 600));
        QVERIFY(help->windowFlags() & Qt::WindowMinMaxButtonsHint);
        QVERIFY(help->windowFlags() & Qt::WindowCloseButtonHint);
        // Centred on the available area; a platform may pull a window that
        // does not fit (as on the 800 x 600 test screen) into its corner.
        const QRect area = QApplication::primaryScreen()->availableGeometry();
        const QRect frame = help->frameGeometry();
        if (area.width() >= frame.width() && area.height() >= frame.height())
            QVERIFY((frame.center() - area.center()).manhattanLength() <= 2);
        else
            QCOMPARE(frame.topLeft(), area.topLeft());
    }
    // Non-modal help leaves no modal widget blocking the main window.
    QVERIFY(window->isActiveWindow() || QApplication::activeModalWidget() == nullptr);
}

void TestLanguage::aboutShowsVersionYearsAndLibraries()
{
    ModalScript about;
    // The expected title and text must match the about box exactly, with the current year built in
    // the same way.
    about.answer(QMessageBox::Ok, QStringLiteral("About Vorna 2.2"),
                 AboutText::build(QDate::currentDate().year()));
    action("actionAbout_Vorna")->trigger();
    VERIFY_SCRIPT(about);
    QCOMPARE(about.answeredCount(), 1);
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
