#include "app/apptranslator.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QSplashScreen>
#include <QTranslator>

namespace {

const char *const kOrganizationName = "Corvane";
const char *const kOrganizationDomain = "corvane.it";
const char *const kApplicationName = "Kestrion";
const char *const kLanguageKey = "language";
const char *const kLogo = ":/images/Logo_QX.png";
constexpr int kItalian = QLocale::Italian;

// Weight 0 is the lightest weight, not the default one.
QFont applicationFont()
{
    return QFont(QStringLiteral("Helvetica [Cronyx]"), 9, 0, false);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QString::fromLatin1(kOrganizationName));
    QApplication::setOrganizationDomain(QString::fromLatin1(kOrganizationDomain));
    QApplication::setApplicationName(QString::fromLatin1(kApplicationName));

    QSettings settings;
    const int language =
        settings.value(QString::fromLatin1(kLanguageKey), int(QLocale::system().language()))
            .toInt();
    // The application translator: empty for Italian, English otherwise. A
    // missing translation file leaves the interface in Italian.
    QTranslator &translator = appTranslator();
    if (language != kItalian)
        (void)loadEnglishTranslation(translator);
    QApplication::installTranslator(&translator);

    const int splashWidth = QApplication::primaryScreen()->geometry().width() / 3;
    QPixmap logo(QString::fromLatin1(kLogo), "png");
    if (!logo.isNull())
        logo = logo.scaledToWidth(splashWidth, Qt::SmoothTransformation);
    QSplashScreen splash(logo);
    splash.show();
    // Nothing else runs the event loop before the window exists: paint now.
    QApplication::processEvents();

    QApplication::setFont(applicationFont());

    MainWindow window;
    window.show();
    splash.finish(&window);
    return app.exec();
}
