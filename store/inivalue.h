#ifndef VORNA_STORE_INIVALUE_H
#define VORNA_STORE_INIVALUE_H

#include <QByteArray>
#include <QString>

// One value of an INI settings file as it stands in the file, before QSettings
// reads it. QSettings turns a value that reads "@Variant(...)" into whatever
// binary object the bytes describe, inside Qt and with no check: damaged bytes
// crash or stall it. These helpers look at the raw text first.
class IniValue
{
public:
    // True when QSettings could decode some part of the value as a binary
    // object: an element (the value, or an item of a list, quoted or not)
    // that starts with '@', written as such or as an escape, in any form
    // other than the plain ones QSettings parses as numbers or text (@@,
    // @String, @Size, @Point, @Rect, @ByteArray, @Invalid). A line end
    // escaped with a backslash also counts. The line must have balanced
    // quotes (SettingsFileCheck sees to that).
    static bool mayHoldBinaryObject(const QByteArray &raw);

    // The text of a single value with the escapes and quotes of the INI file
    // resolved. False for a list, an unknown escape or unbalanced quotes.
    // Blanks are kept as they stand, outside quotes too (enough for the
    // binary values it is used on).
    static bool unescaped(const QByteArray &raw, QString *text);
};

#endif
