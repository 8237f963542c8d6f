/*
 * Start-up steps as static calls: identity and translator go through AppIdentity, high-DPI
 * behaviour is set as Qt attributes, and a later launch's request becomes restoring, raising and
 * activating the window and opening the file it named.
 */
#include "app/startup.h"

#include "identity/appidentity.h"
#include "windowstore/settingsresetnotice.h"
#include "workspace/mainwindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

void Startup::setIdentity()
{
    AppIdentity::set();
}

void Startup::installTranslator()
{
    AppIdentity::installTranslator();
}

void Startup::enableHighDpiScaling()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

// Weight 0 is the lightest weight, not the default one.
QFont Startup::applicationFont()
{
    return QFont(QStringLiteral("Helvetica [Cronyx]"), 9, 0, false);
}

// Index 0 is skipped as the program name, and the first entry not starting with '-' wins. For
// example, "prog -x a.csv b.csv" gives the absolute path of a.csv. With no such entry the result
// is an empty string.
QString Startup::fileArgument(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        if (!arguments.at(i).startsWith(QLatin1Char('-')))
            return QFileInfo(arguments.at(i)).absoluteFilePath();
    }
    return QString();
}

void Startup::bringToFront(MainWindow &window, const QString &fileToOpen)
{
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
    if (!fileToOpen.isEmpty())
        window.openFromArchive(fileToOpen);
}

void Startup::askQuestions(MainWindow &window, bool settingsRepaired)
{
    window.offerRecovery();
    if (settingsRepaired)
        SettingsResetNotice::show(&window);
    // Runs after the recovery question and the optional notice, so the reopened windows come last.
    window.reopenSurgeryReadout();
}
