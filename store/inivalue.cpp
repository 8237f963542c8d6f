#include "store/inivalue.h"

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// A numeric escape as QSettings reads it: every following digit is taken and
// the character is the value's low 16 bits. No digit: no character at all.
struct NumericEscape
{
    int end = 0; // index after the escape
    bool produces = false;
    uint character = 0;
};

NumericEscape numericEscape(const QByteArray &raw, int digitsStart, bool hex)
{
    NumericEscape escape;
    uint value = 0;
    int i = digitsStart;
    while (i < raw.size() && (hex ? isHexDigit(raw[i]) : isOctalDigit(raw[i]))) {
        value = hex ? (value << 4) + uint(hexValue(raw[i])) : (value << 3) + uint(raw[i] - '0');
        escape.produces = true;
        ++i;
    }
    escape.end = i;
    escape.character = value & 0xffff;
    return escape;
}

bool startsWithPlainForm(const QByteArray &raw, int at)
{
    // Qt writes text holding a NUL as @String(...).
    static const char *const plainForms[] = {"@@",     "@String(",    "@Size(",    "@Point(",
                                             "@Rect(", "@ByteArray(", "@Invalid()"};
    for (const char *form : plainForms) {
        if (raw.mid(at, int(qstrlen(form))) == form)
            return true;
    }
    return false;
}

uint simpleEscape(char c)
{
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '\'':
    case '\\':
    case '?':
        return uchar(c);
    default:
        return 0;
    }
}

} // namespace

// Follows QSettings' reading of a value: elements start at the value's start
// and after each ',' outside quotes, where blanks are skipped; a quote opens
// or closes a quoted part without starting an element; an escape gives one
// character or, when unknown or without digits, none.
bool IniValue::mayHoldBinaryObject(const QByteArray &raw)
{
    bool inQuotes = false;
    bool atElementStart = true;
    int i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '"') {
            inQuotes = !inQuotes;
            ++i;
        } else if (c == ',' && !inQuotes) {
            atElementStart = true;
            ++i;
        } else if ((c == ' ' || c == '\t') && !inQuotes && atElementStart) {
            ++i;
        } else if (c == '@') {
            if (atElementStart && !startsWithPlainForm(raw, i))
                return true;
            atElementStart = false;
            i += raw.mid(i, 2) == "@@" ? 2 : 1;
        } else if (c == '\\') {
            // An escaped line end continues the value on the next line.
            if (i + 1 >= raw.size())
                return true;
            const char kind = raw[i + 1];
            bool produces = false;
            uint character = 0;
            if (kind == 'x' || isOctalDigit(kind)) {
                const NumericEscape escape =
                    numericEscape(raw, kind == 'x' ? i + 2 : i + 1, kind == 'x');
                produces = escape.produces;
                character = escape.character;
                i = escape.end;
            } else {
                character = simpleEscape(kind);
                produces = character != 0;
                i += 2;
            }
            if (produces) {
                if (character == '@' && atElementStart)
                    return true;
                atElementStart = false;
            }
        } else {
            atElementStart = false;
            ++i;
        }
    }
    return false;
}

bool IniValue::unescaped(const QByteArray &raw, QString *text)
{
    const QByteArray value = raw.trimmed();
    QString result;
    result.reserve(value.size());
    bool inQuotes = false;
    int i = 0;
    while (i < value.size()) {
        const char c = value[i];
        if (c == '"') {
            inQuotes = !inQuotes;
            ++i;
            continue;
        }
        if (c == ',' && !inQuotes)
            return false;
        if (c != '\\') {
            result.append(QChar(uchar(c)));
            ++i;
            continue;
        }
        if (i + 1 >= value.size())
            return false;
        const char kind = value[i + 1];
        if (kind == 'x' || isOctalDigit(kind)) {
            const NumericEscape escape =
                numericEscape(value, kind == 'x' ? i + 2 : i + 1, kind == 'x');
            if (!escape.produces)
                return false;
            result.append(QChar(ushort(escape.character)));
            i = escape.end;
        } else {
            const uint character = simpleEscape(kind);
            if (character == 0)
                return false;
            result.append(QChar(ushort(character)));
            i += 2;
        }
    }
    if (inQuotes)
        return false;
    *text = result;
    return true;
}
