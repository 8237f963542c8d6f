// What the program remembers survives a killed process: the window runs in a
// process of its own (this test program started again as a typing session,
// with its settings in a private XDG_CONFIG_HOME), a doctor and a product
// code are typed into it and a curve style chosen; once the settings file on
// disk holds them the process is killed with SIGKILL, and the file is read
// back as the next start would read it.
#include "app/startup.h"
#include "store/settingskeys.h"
#include "windowstore/curvestyletext.h"
#include "windowstore/settingsfilecheck.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace {

const QString typingSessionArgument = QStringLiteral("--typing-session");
const QString doctor = QStringLiteral("Dr. Ada Neri");
const QString code = QStringLiteral("IMP-4471");

// The program's start-up, then what a user types; says "typed" when done and
// runs until it is killed.
int typingSession(int argc, char **argv)
{
    QApplication app(argc, argv);
    Startup::setIdentity();
    SettingsFileCheck::checkStore();
    Startup::installTranslator();
    MainWindow window;
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        Startup::askQuestions(window, false);
        QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("drLineEdit")), doctor);
        auto *codes = window.findChild<QComboBox *>(QStringLiteral("codeComboBox"));
        QTest::keyClicks(codes->lineEdit(), code);
        window.findChild<QAction *>(QStringLiteral("actionArea"))->trigger();
        std::printf("typed\n");
        std::fflush(stdout);
    });
    return app.exec();
}

} // namespace

class TestSettingsCrash : public QObject
{
    Q_OBJECT

private slots:
    void settingsSurviveAKill();
};

void TestSettingsCrash::settingsSurviveAKill()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    const QString file = home.filePath(QStringLiteral("config/%1/%2.conf")
                                           .arg(QLatin1String(SettingsKeys::Organization),
                                                QLatin1String(SettingsKeys::Application)));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {typingSessionArgument});
    QVERIFY(program.waitForStarted(10000));
    QByteArray output;
    const auto typed = [&program, &output] {
        output += program.readAllStandardOutput();
        return output.contains("typed") || program.state() != QProcess::Running;
    };
    QTRY_VERIFY_WITH_TIMEOUT(typed(), 30000);
    QCOMPARE(program.state(), QProcess::Running);

    // Written while the program runs, without an exit.
    const auto onDisk = [&file] {
        QFile settings(file);
        const QString text =
            settings.open(QIODevice::ReadOnly) ? QString::fromUtf8(settings.readAll()) : QString();
        return text.contains(QStringLiteral("doctor=") + doctor) && text.contains(code) &&
               text.contains(QStringLiteral("brush="));
    };
    QTRY_VERIFY_WITH_TIMEOUT(onDisk(), 10000);

    program.kill(); // SIGKILL: no close, no exit handler
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);

    QSettings stored(file, QSettings::IniFormat);
    QCOMPARE(stored.status(), QSettings::NoError);
    stored.beginGroup(QLatin1String(SettingsKeys::WindowGroup));
    QCOMPARE(stored.value(QLatin1String(SettingsKeys::Doctor)).toString(), doctor);
    QVERIFY(stored.value(QLatin1String(SettingsKeys::Codes)).toStringList().contains(code));
    QBrush fill;
    QVERIFY(CurveStyleText::brushFromText(
        stored.value(QLatin1String(SettingsKeys::Brush)).toString(), &fill));
    QCOMPARE(fill.style(), Qt::SolidPattern); // the area style
    QVERIFY(stored.contains(QLatin1String(SettingsKeys::Size)));
}

int main(int argc, char **argv)
{
    if (argc > 1 && typingSessionArgument == QLatin1String(argv[1]))
        return typingSession(argc, argv);
    QApplication app(argc, argv);
    TestSettingsCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingscrash.moc"
