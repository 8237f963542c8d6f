#include "app/startup.h"

#include "app/apptranslator.h"
#include "app/settingskeys.h"
#include "store/settingsresetnotice.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {
const char *const kOrganizationDomain = "corvane.it";
constexpr int kItalian = QLocale::Italian;
} // namespace

void Startup::setIdentity()
{
    QApplication::setOrganizationName(QString::fromLatin1(SettingsKeys::Organization));
    QApplication::setOrganizationDomain(QString::fromLatin1(kOrganizationDomain));
    QApplication::setApplicationName(QString::fromLatin1(SettingsKeys::Application));
}

void Startup::installTranslator()
{
    const QSettings settings;
    const int language =
        settings
            .value(QString::fromLatin1(SettingsKeys::Language), int(QLocale::system().language()))
            .toInt();
    // Empty for Italian, English otherwise. A missing translation file leaves
    // the interface in Italian.
    QTranslator &translator = appTranslator();
    if (language != kItalian)
        (void)loadEnglishTranslation(translator);
    QApplication::installTranslator(&translator);
}

// Weight 0 is the lightest weight, not the default one.
QFont Startup::applicationFont()
{
    return QFont(QStringLiteral("Helvetica [Cronyx]"), 9, 0, false);
}

void Startup::askQuestions(MainWindow &window, bool settingsRepaired)
{
    window.offerRecovery();
    if (settingsRepaired)
        SettingsResetNotice::show(&window);
    window.reopenSurgeryReadout();
}
