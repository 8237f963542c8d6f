#include "app/startup.h"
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
    return app.exec();
}
