/*
 * Sets the application's organization and name, which the default QSettings constructor uses to
 * find the per-user store. Installs the shared translator according to the stored language.
 */
#include "identity/appidentity.h"

#include "identity/apptranslator.h"
#include "store/settingskeys.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {
const char *const kOrganizationDomain = "corvane.it";
constexpr int kItalian = QLocale::Italian;
} // namespace

void AppIdentity::set()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(SettingsKeys::Organization));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(kOrganizationDomain));
    QCoreApplication::setApplicationName(QString::fromLatin1(SettingsKeys::Application));
}

void AppIdentity::installTranslator()
{
    // The default QSettings finds the store through the names set by set(), so set() has to run
    // before this.
    const QSettings settings;
    // With no stored language, the system locale's language decides.
    const int language =
        settings
            .value(QString::fromLatin1(SettingsKeys::Language), int(QLocale::system().language()))
            .toInt();
    // Empty for Italian, English otherwise. A missing translation file leaves
    // the interface in Italian.
    QTranslator &translator = appTranslator();
    if (language != kItalian)
        (void)loadEnglishTranslation(translator);
    QCoreApplication::installTranslator(&translator);
}
