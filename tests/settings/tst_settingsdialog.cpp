/*
 * Drives the settings dialog through its access-code prompt and checks what each level grants,
 * shows and emits, along with the code hashing beneath the prompt. Each dialog test builds a
 * ModalScript, a list of steps run in order against the windows that SettingsDialog::show() opens:
 * typing a code, closing the prompt, answering a message box, then acting on the dialog itself.
 * After show() returns, the test checks show()'s result, finished() and unexpected(), and whatever
 * the steps recorded. Data-driven slots vary the codes, the buttons pressed and the port text
 * typed. init() clears QSettings before every slot, so a code stored by one test does not reach
 * the next.
 */
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "settings/accesscode.h"
#include "settings/accesscodeverifier.h"
#include "settings/settingsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// Marks an answer in an answers list as closing the prompt rather than typing a code. Each answer
// is compared with it in accessPrompt, so it must differ from any code a row types.
const QString kClose = QStringLiteral("<close>");

// Presses one of the dialog's standard buttons.
void press(SettingsDialog *dialog, QDialogButtonBox::StandardButton which)
{
    // Finds the box by object name and the button by role with no null check. Callers must press
    // only buttons that the box holds.
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which)->click();
}

// The factory codes again, with fewer PBKDF2 rounds: for tests about what
// comes after the prompt, so that they stay fast under the sanitizers.
void storeQuickCodes()
{
    // Each test that calls this does so before it builds its SettingsDialog.
    AccessCodeVerifier::storeCode(AccessCodeVerifier::StandardLevel,
                                  AccessCode::create(QStringLiteral("7150"), 100));
    AccessCodeVerifier::storeCode(AccessCodeVerifier::ServiceLevel,
                                  AccessCode::create(QStringLiteral("82905"), 100));
}

// Builds a step typed to SettingsDialog. Its lambda receives that dialog, so it can read widgets
// or press buttons before the script moves on.
ModalScript::Step onDialog(std::function<void(SettingsDialog *)> act)
{
    return ModalScript::onDialog<SettingsDialog>(std::move(act));
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a _data twin runs once per row, and QFETCH
// reads that row's columns.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void pbkdf2MatchesPublishedVectors_data();
    void pbkdf2MatchesPublishedVectors();
    void constantTimeEquals();
    void damagedStoredRecordFallsBackToDefault();
    void accessPrompt_data();
    void accessPrompt();
    void changedCodeReplacesTheOldOne();
    void buttonsEmitInOrder_data();
    void buttonsEmitInOrder();
    void rowsFollowTheLevel_data();
    void rowsFollowTheLevel();
    void timeoutShownLiveAndClamped();
    void retranslatesOnLanguageChange();
    void presentPortsListedAndRefreshed();
    void portFailureSaidUnderItsPort();
    void typedPortStoredInOneForm_data();
    void typedPortStoredInOneForm();

private:
    // Built with the test object, before any slot runs. initTestCase checks that its path() names
    // an existing directory.
    PrivateSettings store;
};

void TestSettingsDialog::initTestCase()
{
    QVERIFY(QFileInfo(store.path()).isDir());
}

void TestSettingsDialog::init()
{
    // Removes every stored key, including code records written by storeQuickCodes or storeCode, so
    // each test starts from the default codes.
    QSettings().clear();
}

void TestSettingsDialog::pbkdf2MatchesPublishedVectors_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("hex");
    // Each row gives the password, salt, rounds, output length and the expected key as lowercase
    // hex. The last row asks for 40 bytes, more than one 32-byte SHA-256 block, so blocks must be
    // joined and then cut to length.
    QTest::newRow("1 iteration") << QByteArray("password") << QByteArray("salt") << 1 << 32
                                 << QByteArray("120fb6cffcf8b32c43e7225256c4f837"
                                               "a86548c92ccc35480805987cb70be17b");
    QTest::newRow("4096 iterations") << QByteArray("password") << QByteArray("salt") << 4096 << 32
                                     << QByteArray("c5e478d59288c841aa530db6845c4c8d"
                                                   "962893a001ce4e11a4963873aa98134a");
    QTest::newRow("two blocks, long key")
        << QByteArray("passwordPASSWORDpassword")
        << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096 << 40
        << QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1"
                      "c635518c7dac47e9");
}

