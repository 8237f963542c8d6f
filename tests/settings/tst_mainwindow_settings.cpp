/*
 * Drives the main window's settings command with scripted answers to each modal window it opens:
 * the access-code prompt, the settings dialog, and the message and file boxes of a forced close.
 * Each test starts from a window whose device holds port 7, gain 1.5 and serial 12345, with a
 * known owner label and two low-cost access codes stored. openSettings builds the script before
 * triggering the action, so the script's timer answers windows while they run. After the action
 * returns, every step must have been used and no window may have been left unanswered. The checks
 * then read the device, the labels and the window's visibility to see what the dialog changed.
 */
#include "device/portcatalog.h"
#include "graph/graph.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "settings/accesscode.h"
#include "settings/accesscodeverifier.h"
#include "settings/settingsdialog.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Fixes the dialog type of the script's onDialog step to SettingsDialog, so the tests' lambdas
// receive the settings dialog itself.
ModalScript::Step onDialog(std::function<void(SettingsDialog *)> act)
{
    return ModalScript::onDialog<SettingsDialog>(std::move(act));
}

// Looks a child up by object name; the result is null when no child of that name and type exists,
// and the callers use it without checking.
template <typename T> T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// Builds the expected list for a check made once per answer: repeated(2, t) gives {t, t}, and a
// count of 0 gives an empty list.
QStringList repeated(int count, const QString &text)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text;
    return list;
}

// Clicks a standard button of the dialog's "buttonBox", which must exist and hold that button.
void press(SettingsDialog *dialog, QDialogButtonBox::StandardButton which)
{
    child<QDialogButtonBox>(dialog, "buttonBox")->button(which)->click();
}

} // namespace

class TestMainWindowSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialogFilledFromWindowAndDevice();
    void serviceOkReachesDeviceAndLabels();
    void standardApplyLeavesGainAndSerial();
    void timeoutShownLiveWhileOpen();
    void cancelledPromptChangesNothing();
    void threeWrongCodesCloseTheWindow_data();
    void threeWrongCodesCloseTheWindow();

private:
    void openSettings(QList<ModalScript::Step> steps);
    QLabel *ownerLabel() const { return child<QLabel>(window.get(), "ownerLabel"); }
    QLabel *serialLabel() const { return child<QLabel>(window.get(), "serialLabel"); }

    PrivateSettings settings;
    std::unique_ptr<MainWindow> window;
};

void TestMainWindowSettings::init()
{
    settings.reset();
    // The factory codes with fewer PBKDF2 rounds, so that the tests stay fast
    // under the sanitizers (the factory records are tested with the dialog).
    AccessCodeVerifier::storeCode(AccessCodeVerifier::StandardLevel,
                                  AccessCode::create(QStringLiteral("7150"), 100));
    // The service code is the one the tests use to reach gain and serial; the standard code only
    // changes the port.
    AccessCodeVerifier::storeCode(AccessCodeVerifier::ServiceLevel,
                                  AccessCode::create(QStringLiteral("82905"), 100));
    // Answers every message box raised while the window is built or shown with Ok; the script
    // stays alive until init returns.
    ModalScript startup;
    startup.answer(QMessageBox::Ok).repeat();
    window = std::make_unique<MainWindow>();
    // The values the dialog is expected to show and that later tests expect to stay or change.
    window->device().setCom(QStringLiteral("7"));
    window->device().setGain(1.5);
    window->device().setSN(QStringLiteral("12345"));
    window->showSerial(QStringLiteral("12345"));
    ownerLabel()->setText(QStringLiteral("Studio Bianchi"));
    // The window is shown so that isVisible can later tell whether the forced close happened.
    window->show();
}

void TestMainWindowSettings::cleanup()
{
    window.reset();
}

void TestMainWindowSettings::openSettings(QList<ModalScript::Step> steps)
{
    // The script must exist before trigger, because trigger only returns once the modal windows
    // have closed.
    ModalScript script(steps);
    child<QAction>(window.get(), "actionSettings")->trigger();
    // Every scripted step was used, and no window came beyond the script.
    QVERIFY(script.finished());
    QCOMPARE(script.unexpected(), QStringList());
}

