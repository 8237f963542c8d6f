#ifndef VORNA_TESTS_HELPERS_ENDTOEND_H
#define VORNA_TESTS_HELPERS_ENDTOEND_H

// What the end-to-end tests share: where their screenshots go, and a run with
// a settings store of its own and a deadline. Header only: the screenshot
// folder is the including test's VORNA_E2E_SHOTS.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace EndToEnd {

inline QString screenshotDir()
{
#ifdef VORNA_E2E_SHOTS
    return QStringLiteral(VORNA_E2E_SHOTS);
#else
    return QDir::tempPath();
#endif
}

// Runs the test with the per-user settings store and the per-user data
// (journal, archive) in private folders for the whole run (chosen before
// anything reads them), so nothing left by the user or another test is found
// at start; whatever happens, the run ends after deadlineSeconds, as a failure.
inline int run(int argc, char **argv, int deadlineSeconds,
               const std::function<int(const QString &configDir)> &test)
{
    QTemporaryDir config;
    QTemporaryDir data;
    if (!config.isValid() || !data.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTimer::singleShot(deadlineSeconds * 1000, [deadlineSeconds] {
        std::fprintf(stderr, "FAIL: the run took longer than %d s\n", deadlineSeconds);
        std::_Exit(1);
    });
    return test(config.path());
}

} // namespace EndToEnd

#endif