void TestSettingsDialog::pbkdf2MatchesPublishedVectors()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(int, length);
    QFETCH(QByteArray, hex);
    // The key is compared as hex so that a mismatch prints readably. toHex gives lowercase, as the
    // rows do.
    QCOMPARE(AccessCode::pbkdf2Sha256(password, salt, iterations, length).toHex(), hex);
}

void TestSettingsDialog::constantTimeEquals()
{
    // Covers equal input, a difference in the last byte, a difference in the first byte, and
    // unequal lengths. The last must be false even though one string is a prefix of the other.
    QVERIFY(AccessCode::constantTimeEquals("abcd", "abcd"));
    QVERIFY(!AccessCode::constantTimeEquals("abcd", "abce"));
    QVERIFY(!AccessCode::constantTimeEquals("abcd", "xbcd"));
    QVERIFY(!AccessCode::constantTimeEquals("abcd", "abc"));
}

// The standard record has a hash that is not hex, and the service record holds only a negative
// round count. The verifier must ignore both and still accept the default codes at their levels.
void TestSettingsDialog::damagedStoredRecordFallsBackToDefault()
{
    QSettings settings;
    settings.setValue(QStringLiteral("security/standard/salt"), QStringLiteral("00ff"));
    settings.setValue(QStringLiteral("security/standard/hash"), QStringLiteral("not hex"));
    settings.setValue(QStringLiteral("security/standard/iterations"), 1000);
    settings.setValue(QStringLiteral("security/service/iterations"), -5);
    settings.sync();
    const AccessCodeVerifier verifier;
    QCOMPARE(verifier.levelFor(QStringLiteral("7150")), AccessCodeVerifier::StandardLevel);
    QCOMPARE(verifier.levelFor(QStringLiteral("82905")), AccessCodeVerifier::ServiceLevel);
}

void TestSettingsDialog::accessPrompt_data()
{
    // level is accessLevel() after show(). The rows use 0 for standard, 1 for service, -1 after
    // three wrong codes and -2 when the prompt is closed. result is -1 only in the row that hits
    // the limit.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("attemptLabels");
    QTest::addColumn<bool>("violation");

    QTest::newRow("standard code")
        << QStringList{"7150"} << 0 << 0 << QStringList{"(Tentativo 1 di 3)"} << false;
    QTest::newRow("service code at attempt 2")
        << QStringList{"1234", "82905"} << 1 << 0
        << QStringList{"(Tentativo 1 di 3)", "(Tentativo 2 di 3)"} << false;
    QTest::newRow("trailing blank is wrong")
        << QStringList{"7150 ", kClose} << -2 << 0 << QStringList{"(Tentativo 1 di 3)"} << false;
    QTest::newRow("three wrong codes")
        << QStringList{"1", "7151", "829050"} << -1 << -1
        << QStringList{"(Tentativo 1 di 3)", "(Tentativo 2 di 3)", "(Tentativo 3 di 3)"} << true;
    // Closing before any code records no label, since only enterCode steps read the attempt
    // caption.
    QTest::newRow("prompt closed") << QStringList{kClose} << -2 << 0 << QStringList{} << false;
    QTest::newRow("closed after two wrong codes")
        << QStringList{"", "0000", kClose} << -2 << 0
        << QStringList{"(Tentativo 1 di 3)", "(Tentativo 2 di 3)"} << false;
}