void TestMainWindowSettings::dialogFilledFromWindowAndDevice()
{
    QCOMPARE(serialLabel()->text(), QStringLiteral("Kestrion SN: 12345"));
    QStringList fields;
    openSettings(
        {ModalScript::enterCode(QStringLiteral("82905")), onDialog([&](SettingsDialog *dialog) {
             fields << child<QLineEdit>(dialog, "comportLineEdit")->text()
                    << child<QLineEdit>(dialog, "licenceLineEdit")->text()
                    << QString::number(child<QDoubleSpinBox>(dialog, "gainSpinBox")->value())
                    << child<QLineEdit>(dialog, "serialLineEdit")->text();
         })});
    // The port field shows PortCatalog's display name of "7" rather than the raw value, the
    // licence field carries the owner label's text, and QString::number prints the gain as "1.5".
    QCOMPARE(fields, (QStringList{PortCatalog::shownName(QStringLiteral("7")), "Studio Bianchi",
                                  "1.5", "12345"}));
}

void TestMainWindowSettings::serviceOkReachesDeviceAndLabels()
{
    openSettings(
        {ModalScript::enterCode(QStringLiteral("82905")), onDialog([](SettingsDialog *dialog) {
             child<QLineEdit>(dialog, "comportLineEdit")->setText(QStringLiteral("4"));
             child<QLineEdit>(dialog, "licenceLineEdit")->setText(QStringLiteral("Studio Verdi"));
             // 2.125 is expected back unchanged, so the spin box must keep at least three
             // decimals.
             child<QDoubleSpinBox>(dialog, "gainSpinBox")->setValue(2.125);
             child<QLineEdit>(dialog, "serialLineEdit")->setText(QStringLiteral("54321"));
             press(dialog, QDialogButtonBox::Ok);
         })});
    QCOMPARE(window->device().com(), QStringLiteral("4"));
    QCOMPARE(window->device().gain(), 2.125);
    QCOMPARE(window->device().serialNumber(), QStringLiteral("54321"));
    QCOMPARE(ownerLabel()->text(), QStringLiteral("Studio Verdi"));
    QCOMPARE(serialLabel()->text(), QStringLiteral("Kestrion SN: 54321"));
    // Ok at service level leaves the main window open.
    QVERIFY(window->isVisible());
}

void TestMainWindowSettings::standardApplyLeavesGainAndSerial()
{
    openSettings(
        {ModalScript::enterCode(QStringLiteral("7150")), onDialog([](SettingsDialog *dialog) {
             child<QLineEdit>(dialog, "comportLineEdit")->setText(QStringLiteral("9"));
             child<QDoubleSpinBox>(dialog, "gainSpinBox")->setValue(3.0);
             child<QLineEdit>(dialog, "serialLineEdit")->setText(QStringLiteral("999"));
             // Apply takes effect at once; the Cancel that follows does not undo it.
             press(dialog, QDialogButtonBox::Apply);
             press(dialog, QDialogButtonBox::Cancel);
         })});
    QCOMPARE(window->device().com(), QStringLiteral("9"));
    // At standard level the applied port changes to 9, while gain and serial keep their init
    // values even though the fields were edited.
    QCOMPARE(window->device().gain(), 1.5);
    QCOMPARE(window->device().serialNumber(), QStringLiteral("12345"));
    QCOMPARE(serialLabel()->text(), QStringLiteral("Kestrion SN: 12345"));
}

void TestMainWindowSettings::timeoutShownLiveWhileOpen()
{
    int shown = -1;
    openSettings(
        {ModalScript::enterCode(QStringLiteral("82905")), onDialog([&](SettingsDialog *dialog) {
             // The spin box follows the device's signal while the dialog is still open, so 321 is
             // read back without reopening it.
             emit window->device().toutChanged(321);
             shown = child<QSpinBox>(dialog, "timeoutSpinBox")->value();
         })});
    QCOMPARE(shown, 321);
    // The dialog is gone and nothing still listens on its behalf.
    emit window->device().toutChanged(5);
}

