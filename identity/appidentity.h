#ifndef VORNA_APP_APPIDENTITY_H
#define VORNA_APP_APPIDENTITY_H

// What every program of ours does first, with or without a window: the
// identity of the per-user settings store and the interface language.
class AppIdentity
{
public:
    // Organization, domain and application name of the per-user settings store.
    static void set();
    // Reads the stored language and installs the application translator, loaded
    // with English unless the language is Italian.
    static void installTranslator();
};

#endif
