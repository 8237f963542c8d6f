#ifndef VORNA_APP_VERSION_H
#define VORNA_APP_VERSION_H

// The program's version, inserted through "%1" into titles and the About text.
constexpr double kVornaVersion = 2.2;

#endif