// A granted level opens the dialog, which the script then cancels (result 0).
void TestSettingsDialog::accessPrompt()
{
    QFETCH(QStringList, answers);
    QFETCH(int, level);
    QFETCH(int, result);
    QFETCH(QStringList, attemptLabels);
    QFETCH(bool, violation);

    QStringList labels;
    QString title;
    QString text;
    bool dialogShown = false;
    QList<ModalScript::Step> steps;
    // One step per answer, in order. Each wrong code is followed by the next attempt, whose
    // caption is read again.
    for (const QString &answer : answers)
        steps << (answer == kClose ? ModalScript::closeWindow()
                                   : ModalScript::enterCode(answer, &labels));
    // After the third wrong code a message box must be answered. Its title and text are captured
    // for the checks below.
    if (violation)
        steps << ModalScript::answerMessageBox(&title, &text);
    // This step is added only when a level is granted. Otherwise the dialog never opens and the
    // step would never run.
    if (level >= 0)
        steps << onDialog([&](SettingsDialog *) { dialogShown = true; });
    ModalScript script(steps);

    QWidget owner;
    SettingsDialog dialog(&owner);
    // The level is -1 before show(), since no code has been accepted yet.
    QCOMPARE(dialog.accessLevel(), -1);
    QCOMPARE(dialog.show(), result);
    QCOMPARE(dialog.accessLevel(), level);
    QVERIFY(script.finished());
    QCOMPARE(script.unexpected(), QStringList());
    QCOMPARE(labels, attemptLabels);
    QCOMPARE(dialogShown, level >= 0);
    if (violation) {
        QCOMPARE(title, QStringLiteral("Sicurezza violata"));
        QCOMPARE(text, QString::fromUtf8("E' stato superato il limite massimo di tentativi di "
                                         "inserimento della password.\nPer motivi di "
                                         "sicurezza, l'applicazione verrà chiusa."));
    }
}

void TestSettingsDialog::changedCodeReplacesTheOldOne()
{
    // Replaces the standard record with 4321 at 1000 rounds. The default 7150 is then refused as
    // attempt 1 and 4321 is granted at attempt 2, which gives two labels and level 0.
    AccessCodeVerifier::storeCode(AccessCodeVerifier::StandardLevel,
                                  AccessCode::create(QStringLiteral("4321"), 1000));
    QStringList labels;
    ModalScript script({ModalScript::enterCode("7150", &labels),
                        ModalScript::enterCode("4321", &labels),
                        onDialog([](SettingsDialog *) {})});
    SettingsDialog dialog;
    QCOMPARE(dialog.show(), 0);
    QCOMPARE(dialog.accessLevel(), 0);
    QCOMPARE(labels.size(), 2);
    QVERIFY(script.finished());

    // The service code is untouched; removing the new code restores the default.
    const AccessCodeVerifier changed;
    QCOMPARE(changed.levelFor(QStringLiteral("82905")), AccessCodeVerifier::ServiceLevel);
    // With the stored record removed, the verifier falls back to the default standard code. 4321
    // then gives NoLevel and 7150 is standard again.
    AccessCodeVerifier::removeCode(AccessCodeVerifier::StandardLevel);
    const AccessCodeVerifier restored;
    QCOMPARE(restored.levelFor(QStringLiteral("4321")), AccessCodeVerifier::NoLevel);
    QCOMPARE(restored.levelFor(QStringLiteral("7150")), AccessCodeVerifier::StandardLevel);
}

void TestSettingsDialog::buttonsEmitInOrder_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("emitted");

    // Buttons are pressed in list order. From the rows, Apply emits the values and leaves the
    // dialog open, OK emits them and returns 1, and Cancel emits nothing and returns 0.
    const QList<int> apply{QDialogButtonBox::Apply, QDialogButtonBox::Cancel};
    const QList<int> ok{QDialogButtonBox::Ok};
    const QList<int> cancel{QDialogButtonBox::Cancel};
    const QStringList standard{"com=3", "licence=Studio Rossi"};
    // Service access emits gain and serial number first, then the same pair as standard access.
    const QStringList service = QStringList{"gain=1.25", "SN=12345"} + standard;

    QTest::newRow("standard Apply, Cancel") << "7150" << apply << 0 << standard;
    QTest::newRow("standard OK") << "7150" << ok << 1 << standard;
    QTest::newRow("standard Cancel") << "7150" << cancel << 0 << QStringList();
    QTest::newRow("service Apply, Cancel") << "82905" << apply << 0 << service;
    QTest::newRow("service OK") << "82905" << ok << 1 << service;
    QTest::newRow("service Cancel") << "82905" << cancel << 0 << QStringList();
    // Each of the three presses emits the full service set, so the values go out three times
    // although nothing changed between presses.
    QTest::newRow("service Apply twice, OK")
        << "82905"
        << QList<int>{QDialogButtonBox::Apply, QDialogButtonBox::Apply, QDialogButtonBox::Ok} << 1
        << service + service + service;
}

