#ifndef VORNA_STORE_CONFIGSTORE_H
#define VORNA_STORE_CONFIGSTORE_H

#include <QBrush>
#include <QCoreApplication>
#include <QDir>
#include <QObject>
#include <QPen>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class QAbstractItemModel;
class QSettings;
class QWidget;
class Vorna;

// What the program remembers between runs, in the per-user settings store:
// read once at construction, written when something changes (at most a
// second later, so that a crash or a killed process loses at most that
// second) and at close; the meter's gain and serial number are stored as soon
// as they change. It places the window and sets the device and the working
// folder itself; what the window shows (its form and the curve style of every
// plot) goes through FormSettings.
class ConfigStore : public QObject
{
    Q_OBJECT

public:
    // The stored values that the window's form shows.
    struct FormSettings
    {
        bool decimalPoint = true;
        QString doctor;
        QStringList codes;
        QStringList lots;
        QString owner;
        // The curves' line style, width and fill.
        QPen curvePen;
        QBrush curveBrush;
    };

    ConfigStore(QWidget *window, Vorna &vorna, QDir &workingDir, QObject *parent = nullptr);

    // The language number stored, or the system's.
    int readLanguage() const;
    // The rest, read once the language is set (the owner's default is translated).
    FormSettings read();
    // Size, place and maximized state, kept within the screens there are.
    void placeWindow();
    // Writes everything, with the parts added below, and flushes it to disk.
    void write(int language, const FormSettings &form) const;

    // From now on a change (changed(), a watched list, the window moved,
    // resized or maximized) writes everything through writeAll, which
    // gathers what the window shows and calls write(), at most a second
    // later; changes meanwhile go into the same write.
    void writeOnChange(std::function<void()> writeAll);
    // What another part of the program remembers of its own, added to every write.
    void addPart(std::function<void(QSettings &)> writePart);
    // Entries added, removed or retyped in a list (the code and lot lists).
    void watch(QAbstractItemModel *list);
    // The delay between a change and its write, milliseconds.
    static constexpr int writeDelay = 500;

    // Until a gain or serial number has been stored, the device keeps its
    // own. True, with the serial number, when one was stored.
    bool loadMeterSettings(QString *serial);
    // Reads the device: the settings dialog sets it before this runs.
    void saveMeterSettings() const;

public slots:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window;
    Vorna &vorna;
    QDir &workingDir;
    QTimer pending;
    std::function<void()> writeAll;
    std::vector<std::function<void(QSettings &)>> parts;
};

#endif
