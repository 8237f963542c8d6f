#include "app/startup.h"
#include "instance/singleinstance.h"
#include "windowstore/settingsfilecheck.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QSplashScreen>
#include <QTimer>

namespace {
const char *const kLogo = ":/images/Logo_QX.png";
} // namespace

int main(int argc, char *argv[])
{
    Startup::enableHighDpiScaling();
    QApplication app(argc, argv);
    Startup::setIdentity();
    // Before the first value is read: a damaged store must not stop the start.
    const bool settingsRepaired =
        SettingsFileCheck::checkStore() == SettingsFileCheck::Outcome::Repaired;
    Startup::installTranslator();

    // A second start hands over to the program already running, which keeps
    // the meter's port.
    const QString fileToOpen = Startup::fileArgument(QApplication::arguments());
    SingleInstance instance(QSettings().fileName());
    if (instance.handOver(fileToOpen) || (!instance.listen() && instance.handOver(fileToOpen)))
        return 0;

    const int splashWidth = QApplication::primaryScreen()->geometry().width() / 3;
    QPixmap logo(QString::fromLatin1(kLogo), "png");
    if (!logo.isNull())
        logo = logo.scaledToWidth(splashWidth, Qt::SmoothTransformation);
    QSplashScreen splash(logo);
    splash.show();
    // Nothing else runs the event loop before the window exists: paint now.
    QApplication::processEvents();

    QApplication::setFont(Startup::applicationFont());

    MainWindow window;
    window.show();
    splash.finish(&window);
    // From the event loop, with the window on screen and the splash gone, so
    // that nothing covers a question; the meter is polled meanwhile.
    QTimer::singleShot(0, &window, [&window, settingsRepaired, fileToOpen] {
        Startup::askQuestions(window, settingsRepaired);
        if (!fileToOpen.isEmpty())
            window.openFromArchive(fileToOpen);
    });
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     [&window](const QString &file) { Startup::bringToFront(window, file); });
    return app.exec();
}