void TestSettingsDialog::buttonsEmitInOrder()
{
    QFETCH(QString, code);
    QFETCH(QList<int>, buttons);
    QFETCH(int, result);
    QFETCH(QStringList, emitted);
    storeQuickCodes();

    QStringList visibleAfter;
    ModalScript script({ModalScript::enterCode(code), onDialog([&](SettingsDialog *dialog) {
                            for (int button : buttons) {
                                press(dialog, QDialogButtonBox::StandardButton(button));
                                // Records visibility after each press. Every press but the last
                                // must leave the dialog open.
                                visibleAfter << (dialog->isVisible() ? "open" : "closed");
                            }
                        })});
    SettingsDialog dialog;
    // These values, set before show(), are what the buttons emit. QString::number prints the gain
    // 1.25 as "1.25".
    dialog.setCom(QStringLiteral("3"));
    dialog.setLicence(QStringLiteral("Studio Rossi"));
    dialog.setGain(1.25);
    dialog.setSerialNumber(QStringLiteral("12345"));
    QStringList received;
    connect(&dialog, &SettingsDialog::comChanged,
            [&](const QString &v) { received << "com=" + v; });
    connect(&dialog, &SettingsDialog::licenceChanged,
            [&](const QString &v) { received << "licence=" + v; });
    connect(&dialog, &SettingsDialog::gainChanged,
            [&](double v) { received << "gain=" + QString::number(v); });
    connect(&dialog, &SettingsDialog::SNChanged, [&](const QString &v) { received << "SN=" + v; });

    QCOMPARE(dialog.show(), result);
    QVERIFY(script.finished());
    QCOMPARE(received, emitted);
    // Only OK and Cancel close the dialog.
    QCOMPARE(visibleAfter.last(), QStringLiteral("closed"));
    QCOMPARE(visibleAfter.count(QStringLiteral("open")), buttons.size() - 1);
}

void TestSettingsDialog::rowsFollowTheLevel_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("shown");
    QTest::newRow("standard hides the meter rows") << "7150" << false;
    QTest::newRow("service shows them") << "82905" << true;
}

void TestSettingsDialog::rowsFollowTheLevel()
{
    QFETCH(QString, code);
    QFETCH(bool, shown);
    storeQuickCodes();
    // The gain, timeout and serial widgets, which are expected visible only at service level. The
    // list order is the order compared below.
    const QStringList meterRows{"gainLabel",      "gainSpinBox", "timeoutLabel",
                                "timeoutSpinBox", "serialLabel", "serialLineEdit"};
    QStringList visible;
    QStringList alwaysVisible;
    ModalScript script({ModalScript::enterCode(code), onDialog([&](SettingsDialog *dialog) {
                            for (const QString &name : meterRows) {
                                if (dialog->findChild<QWidget *>(name)->isVisible())
                                    visible << name;
                            }
                            // The port and licence fields must be visible at both levels.
                            for (const char *name : {"comportLineEdit", "licenceLineEdit"}) {
                                if (dialog->findChild<QWidget *>(name)->isVisible())
                                    alwaysVisible << name;
                            }
                        })});
    SettingsDialog dialog;
    dialog.show();
    QVERIFY(script.finished());
    QCOMPARE(visible, shown ? meterRows : QStringList());
    QCOMPARE(alwaysVisible.size(), 2);
}

