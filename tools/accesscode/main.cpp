// vorna-access-code: sets or resets the settings access codes of Vorna.
//
//   vorna-access-code set standard|service [--iterations N]
//       reads the new code twice from standard input and stores its salted
//       hash in the settings store of the user running the tool
//   vorna-access-code reset standard|service
//       goes back to the code the program was delivered with
//
// The codes themselves are never stored.
#include "settings/accesscode.h"
#include "settings/accesscodeverifier.h"
#include "store/settingskeys.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QTextStream>

namespace {

// Also quoted in setCode's error message, so the two always agree.
const int kMaxCodeLength = 16;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usage()
{
    // Exit status 2 marks a wrong command line, apart from the 1 that setCode returns for a
    // refused code.
    err() << "usage: vorna-access-code set standard|service [--iterations N]\n"
             "       vorna-access-code reset standard|service\n";
    return 2;
}

bool parseLevel(const QString &text, AccessCodeVerifier::Level *level)
{
    if (text == QLatin1String("standard"))
        *level = AccessCodeVerifier::StandardLevel;
    else if (text == QLatin1String("service"))
        *level = AccessCodeVerifier::ServiceLevel;
    else
        return false;
    return true;
}

QString readCode(const QString &prompt)
{
    static QTextStream in(stdin);
    // Flushed so the prompt appears before readLine blocks on standard input.
    out() << prompt << Qt::flush;
    // readLine drops the line ending; at end of input it returns an empty string, which
    // isAcceptable then refuses.
    return in.readLine();
}

bool isAcceptable(const QString &code)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // The + needs at least one digit, so empty input fails; only ASCII 0 to 9 match, giving 1 to
    // 16 digits.
    return code.size() <= kMaxCodeLength && digits.match(code).hasMatch();
}

int setCode(AccessCodeVerifier::Level level, int iterations)
{
    const QString code = readCode(QStringLiteral("New code (digits only): "));
    if (!isAcceptable(code)) {
        err() << "The code must be 1 to " << kMaxCodeLength << " digits.\n";
        return 1;
    }
    if (readCode(QStringLiteral("Repeat the new code: ")) != code) {
        err() << "The two entries differ; nothing was changed.\n";
        return 1;
    }
    const auto other = level == AccessCodeVerifier::StandardLevel
                           ? AccessCodeVerifier::ServiceLevel
                           : AccessCodeVerifier::StandardLevel;
    // A code that the other level's stored code already matches is refused, so setting service to
    // the standard code fails and nothing is written.
    if (AccessCodeVerifier::storedCode(other).matches(code)) {
        err() << "The other access level already uses this code; nothing was changed.\n";
        return 1;
    }
    AccessCodeVerifier::storeCode(level, AccessCode::create(code, iterations));
    QSettings settings;
    // sync forces a write of the default settings store, so a write failure shows in status()
    // before success is reported.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        err() << "The settings store could not be written.\n";
        return 1;
    }
    out() << "New code stored.\n";
    return 0;
}

int resetCode(AccessCodeVerifier::Level level)
{
    // Always reports success; there is no confirmation.
    AccessCodeVerifier::removeCode(level);
    out() << "Factory code restored.\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The program's own settings store.
    QCoreApplication::setOrganizationName(QString::fromLatin1(SettingsKeys::Organization));
    QCoreApplication::setApplicationName(QString::fromLatin1(SettingsKeys::Application));

    // mid(1) drops the program name, leaving the verb, the level and any --iterations pair.
    QStringList args = QCoreApplication::arguments().mid(1);
    int iterations = AccessCode::kDefaultIterations;
    // Only the first --iterations is taken; a second one stays in args and makes the count wrong,
    // so usage follows.
    const int option = args.indexOf(QStringLiteral("--iterations"));
    if (option >= 0) {
        bool ok = false;
        // value() gives an empty string past the end, so a trailing "--iterations" fails toInt and
        // leads to usage.
        iterations = args.value(option + 1).toInt(&ok);
        if (!ok || iterations < 1 || iterations > AccessCode::kMaxIterations)
            return usage();
        // Removes the option and its value so that exactly the verb and the level remain.
        args.erase(args.begin() + option, args.begin() + option + 2);
    }

    AccessCodeVerifier::Level level;
    if (args.size() != 2 || !parseLevel(args.at(1), &level))
        return usage();
    if (args.at(0) == QLatin1String("set"))
        return setCode(level, iterations);
    // --iterations only makes sense with set, so reset with it falls through to usage.
    if (args.at(0) == QLatin1String("reset") && option < 0)
        return resetCode(level);
    return usage();
}
