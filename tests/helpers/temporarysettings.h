#ifndef VORNA_TESTS_HELPERS_TEMPORARYSETTINGS_H
#define VORNA_TESTS_HELPERS_TEMPORARYSETTINGS_H

#include <QTemporaryDir>

// Points every default-constructed QSettings of the test process at a fresh
// temporary directory, so that tests never read or touch the user's settings.
// Create one before the first QSettings (e.g. in initTestCase or as a member
// of the test object); the directory goes with it.
class TemporarySettings
{
public:
    TemporarySettings();
    QString path() const { return dir.path(); }
    // Removes everything stored so far: the next window starts as on a first run.
    void clear();

private:
    QTemporaryDir dir;
};

#endif
