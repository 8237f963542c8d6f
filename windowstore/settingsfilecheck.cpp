#include "windowstore/settingsfilecheck.h"

#include "store/inivalue.h"
#include "store/settingskeys.h"
#include "windowstore/curvestyletext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QSettings>

const char SettingsFileCheck::damagedSuffix[] = ".damaged";

namespace {

using Outcome = SettingsFileCheck::Outcome;

Outcome worse(Outcome a, Outcome b)
{
    return int(a) > int(b) ? a : b;
}

// QSettings ends a line at CR as well as at LF.
QList<QByteArray> lines(const QByteArray &text)
{
    QList<QByteArray> result;
    int start = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            result.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    return result;
}

bool hasControlCharacters(const QByteArray &line)
{
    for (const char c : line) {
        if ((uchar(c) < 0x20 && c != '\t') || c == 0x7f)
            return true;
    }
    return false;
}

// QSettings skips a line that starts with ';' up to its end.
bool isComment(const QByteArray &trimmed)
{
    return trimmed.startsWith(';');
}

bool isSection(const QByteArray &trimmed)
{
    return trimmed.startsWith('[') && trimmed.endsWith(']') && trimmed.count('[') == 1 &&
           trimmed.count(']') == 1 && !trimmed.contains('"') && !trimmed.contains('\\');
}

// Inside quotes QSettings reads on over line ends, and a backslash before a
// line end continues the line: either would join this line to the next.
// Escaped characters do not count.
bool endsOnItsOwn(const QByteArray &line)
{
    bool inQuotes = false;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            if (++i == line.size())
                return false;
        } else if (line[i] == '"') {
            inQuotes = !inQuotes;
        }
    }
    return !inQuotes;
}

// A pen or brush of an earlier version, as its plain form; empty when the
// value is anything else or its bytes do not check out.
QByteArray convertedCurveStyle(const QByteArray &section, const QByteArray &key,
                               const QByteArray &raw)
{
    if (section != SettingsKeys::WindowGroup ||
        (key != SettingsKeys::Pen && key != SettingsKeys::Brush))
        return {};
    QString text;
    if (!IniValue::unescaped(raw, &text) || !text.startsWith(QLatin1String("@Variant(")) ||
        !text.endsWith(QLatin1Char(')')))
        return {};
    const QString inner = text.mid(9, text.size() - 10);
    for (const QChar c : inner) {
        if (c.unicode() > 0xff)
            return {};
    }
    const QByteArray bytes = inner.toLatin1();
    if (key == SettingsKeys::Pen) {
        QPen pen;
        return CurveStyleText::penFromVariantBytes(bytes, &pen)
                   ? CurveStyleText::penText(pen).toLatin1()
                   : QByteArray();
    }
    QBrush brush;
    return CurveStyleText::brushFromVariantBytes(bytes, &brush)
               ? CurveStyleText::brushText(brush).toLatin1()
               : QByteArray();
}

// Moves whatever stands at path aside; false when that is not possible.
bool moveAside(const QString &path)
{
    const QString aside = path + QLatin1String(SettingsFileCheck::damagedSuffix);
    const QFileInfo old(aside);
    if (old.isDir() && !old.isSymLink())
        QDir(aside).removeRecursively();
    else if (old.exists() || old.isSymLink())
        QFile::remove(aside);
    return QDir().rename(path, aside);
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    return file.commit();
}

} // namespace

Outcome SettingsFileCheck::clean(const QByteArray &text, QByteArray *cleaned)
{
    Outcome outcome = Outcome::Sound;
    if (text.trimmed().isEmpty()) {
        cleaned->clear();
        return Outcome::Repaired;
    }
    QByteArray result;
    result.reserve(text.size());
    QByteArray section = "General";
    for (const QByteArray &line : lines(text)) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            continue;
        }
        if (hasControlCharacters(line)) {
            outcome = Outcome::Repaired;
            continue;
        }
        if (isComment(trimmed)) {
            result += line + '\n';
            continue;
        }
        if (!endsOnItsOwn(line)) {
            outcome = Outcome::Repaired;
            continue;
        }
        if (isSection(trimmed)) {
            section = trimmed.mid(1, trimmed.size() - 2);
            result += line + '\n';
            continue;
        }
        // QSettings looks for the first '=' that is neither quoted nor
        // escaped: keys with quotes or an escaped '=' are not ours. Other
        // backslashes are its own separator of subkeys ("a/b" is written a\b).
        // A key ending in that separator is not ours either: QSettings would
        // write it back as "a\=", which it then reads as an escaped '='.
        const int equals = line.indexOf('=');
        const QByteArray keyText = line.left(equals);
        if (equals <= 0 || keyText.trimmed().isEmpty() || trimmed.startsWith('[') ||
            keyText.contains('"') || keyText.endsWith('\\') || keyText.trimmed().endsWith('/')) {
            outcome = Outcome::Repaired;
            continue;
        }
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray raw = line.mid(equals + 1);
        if (!IniValue::mayHoldBinaryObject(raw)) {
            result += line + '\n';
            continue;
        }
        const QByteArray plain = convertedCurveStyle(section, key, raw);
        if (plain.isEmpty()) {
            outcome = Outcome::Repaired;
            continue;
        }
        result += key + '=' + plain + '\n';
        outcome = worse(outcome, Outcome::Converted);
    }
    *cleaned = result;
    return outcome;
}

Outcome SettingsFileCheck::check(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Outcome::Sound;
    if (!info.isFile() || info.size() > maxFileSize) {
        moveAside(path);
        return Outcome::Repaired;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        moveAside(path);
        return Outcome::Repaired;
    }
    const QByteArray text = file.read(maxFileSize + 1);
    file.close();
    QByteArray cleaned;
    const Outcome outcome = clean(text, &cleaned);
    if (outcome == Outcome::Sound)
        return outcome;
    if (outcome == Outcome::Repaired)
        writeFile(path + QLatin1String(damagedSuffix), text);
    // QSettings may still hold the old text, which it reads again only when
    // the file's size or time has changed: make sure the size does.
    if (cleaned.size() == text.size())
        cleaned += '\n';
    if (!writeFile(path, cleaned))
        moveAside(path);
    return outcome;
}

Outcome SettingsFileCheck::checkStore()
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    const bool nativeIsIni = false;
#else
    const bool nativeIsIni = true;
#endif
    QString path;
    {
        // Opening the store reads the file's text but decodes no value yet.
        const QSettings settings;
        if (settings.format() != QSettings::IniFormat && !nativeIsIni)
            return Outcome::Sound;
        path = settings.fileName();
    }
    return check(path);
}
