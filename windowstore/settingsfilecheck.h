#ifndef VORNA_STORE_SETTINGSFILECHECK_H
#define VORNA_STORE_SETTINGSFILECHECK_H

#include <QByteArray>
#include <QString>

// Checks the settings file before anything reads it through QSettings, which
// parses the whole file as soon as one key is read and decodes binary values
// ("@Variant(...)") inside Qt without any check: a damaged store would stop
// the program before it starts.
// - Each line that QSettings could decode as a binary object is dropped,
//   except the curve pen and brush of earlier versions, which are read here
//   field by field and rewritten in their plain form (CurveStyleText).
// - Lines that no settings file holds (control characters, no key) are
//   dropped too.
// - A damaged file is rewritten with every line that could be read; the old
//   one is kept next to it with the suffix ".damaged". Keys dropped take
//   their defaults.
// - Something other than a file where the file should be (a folder, a
//   device) is moved aside under the same suffix.
// Knows files, no widgets.
class SettingsFileCheck
{
public:
    enum class Outcome {
        Sound,     // nothing to change (also: no file yet)
        Converted, // an earlier version's pen or brush, now in plain form
        Repaired,  // damaged: lines dropped or the file replaced
    };

    // Checks the program's own store (default QSettings) where it is an INI
    // file; the Windows registry and macOS property lists are left alone.
    // Run it before anything reads the store.
    static Outcome checkStore();

    // Checks and, where needed, rewrites the INI file at path.
    static Outcome check(const QString &path);

    // The same on text: the cleaned text and what was done.
    static Outcome clean(const QByteArray &text, QByteArray *cleaned);

    static constexpr qint64 maxFileSize = qint64(16) << 20;
    static const char damagedSuffix[];
};

#endif
