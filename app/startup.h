#ifndef VORNA_APP_STARTUP_H
#define VORNA_APP_STARTUP_H

#include <QFont>

// The steps of start-up that come before the main window: the identity of the
// settings store, the interface language and the application font. The entry
// point runs them in this order; the end-to-end test runs the same ones.
class Startup
{
public:
    // Organization, domain and application name of the per-user settings store.
    static void setIdentity();
    // Reads the stored language and installs the application translator, loaded
    // with English unless the language is Italian.
    static void installTranslator();
    // The application-wide default font.
    static QFont applicationFont();
};

#endif
