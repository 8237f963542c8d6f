// The archive rows of the settings dialog: the stored choice shown, the
// fields stored back, and never a password.
#include "archive/archivesettings.h"
#include "archivewindow/archivesettingswidget.h"
#include "helpers/privatesettings.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QtTest>

// Each test starts from empty settings, because PrivateSettings is reset in init().
class TestArchiveSettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { settings.reset(); }
    void embeddedByDefault();
    void serverChosenAndStored();
    void incompleteServerFallsBack();

private:
    PrivateSettings settings;
};

void TestArchiveSettings::embeddedByDefault()
{
    const ArchiveLocation location = ArchiveSettings::location();
    // With nothing stored, the location is the embedded SQLite archive at the default path.
    QCOMPARE(location.kind(), ArchiveLocation::Kind::SQLite);
    QCOMPARE(location.path(), ArchiveSettings::defaultSqlitePath());
    QVERIFY(location.path().endsWith("/archive.sqlite"));
    ArchiveSettingsWidget widget;
    // Index 0 is the embedded choice; the server fields stay disabled while it is selected.
    QCOMPARE(widget.findChild<QComboBox *>("kindComboBox")->currentIndex(), 0);
    QVERIFY(!widget.findChild<QLineEdit *>("hostLineEdit")->isEnabled());
}

void TestArchiveSettings::serverChosenAndStored()
{
    ArchiveSettingsWidget widget;
    widget.findChild<QComboBox *>("kindComboBox")->setCurrentIndex(1);
    QVERIFY(widget.findChild<QLineEdit *>("hostLineEdit")->isEnabled());
    // The spaces around the host are typed on purpose: both the stored URL and the field read back
    // must be trimmed.
    QTest::keyClicks(widget.findChild<QLineEdit *>("hostLineEdit"), " db.clinica.local ");
    widget.findChild<QSpinBox *>("portSpinBox")->setValue(5433);
    QTest::keyClicks(widget.findChild<QLineEdit *>("databaseLineEdit"), "vorna");
    QTest::keyClicks(widget.findChild<QLineEdit *>("userLineEdit"), "sala2");
    // The fields reach ArchiveSettings through apply().
    widget.apply();

    QCOMPARE(ArchiveSettings::location().toUrl(),
             QStringLiteral("postgresql://sala2@db.clinica.local:5433/vorna"));
    // A new widget reads the stored location back, showing the choice persists beyond the first
    // widget.
    ArchiveSettingsWidget again;
    QCOMPARE(again.findChild<QComboBox *>("kindComboBox")->currentIndex(), 1);
    QCOMPARE(again.findChild<QLineEdit *>("hostLineEdit")->text(), "db.clinica.local");
    QCOMPARE(again.findChild<QSpinBox *>("portSpinBox")->value(), 5433);

    // Back to this computer: the embedded archive again.
    again.findChild<QComboBox *>("kindComboBox")->setCurrentIndex(0);
    again.apply();
    QCOMPARE(ArchiveSettings::location().kind(), ArchiveLocation::Kind::SQLite);

    QSettings store;
    // sync() flushes pending writes, so the file read below holds everything apply() stored.
    store.sync();
    QFile file(store.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is lower-cased first, so "password" in any case, as a key or as a value,
    // fails the check.
    QVERIFY(!file.readAll().toLower().contains("password"));
}

void TestArchiveSettings::incompleteServerFallsBack()
{
    // An empty host makes the server location incomplete; reading it back gives the embedded
    // SQLite archive instead.
    ArchiveSettings::setLocation(ArchiveLocation::postgres("", 5432, "vorna", "x"));
    QCOMPARE(ArchiveSettings::location().kind(), ArchiveLocation::Kind::SQLite);
}

QTEST_MAIN(TestArchiveSettings)
#include "tst_archive_settings.moc"
