/*
 * Gathers the serial ports present, keyed by stored name so each appears once, and returns them
 * with numbered ports first in numeric order. On Windows, SetupAPI's Ports class supplies names
 * and friendly descriptions first, then the system's DOS device names add any numbered COM port
 * not yet found, without a description. Elsewhere Qt's list supplies the system location and a
 * description extended with the manufacturer.
 */
#include "device/portcatalog.h"

#include "device/portname.h"

#include <QMap>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
// windows.h first: SetupAPI's header needs its types.
#include <devguid.h>
#include <setupapi.h>

#include <vector>
#else
#include <QSerialPortInfo>
#endif

namespace {
bool isNumber(const QString &name)
{
    bool ok = false;
    name.toInt(&ok);
    return ok;
}

// Numbers in their order (COM2 before COM10), then the other names.
bool byName(const PresentPort &a, const PresentPort &b)
{
    const bool aNumber = isNumber(a.name);
    const bool bNumber = isNumber(b.name);
    // Any number sorts before any other name, and numbers compare as values, so "2" precedes "10".
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber)
        return a.name.toInt() < b.name.toInt();
    return a.name < b.name;
}

#ifdef Q_OS_WIN
QString registryText(HKEY key, const wchar_t *value)
{
    wchar_t text[256] = {};
    // One wide character is held back so the text stays terminated even when the value fills the
    // buffer.
    DWORD size = sizeof(text) - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key, value, nullptr, &type, reinterpret_cast<BYTE *>(text), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    return QString::fromWCharArray(text);
}

void addSetupApiPorts(QMap<QString, PresentPort> &found)
{
    HDEVINFO devices = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE)
        return;
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof(device);
    // The enumeration fails once i passes the last device, which ends the loop.
    for (DWORD i = 0; SetupDiEnumDeviceInfo(devices, i, &device); ++i) {
        HKEY key = SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        const QString portName = registryText(key, L"PortName");
        RegCloseKey(key);
        const QString name = PortName::normalized(portName);
        // Ports whose name does not come down to a number are skipped, including those whose
        // PortName could not be read.
        if (!isNumber(name))
            continue;
        wchar_t friendly[256] = {};
        QString description;
        if (SetupDiGetDeviceRegistryPropertyW(devices, &device, SPDRP_FRIENDLYNAME, nullptr,
                                              reinterpret_cast<BYTE *>(friendly),
                                              sizeof(friendly) - sizeof(wchar_t), nullptr))
            description = QString::fromWCharArray(friendly);
        // Keyed by the number, so a later device with the same number replaces the earlier entry.
        found.insert(name, {name, description});
    }
    SetupDiDestroyDeviceInfoList(devices);
}

// COM ports the system maps without a device of the Ports class (virtual
// ports, and every port under Wine).
void addMappedPorts(QMap<QString, PresentPort> &found)
{
    // With no device name, QueryDosDeviceW fills the buffer with every DOS device name, each
    // null-terminated, the list ending in an extra null.
    std::vector<wchar_t> names(65536);
    const DWORD length = QueryDosDeviceW(nullptr, names.data(), DWORD(names.size()));
    // A failed call returns 0 and runs no iteration; an empty name marks the end of the list.
    for (DWORD at = 0; at < length && names[at];) {
        const QString device = QString::fromWCharArray(&names[at]);
        // Steps over the name and its terminating null to the next one.
        at += DWORD(device.size()) + 1;
        if (!device.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
            continue;
        const QString name = PortName::normalized(device);
        // Ports already found keep their SetupAPI description.
        if (isNumber(name) && !found.contains(name))
            found.insert(name, {name, QString()});
    }
}
#endif
} // namespace

QList<PresentPort> PortCatalog::present()
{
    QMap<QString, PresentPort> found;
#ifdef Q_OS_WIN
    addSetupApiPorts(found);
    addMappedPorts(found);
#else
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports) {
        QString description = port.description();
        // The manufacturer is appended unless the description already names it: "USB Serial" and
        // "Maker" give "USB Serial, Maker".
        if (!port.manufacturer().isEmpty() && !description.contains(port.manufacturer()))
            description +=
                (description.isEmpty() ? QString() : QStringLiteral(", ")) + port.manufacturer();
        // The full system location, such as /dev/ttyUSB0, is both the key and the stored name.
        const QString name = port.systemLocation();
        found.insert(name, {name, description});
    }
#endif
    // values() come in key order, which puts "10" before "2"; the sort corrects that.
    QList<PresentPort> sorted = found.values();
    std::sort(sorted.begin(), sorted.end(), byName);
    return sorted;
}

QString PortCatalog::shownName(const QString &stored)
{
#ifdef Q_OS_WIN
    // Only a stored number gains the prefix; any other name is shown as stored.
    if (isNumber(stored))
        return QStringLiteral("COM") + stored;
#endif
    return stored;
}
