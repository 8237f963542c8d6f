#include "app/startup.h"

#include "app/appidentity.h"
#include "store/settingsresetnotice.h"
#include "workspace/mainwindow.h"

void Startup::setIdentity()
{
    AppIdentity::set();
}

void Startup::installTranslator()
{
    AppIdentity::installTranslator();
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
