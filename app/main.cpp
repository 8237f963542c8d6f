#include "app/startup.h"
#include "store/settingsfilecheck.h"
#include "store/settingsresetnotice.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>

namespace {
const char *const kLogo = ":/images/Logo_QX.png";
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Startup::setIdentity();
    // Before the first value is read: a damaged store must not stop the start.
    const bool settingsRepaired =
        SettingsFileCheck::checkStore() == SettingsFileCheck::Outcome::Repaired;
    Startup::installTranslator();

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
    if (settingsRepaired)
        SettingsResetNotice::show(&window);
    return app.exec();
}
