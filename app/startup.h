#ifndef VORNA_APP_STARTUP_H
#define VORNA_APP_STARTUP_H

#include <QFont>
#include <QString>
#include <QStringList>

class MainWindow;

// The steps of start-up that come before the main window: the identity of the
// settings store, the interface language and the application font. The entry
// point runs them in this order; the end-to-end test runs the same ones.
class Startup
{
public:
    // Before the application object: Qt scales the windows to each monitor's
    // setting (125, 150, 200 %...) exactly, not rounded to whole steps, and
    // draws images sharp at that scale.
    static void enableHighDpiScaling();
    // Organization, domain and application name of the per-user settings store.
    static void setIdentity();
    // Reads the stored language and installs the application translator, loaded
    // with English unless the language is Italian.
    static void installTranslator();
    // The application-wide default font.
    static QFont applicationFont();
    // Once the window is on screen: the recovery question, then the notice of
    // a repaired settings store, each with nothing over it; then the windows
    // that were open at the last exit come back.
    static void askQuestions(MainWindow &window, bool settingsRepaired);

    // The file named on the command line (the first argument that is not an
    // option), or empty.
    static QString fileArgument(const QStringList &arguments);
    // A later start of the program asked for the window, and for a file to
    // open if fileToOpen is not empty.
    static void bringToFront(MainWindow &window, const QString &fileToOpen);
};

#endif
