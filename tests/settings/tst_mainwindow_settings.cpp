#include "graph/graph.h"
#include "helpers/modalanswerer.h"
#include "helpers/temporarysettings.h"
#include "settings/accesscode.h"
#include "settings/accesscodeverifier.h"
#include "settings/settingsdialog.h"
#include "tests/settings/modalscript.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

ModalScript::Step onDialog(std::function<void(SettingsDialog *)> act)
{
    return [act](QWidget *modal) {
        auto *dialog = qobject_cast<SettingsDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    };
}

template <typename T> T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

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

    TemporarySettings settings;
    std::unique_ptr<MainWindow> window;
};

void TestMainWindowSettings::init()
{
    settings.clear();
    // The factory codes with fewer PBKDF2 rounds, so that the tests stay fast
    // under the sanitizers (the factory records are tested with the dialog).
    AccessCodeVerifier::storeCode(AccessCodeVerifier::StandardLevel,
                                  AccessCode::create(QStringLiteral("7150"), 100));
    AccessCodeVerifier::storeCode(AccessCodeVerifier::ServiceLevel,
                                  AccessCode::create(QStringLiteral("82905"), 100));
    ModalAnswerer startup(QMessageBox::Ok);
    startup.setAnswerAll(true);
    window = std::make_unique<MainWindow>();
    window->device().setCom(QStringLiteral("7"));
    window->device().setGain(1.5);
    window->device().setSN(QStringLiteral("12345"));
    QMetaObject::invokeMethod(window.get(), "showSerial", Q_ARG(QString, QStringLiteral("12345")));
    ownerLabel()->setText(QStringLiteral("Studio Bianchi"));
    window->show();
}

void TestMainWindowSettings::cleanup()
{
    window.reset();
}

void TestMainWindowSettings::openSettings(QList<ModalScript::Step> steps)
{
    ModalScript script(steps);
    child<QAction>(window.get(), "actionSettings")->trigger();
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
    QCOMPARE(fields, (QStringList{"7", "Studio Bianchi", "1.5", "12345"}));
}

void TestMainWindowSettings::serviceOkReachesDeviceAndLabels()
{
    openSettings(
        {ModalScript::enterCode(QStringLiteral("82905")), onDialog([](SettingsDialog *dialog) {
             child<QLineEdit>(dialog, "comportLineEdit")->setText(QStringLiteral("4"));
             child<QLineEdit>(dialog, "licenceLineEdit")->setText(QStringLiteral("Studio Verdi"));
             child<QDoubleSpinBox>(dialog, "gainSpinBox")->setValue(2.125);
             child<QLineEdit>(dialog, "serialLineEdit")->setText(QStringLiteral("54321"));
             press(dialog, QDialogButtonBox::Ok);
         })});
    QCOMPARE(window->device().com(), QStringLiteral("4"));
    QCOMPARE(window->device().gain(), 2.125);
    QCOMPARE(window->device().serialNumber(), QStringLiteral("54321"));
    QCOMPARE(ownerLabel()->text(), QStringLiteral("Studio Verdi"));
    QCOMPARE(serialLabel()->text(), QStringLiteral("Kestrion SN: 54321"));
    QVERIFY(window->isVisible());
}

void TestMainWindowSettings::standardApplyLeavesGainAndSerial()
{
    openSettings(
        {ModalScript::enterCode(QStringLiteral("7150")), onDialog([](SettingsDialog *dialog) {
             child<QLineEdit>(dialog, "comportLineEdit")->setText(QStringLiteral("9"));
             child<QDoubleSpinBox>(dialog, "gainSpinBox")->setValue(3.0);
             child<QLineEdit>(dialog, "serialLineEdit")->setText(QStringLiteral("999"));
             press(dialog, QDialogButtonBox::Apply);
             press(dialog, QDialogButtonBox::Cancel);
         })});
    QCOMPARE(window->device().com(), QStringLiteral("9"));
    QCOMPARE(window->device().gain(), 1.5);
    QCOMPARE(window->device().serialNumber(), QStringLiteral("12345"));
    QCOMPARE(serialLabel()->text(), QStringLiteral("Kestrion SN: 12345"));
}

void TestMainWindowSettings::timeoutShownLiveWhileOpen()
{
    int shown = -1;
    openSettings(
        {ModalScript::enterCode(QStringLiteral("82905")), onDialog([&](SettingsDialog *dialog) {
             emit window->device().toutChanged(321);
             shown = child<QSpinBox>(dialog, "timeoutSpinBox")->value();
         })});
    QCOMPARE(shown, 321);
    // The dialog is gone and nothing still listens on its behalf.
    emit window->device().toutChanged(5);
}

void TestMainWindowSettings::cancelledPromptChangesNothing()
{
    openSettings({ModalScript::closeWindow()});
    QVERIFY(window->isVisible());
    QCOMPARE(window->device().com(), QStringLiteral("7"));
    // The next opening allows three attempts again.
    QStringList labels;
    openSettings(
        {ModalScript::enterCode(QStringLiteral("1"), &labels), ModalScript::closeWindow()});
    QCOMPARE(labels, QStringList{QStringLiteral("(Tentativo 1 di 3)")});
    QVERIFY(window->isVisible());
}

void TestMainWindowSettings::threeWrongCodesCloseTheWindow_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("nothing to save") << false;
    QTest::newRow("unsaved data, discarded") << true;
}

void TestMainWindowSettings::threeWrongCodesCloseTheWindow()
{
    QFETCH(bool, unsaved);
    window->graphs().first()->unsaved = unsaved;
    QString title;
    QString text;
    QStringList buttons;
    QString savePromptTitle;
    QList<ModalScript::Step> steps{ModalScript::enterCode("1"), ModalScript::enterCode("2"),
                                   ModalScript::enterCode("3"),
                                   ModalScript::answerMessageBox(&title, &text)};
    if (unsaved) {
        steps << [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            savePromptTitle = modal->windowTitle();
            for (QAbstractButton *button : box->buttons())
                buttons << QString::number(box->standardButton(button), 16);
            box->button(QMessageBox::Discard)->click();
        };
    }
    openSettings(steps);
    QCOMPARE(title, QStringLiteral("Sicurezza violata"));
    QVERIFY(!window->isVisible());
    if (unsaved) {
        QCOMPARE(savePromptTitle, QStringLiteral("Dati modificati"));
        buttons.sort();
        QStringList expected{QString::number(QMessageBox::Save, 16),
                             QString::number(QMessageBox::Discard, 16)};
        expected.sort();
        QCOMPARE(buttons, expected);
    }
}

QTEST_MAIN(TestMainWindowSettings)
#include "tst_mainwindow_settings.moc"