void TestMainWindowSettings::cancelledPromptChangesNothing()
{
    // Closing the prompt without a code opens no dialog and changes nothing.
    openSettings({ModalScript::closeWindow()});
    QVERIFY(window->isVisible());
    QCOMPARE(window->device().com(), QStringLiteral("7"));
    // The next opening allows three attempts again.
    QStringList labels;
    // One wrong code, then the next window is closed; the label is noted before the code is typed,
    // so it shows the first attempt.
    openSettings(
        {ModalScript::enterCode(QStringLiteral("1"), &labels), ModalScript::closeWindow()});
    QCOMPARE(labels, QStringList{QStringLiteral("(Tentativo 1 di 3)")});
    QVERIFY(window->isVisible());
}

// Answers to the save question that comes before the forced close: "Discard",
// "Save" (and the file dialog takes the file) or "Save, cancel" (the file
// dialog is cancelled, so the question comes again).
void TestMainWindowSettings::threeWrongCodesCloseTheWindow_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("fileWritten");
    // With nothing unsaved, no save question is asked, so both prompt lists stay empty.
    QTest::newRow("nothing to save") << false << QStringList() << false;
    QTest::newRow("unsaved data, discarded") << true << QStringList{"Discard"} << false;
    QTest::newRow("unsaved data, saved") << true << QStringList{"Save"} << true;
    QTest::newRow("save cancelled, asked again")
        << true << QStringList{"Save, cancel", "Discard"} << false;
}

void TestMainWindowSettings::threeWrongCodesCloseTheWindow()
{
    QFETCH(bool, unsaved);
    QFETCH(QStringList, answers);
    QFETCH(bool, fileWritten);
    // Marks only the first implant unsaved, which is enough to make the forced close ask.
    window->graphs().first()->implant()->unsaved = unsaved;
    QTemporaryDir saveDir;
    const QString savedFile = saveDir.filePath(QStringLiteral("forced.csv"));

    QString title;
    QStringList promptTitles;
    QStringList promptButtons;
    // Three wrong codes, then the box that announces the forced close, whose title alone is noted.
    QList<ModalScript::Step> steps{ModalScript::enterCode("1"), ModalScript::enterCode("2"),
                                   ModalScript::enterCode("3"),
                                   ModalScript::answerMessageBox(&title, nullptr)};
    for (const QString &answer : answers) {
        const bool save = answer.startsWith(QLatin1String("Save"));
        // save is captured by value because answer changes on each loop turn; the lists are
        // captured by reference and are only written while openSettings runs.
        steps << [&, save](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                modal->close();
                return;
            }
            promptTitles << box->windowTitle();
            // The offered buttons are stored as a hex number so that the check can compare the
            // exact set, Save together with Discard and nothing else.
            promptButtons << QString::number(int(box->standardButtons()), 16);
            box->button(save ? QMessageBox::Save : QMessageBox::Discard)->click();
        };
        if (save) {
            const bool cancel = answer.endsWith(QLatin1String("cancel"));
            // After Save the file dialog is given the target file, or no file when the answer ends
            // in "cancel", in which case the question comes again and the row needs a further
            // answer.
            steps << ModalScript::fileChoice(cancel ? QString() : savedFile);
        }
    }
    openSettings(steps);
    QCOMPARE(title, QStringLiteral("Sicurezza violata"));
    // The window closes whatever the answers were, including after a cancelled save.
    QVERIFY(!window->isVisible());
    QCOMPARE(promptTitles, repeated(answers.size(), QStringLiteral("Dati modificati")));
    const QString saveOrDiscard =
        QString::number(int(QMessageBox::Save | QMessageBox::Discard), 16);
    QCOMPARE(promptButtons, repeated(answers.size(), saveOrDiscard));
    // The file exists only in the row where Save was chosen and a file was given.
    QCOMPARE(QFileInfo::exists(savedFile), fileWritten);
}

QTEST_MAIN(TestMainWindowSettings)
#include "tst_mainwindow_settings.moc"
