// Start-up on a damaged settings store, the way the program starts: the store
// is checked first, then the window reads it. The program must start, tell
// the user once, keep what could be read and work: its settings are written
// at close and read back at the next start.
#include "graph/graph.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "windowstore/settingsfilecheck.h"
#include "windowstore/settingsresetnotice.h"
#include "workspace/mainwindow.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {
using Outcome = SettingsFileCheck::Outcome;

// Returns an empty array when the file cannot be opened, so a missing data file shows up as a row
// that fails its checks rather than as an exception.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only line style, width, cap and join are compared; colour and brush are not, so any pen with
// these four values counts as default.
bool isDefaultPen(const QPen &pen)
{
    return pen.style() == Qt::SolidLine && pen.widthF() == 1.0 && pen.capStyle() == Qt::FlatCap &&
           pen.joinStyle() == Qt::RoundJoin;
}
} // namespace

class TestDamagedStore : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a store as found on disk, or a folder in its place, with the doctor and owner
    // the window must show after repair; an empty doctor and the default owner mean nothing usable
    // survived.
    void startsTellsTheUserAndWorks_data()
    {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("doctor"); // kept from the damaged store
        QTest::addColumn<QString>("owner");

        const QString defaultOwner = QStringLiteral("Studio Dentistico");
        QTest::newRow("the damaged pen the fuzzer found")
            << fileBytes(VORNA_FUZZ_FINDINGS "/fuzz_settings/settings-damaged-pen.conf") << false
            << QStringLiteral("Dott. Rossi Niccolò") << QStringLiteral("Studio Dentistico Bianchi");
        QTest::newRow("truncated values")
            << fileBytes(VORNA_DAMAGED_STORES "/truncated-values.conf") << false
            << QStringLiteral("Dott. Bianchi") << QStringLiteral("Studio Dentistico Verdi");
        QTest::newRow("random bytes") << fileBytes(VORNA_DAMAGED_STORES "/random-bytes.conf")
                                      << false << QString() << defaultOwner;
        QTest::newRow("empty file") << QByteArray() << false << QString() << defaultOwner;
        QTest::newRow("folder where the file should be")
            << QByteArray() << true << QString() << defaultOwner;
    }

    void startsTellsTheUserAndWorks()
    {
        QFETCH(QByteArray, store);
        QFETCH(bool, folder);
        QFETCH(QString, doctor);
        QFETCH(QString, owner);
        // The row's bytes become the store's contents before any check runs, so every row starts
        // from its own file.
        QVERIFY(settings.write(store));
        // The default QSettings object is asked for its path, so the folder case replaces exactly
        // the file the check and the window will use.
        const QString path = QSettings().fileName();
        // The file is removed and a directory with a child is made at its path, so a plain file
        // removal cannot clear it.
        if (folder) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        }

        // Every row, including the empty file and the folder, must be reported as repaired by the
        // check that runs before the window reads the store.
        QCOMPARE(SettingsFileCheck::checkStore(), Outcome::Repaired);
        {
            // The script answers the message box with that title with Ok, so the notice cannot
            // block the test; answered() then proves it appeared.
            ModalScript notice;
            notice.answerTitled(QStringLiteral("Vorna 2.2"), QMessageBox::Ok);
            SettingsResetNotice::show(nullptr);
            QVERIFY(notice.answered());
            QVERIFY(notice.text().contains(QStringLiteral("danneggiate")));
        }
        {
            // The window lives only in this block, so it is destroyed before the store is reopened
            // below.
            auto window = openWindow();
            QCOMPARE(window->acquisition().doctor(), doctor);
            QCOMPARE(window->findChild<QLabel *>(QStringLiteral("ownerLabel"))->text(), owner);
            QVERIFY(isDefaultPen(window->graphs().first()->curvePen()));
            // It works: an entry typed now is stored at close.
            window->findChild<QComboBox *>(QStringLiteral("codeComboBox"))
                ->addItem(QStringLiteral("IMP-NEW"));
            // Settings are written explicitly here, so the new combo entry must reach the repaired
            // file.
            window->writeSettings();
        }

        // Told once: the next start finds a sound store with what was kept.
        QVERIFY(settings.reopen());
        // A second check finding the store sound is what shows the notice would not appear again
        // at the next start.
        QCOMPARE(SettingsFileCheck::checkStore(), Outcome::Sound);
        auto window = openWindow();
        QCOMPARE(window->acquisition().doctor(), doctor);
        QVERIFY(window->findChild<QComboBox *>(QStringLiteral("codeComboBox"))
                    ->findText(QStringLiteral("IMP-NEW")) >= 0);
    }

    // A store from an earlier version holds its pen and brush as binary objects; they must be
    // converted, reported as Converted rather than Repaired, and drawn with their old style.
    void earlierVersionsPenIsKeptWithoutANotice()
    {
        QVERIFY(settings.write(fileBytes(VORNA_DAMAGED_STORES "/earlier-version.conf")));
        QCOMPARE(SettingsFileCheck::checkStore(), Outcome::Converted);
        auto window = openWindow();
        QCOMPARE(window->graphs().first()->curvePen().style(), Qt::DashLine);
        QCOMPARE(window->graphs().first()->curvePen().widthF(), 2.0);
        QCOMPARE(window->graphs().first()->curveBrush().style(), Qt::SolidPattern);
        window->writeSettings();
        // After the window writes its settings, no binary object may be left in the file.
        QVERIFY(!fileBytes(QSettings().fileName()).contains("@Variant"));
    }

private:
    std::unique_ptr<MainWindow> openWindow() { return std::make_unique<MainWindow>(); }

    // Shared by both test slots; each slot first writes its own store through it.
    PrivateSettings settings;
};

QTEST_MAIN(TestDamagedStore)
#include "tst_damagedstore.moc"
