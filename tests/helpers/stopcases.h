#ifndef VORNA_TESTS_HELPERS_STOPCASES_H
#define VORNA_TESTS_HELPERS_STOPCASES_H

// What the stop of an acquisition is tried with, from the controller on its
// own and from the main window alike: the title of the stop question, and the
// two states a stop is asked from.
#include <QtTest>

namespace StopCases {

inline const char *const StopQuestion = "Richiesta di stop";

// The rows of a case that holds while acquiring and while paused.
inline void addAcquiringAndPausedRows()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("acquiring") << false;
    QTest::newRow("paused") << true;
}

} // namespace StopCases

#endif