void TestSettingsDialog::timeoutShownLiveAndClamped()
{
    // Runs without show(). From the values checked, updateTimeout writes straight to the spin box
    // and clamps the value: 5000 shows as 1000 and -3 as 0.
    SettingsDialog dialog;
    auto *timeout = dialog.findChild<QSpinBox *>(QStringLiteral("timeoutSpinBox"));
    dialog.updateTimeout(250);
    QCOMPARE(timeout->value(), 250);
    dialog.updateTimeout(5000);
    QCOMPARE(timeout->value(), 1000);
    dialog.updateTimeout(-3);
    QCOMPARE(timeout->value(), 0);
}

void TestSettingsDialog::retranslatesOnLanguageChange()
{
    SettingsDialog dialog;
    // The port label's object name is plain "label".
    auto *portLabel = dialog.findChild<QLabel *>(QStringLiteral("label"));
    QCOMPARE(portLabel->text(), QStringLiteral("Porta seriale"));

    QTranslator english;
    // The translation file must load, or the test stops here.
    QVERIFY(english.load(QStringLiteral(VORNA_QM_FILE)));
    QCoreApplication::installTranslator(&english);
    // QTRY_COMPARE keeps processing events until the text changes, because the language change may
    // reach the dialog as a posted event.
    QTRY_COMPARE(portLabel->text(), QStringLiteral("Serial port"));
    // The English title capitalises Settings, while the untranslated one does not.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vorna Settings"));

    QCoreApplication::removeTranslator(&english);
    // Removing the translator brings back the untranslated Italian text.
    QTRY_COMPARE(portLabel->text(), QStringLiteral("Porta seriale"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vorna settings"));
}

// Why the meter's port did not open is said under the field while the field
// names that port, and goes when the port opens.
void TestSettingsDialog::portFailureSaidUnderItsPort()
{
    SettingsDialog dialog;
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("comportLineEdit"));
    auto *why = dialog.findChild<QLabel *>(QStringLiteral("portFailureLabel"));
    QVERIFY(why->isHidden());
    dialog.setCom(QStringLiteral("/dev/ttyUSB0"));
    // The failure names the port it happened on, and it is shown only while the field's text names
    // that port.
    dialog.setPortFailure(QStringLiteral("/dev/ttyUSB0"), PortFailure::InUse);
    QVERIFY(!why->isHidden());
    QCOMPARE(why->text(),
             QStringLiteral("La porta /dev/ttyUSB0 è occupata da un altro programma: chiuderlo."));

    // Typing another port hides the reason at once, with no need to call setPortFailure again.
    field->setText(QStringLiteral("/dev/ttyUSB1"));
    QVERIFY(why->isHidden());
    // Surrounding blanks are ignored when the field is matched to the failed port, so the reason
    // shows again.
    field->setText(QStringLiteral(" /dev/ttyUSB0 "));
    QVERIFY(!why->isHidden());

    QTranslator english;
    QVERIFY(english.load(QStringLiteral(VORNA_QM_FILE)));
    QCoreApplication::installTranslator(&english);
    // The reason is retranslated too, with the port name still filled in.
    QTRY_COMPARE(why->text(),
                 QStringLiteral("Port /dev/ttyUSB0 is in use by another program: close it."));
    QCoreApplication::removeTranslator(&english);

    // PortFailure::None clears the reason and hides the label.
    dialog.setPortFailure(QStringLiteral("/dev/ttyUSB0"), PortFailure::None);
    QVERIFY(why->isHidden());
}

// Expands to main(), which builds the application and runs every slot. The methods defined after
// it are still slots because the class declares them.
QTEST_MAIN(TestSettingsDialog)
// The ports present fill the list with their descriptions; one plugged
// while the dialog is open appears without reopening it; a pick goes into
// the port field and from there, in its stored form, out of the dialog.
void TestSettingsDialog::presentPortsListedAndRefreshed()
{
    storeQuickCodes();
    // The lister below captures ports by reference, so appending to it inside the dialog step
    // plugs a port while the dialog is open.
    QList<PresentPort> ports{{QStringLiteral("3"), QStringLiteral("Communications Port")},
                             {QStringLiteral("5"), QStringLiteral("USB Serial Port")}};
    QStringList listed;
    QStringList afterPlug;
    QString field;
    ModalScript script(
        {ModalScript::enterCode(QStringLiteral("7150")), onDialog([&](SettingsDialog *dialog) {
             // The list holds one entry ahead of the ports (three items for two ports), so the
             // present ports start at index 1.
             auto *box = dialog->findChild<QComboBox *>("presentPortsComboBox");
             for (int i = 0; i < box->count(); ++i)
                 listed << box->itemText(i);
             // A port with no description is listed by its shown name alone. Nothing here asks for
             // a refresh, so the dialog must re-read the lister by itself; the wait allows up to
             // 20 s for the fourth item.
             ports.append({QStringLiteral("12"), QString()});
             QTRY_COMPARE_WITH_TIMEOUT(box->count(), 4, 20000);
             for (int i = 0; i < box->count(); ++i)
                 afterPlug << box->itemText(i);
             // QComboBox emits activated only on a user pick, not on setCurrentIndex, so the
             // signal is emitted by hand. Index 2 is port "5".
             box->setCurrentIndex(2);
             emit box->activated(2);
             field = dialog->findChild<QLineEdit *>("comportLineEdit")->text();
             // OK emits comChanged with the stored form "5", even though the field holds the shown
             // name.
             press(dialog, QDialogButtonBox::Ok);
         })});
    SettingsDialog dialog;
    dialog.setPortLister([&] { return ports; });
    dialog.setCom(QStringLiteral("3"));
    QString emitted;
    connect(&dialog, &SettingsDialog::comChanged, [&](const QString &com) { emitted = com; });
    dialog.show();
    QVERIFY(script.finished());
    QCOMPARE(script.unexpected(), QStringList());

    // The expected texts are built with the same shownName, so the checks hold whatever form that
    // name takes. A description follows after " — ".
    const QString com3 = PortCatalog::shownName(QStringLiteral("3"));
    const QString com5 = PortCatalog::shownName(QStringLiteral("5"));
    const QString com12 = PortCatalog::shownName(QStringLiteral("12"));
    QCOMPARE(listed.size(), 3);
    QVERIFY2(listed.at(1) == com3 + QStringLiteral(" — Communications Port"),
             qPrintable(listed.join(QLatin1Char('|'))));
    QCOMPARE(listed.at(2), com5 + QStringLiteral(" — USB Serial Port"));
    QCOMPARE(afterPlug.last(), com12);
    QCOMPARE(field, com5);
    QCOMPARE(emitted, QStringLiteral("5"));
}

void TestSettingsDialog::typedPortStoredInOneForm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Device Manager's name") << "COM5"
                                           << "5";
    QTest::newRow("lower case") << "com5"
                                << "5";
    QTest::newRow("number") << "5"
                            << "5";
    QTest::newRow("device namespace") << "\\\\.\\COM12"
                                      << "12";
    QTest::newRow("Linux device") << "/dev/ttyUSB0"
                                  << "/dev/ttyUSB0";
}

void TestSettingsDialog::typedPortStoredInOneForm()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    storeQuickCodes();
    ModalScript script(
        {ModalScript::enterCode(QStringLiteral("7150")), onDialog([&](SettingsDialog *dialog) {
             dialog->findChild<QLineEdit *>("comportLineEdit")->setText(typed);
             press(dialog, QDialogButtonBox::Ok);
         })});
    SettingsDialog dialog;
    // The lister returns no ports, so the emitted value can come only from the typed text.
    dialog.setPortLister([] { return QList<PresentPort>(); });
    QString emitted;
    connect(&dialog, &SettingsDialog::comChanged, [&](const QString &com) { emitted = com; });
    dialog.show();
    QVERIFY(script.finished());
    QCOMPARE(emitted, stored);
}

#include "tst_settingsdialog.moc"
