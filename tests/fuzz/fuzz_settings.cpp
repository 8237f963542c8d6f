// libFuzzer target for the settings read at start-up. The input is the text
// of the per-user settings file (INI, where "@Variant(...)" values would
// decode to pens, brushes or anything else Qt can stream). The file is
// checked and one main window reads it as a start-up would, then draws with
// what it read and writes it back: no crash, no hang, only drawable pens,
// finite meter values; what was written passes the check untouched and a
// second read of it gives the same.
#include "device/vorna.h"
#include "graph/graph.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "windowstore/settingsfilecheck.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QMetaObject>
#include <QSettings>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// Names the check that failed before stopping, so a finding says what broke.
void checkThat(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}
#define check(condition) checkThat((condition), #condition)

struct Session
{
    QTemporaryDir dir;
    MainWindow *window = nullptr;
    int run = 0;
};

Session *session = nullptr;

// A fresh folder per input: QSettings caches what it read per file.
QString useFreshStore()
{
    const QString folder = session->dir.filePath(QStringLiteral("run%1").arg(++session->run));
    QDir(session->dir.filePath(QStringLiteral("run%1").arg(session->run - 1))).removeRecursively();
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
    const QString path = QSettings().fileName();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

// The start-up warning about the missing meter, and anything else modal.
void dismissModalBoxes()
{
    QTimer *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    timer->start(20);
}

struct Snapshot
{
    QPen pen;
    QBrush brush;
    QString doctor;
    double gain = 0.0;
    QString serial;
    QString com;
    int language = 0;
    QStringList codes;
    QStringList lots;

    static QStringList entries(MainWindow &window, const char *name)
    {
        const auto *box = window.findChild<QComboBox *>(QLatin1String(name));
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    static Snapshot take(MainWindow &window)
    {
        return {window.graphs().value(0)->curvePen(),
                window.graphs().value(0)->curveBrush(),
                window.acquisition().doctor(),
                window.device().gain(),
                window.device().serialNumber(),
                window.device().com(),
                window.language(),
                entries(window, "codeComboBox"),
                entries(window, "lotComboBox")};
    }
    // The first value that differs, or null.
    const char *difference(const Snapshot &o) const
    {
        if (pen != o.pen)
            return "pen";
        if (brush != o.brush)
            return "brush";
        if (doctor != o.doctor)
            return "doctor";
        if (gain != o.gain && !(std::isnan(gain) && std::isnan(o.gain)))
            return "gain";
        if (serial != o.serial)
            return "serial";
        if (com != o.com)
            return "com";
        if (language != o.language)
            return "language";
        if (codes != o.codes)
            return "codes";
        if (lots != o.lots)
            return "lots";
        return nullptr;
    }
};

// A start-up reads the lists into empty boxes. The window here lives on from
// input to input: without emptying them, every read would append the lists
// again and the store would double in size with each input.
void readAll(MainWindow &window)
{
    for (const char *name : {"codeComboBox", "lotComboBox"}) {
        auto *box = window.findChild<QComboBox *>(QLatin1String(name));
        // Not a user's edit: the window must not take it as a typed entry.
        const QSignalBlocker quiet(box);
        box->clear();
    }
    window.readSettings();
    window.loadConfigSettings();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives as long as the process: the fuzzer ends with exit(), and the
    // window must not outlive its application in static destruction.
    new QApplication(*argc, *argv);
    QCoreApplication::setOrganizationName(QStringLiteral("CorvaneFuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("KestrionFuzz"));
    session = new Session;
    useFreshStore();
    dismissModalBoxes();
    session->window = new MainWindow;
    session->window->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MainWindow &window = *session->window;
    // Each input starts from the same window, as a fresh start-up would.
    window.showNormal();
    window.device().setGain(0.0);
    window.device().setSN(QString());
    window.device().setCom(QString());
    {
        QFile file(useFreshStore());
        check(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    SettingsFileCheck::checkStore();
    readAll(window);

    const QPen pen = window.graphs().value(0)->curvePen();
    check(std::isfinite(pen.widthF()) && pen.widthF() >= 0.0 && pen.widthF() <= 100.0);
    check(std::isfinite(window.device().gain()));
    check(window.width() > 0 && window.height() > 0);

    // Draw a short curve with whatever pen and brush were read.
    Implant *implant = window.acquisition().at(0);
    check(implant != nullptr);
    implant->clearData();
    for (int i = 0; i < 20; ++i)
        implant->add(i * 0.02, 10.0 + (i % 5));
    QImage image(200, 120, QImage::Format_ARGB32);
    window.render(&image);

    // What the program writes back reads back the same.
    const Snapshot first = Snapshot::take(window);
    window.writeSettings();
    window.saveConfigSettings();
    const QString written = QSettings().fileName();
    QByteArray text;
    {
        QFile file(written);
        check(file.open(QIODevice::ReadOnly));
        text = file.readAll();
    }
    {
        QFile file(useFreshStore());
        check(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    check(SettingsFileCheck::checkStore() == SettingsFileCheck::Outcome::Sound);
    readAll(window);
    const char *differs = Snapshot::take(window).difference(first);
    checkThat(differs == nullptr, differs ? differs : "");
    implant->clearData();
    return 0;
}
