// Soak run of a long acquisition: the main window acquires from the meter
// simulator into an implant that already holds an hour of curve (180000
// samples), for a minute, then the acquisition is saved, opened again and
// exported to PDF. The hour lies before the live samples in time, as in a real
// acquisition: it ends where the acquisition clock starts (the live samples
// begin at 0 s, so the hour runs from -3600 s), and every live sample is
// appended in time order. Prints the CPU time per live sample (the program
// does all its work on the GUI thread, so this bounds that thread's busy
// time), the share of the meter's torque frames that became samples, the
// process's memory, and how long saving, opening and the PDF took.
//
// Usage: soak_acquisition [--seconds N] [--fill N] [--keep DIR]
#include "bench/benchapplication.h"
#include "bench/processcpu.h"
#include "files/acquisitionfile.h"
#include "graph/graph.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/meterwindow.h"
#include "helpers/modalscript.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "filedialogs/filecommands.h"
#include "report/reportcommands.h"
#include "workspace/mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {
struct Options
{
    int seconds = 60;
    int fill = 180000;
    QString keep;
};

Options parse(const QStringList &args)
{
    Options options;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--seconds"))
            options.seconds = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--fill"))
            options.fill = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--keep"))
            options.keep = args[i + 1];
    }
    return options;
}

// Resident and peak resident memory of this process, in MiB.
double memoryMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0.0;
}

void waitMs(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    const BenchApplication app(argc, argv);
    const Options options = parse(QCoreApplication::arguments());
    QTemporaryDir dir;
    const QString work = options.keep.isEmpty() ? dir.path() : options.keep;
    QDir().mkpath(work);
    // The stop question answered Yes, unsaved data discarded at the end.
    ModalScript questions({ModalScript::pressFirstOf({QMessageBox::Yes, QMessageBox::Discard})});
    questions.repeat();

    std::printf("Long acquisition soak: %d samples filled, %d s live from the simulator\n",
                options.fill, options.seconds);
    std::printf("memory at start            %8.1f MiB RSS\n", memoryMiB("VmRSS:"));
    MeterWindow rig;
    if (!rig.open({"--trigger", "now", "--scenario", "insertion", "--repeat", "--ramp", "4",
                   "--hold", "0.4", "--release", "0.6", "--gap", "0.4", "--peak", "40"}) ||
        !rig.window->device().isOpen()) {
        std::fprintf(stderr, "the window did not connect to the meter simulator\n");
        return 1;
    }
    MainWindow &window = *rig.window;
    std::printf("memory with the window     %8.1f MiB RSS\n", memoryMiB("VmRSS:"));

    window.findChild<QComboBox *>(QStringLiteral("codeComboBox"))->setEditText("SOAK-1");
    window.findChild<QComboBox *>(QStringLiteral("lotComboBox"))->setEditText("L1");
    window.findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(1);
    window.findChild<QAction *>(QStringLiteral("actionStartStop"))->trigger();
    if (!window.device().isAcquiring()) {
        std::fprintf(stderr, "the acquisition did not start\n");
        return 1;
    }

    Graph *graph = window.graphs().at(window.currentIndex());
    graph->implant()->unsaved = true;
    QElapsedTimer timer;
    timer.start();
    AcquisitionFixture::fillBeforeLive(graph->implant(), options.fill);
    graph->redraw();
    std::printf("fill and redraw            %8.1f ms for %d samples\n", ms(timer.nsecsElapsed()),
                options.fill);
    std::printf("memory after the fill      %8.1f MiB RSS\n", memoryMiB("VmRSS:"));

    int live = 0;
    int torqueFrames = 0;
    QObject::connect(&window.device(), &Vorna::newDatum, [&live] { ++live; });
    // Every torque frame decoded shows on the current-torque readout.
    QObject::connect(&window.device(), &Vorna::loadChanged, [&torqueFrames] { ++torqueFrames; });
    double peakRss = 0.0;
    const qint64 cpuBefore = processCpuNs();
    timer.restart();
    while (timer.elapsed() < options.seconds * 1000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        peakRss = std::max(peakRss, memoryMiB("VmRSS:"));
    }
    const qint64 wall = timer.nsecsElapsed();
    const qint64 cpu = processCpuNs() - cpuBefore;
    std::printf("live samples               %8d in %.1f s (%d in the implant)\n", live,
                double(wall) / 1e9, graph->implant()->times.size());
    std::printf("CPU time of the process    %7.1f %% of the time, %.3f ms per sample\n"
                "  (everything runs on the GUI thread: its busy time at most)\n",
                100.0 * double(cpu) / double(wall), live ? ms(cpu) / live : 0.0);
    std::printf("torque frames decoded      %8d (the simulator sends 50 per second)\n"
                "samples from them          %7.1f %% (the rest: the frame after each sample,\n"
                "  which the sample gate skips, and idle frames between insertions)\n",
                torqueFrames, torqueFrames ? 100.0 * live / torqueFrames : 0.0);
    std::printf("memory while live          %8.1f MiB RSS at most\n", peakRss);

    window.findChild<QAction *>(QStringLiteral("actionStartStop"))->trigger();
    waitMs(500);
    if (window.device().isAcquiring()) {
        std::fprintf(stderr, "the acquisition did not stop\n");
        return 1;
    }
    const int samples = graph->implant()->times.size();

    const QString csv = QDir(work).filePath(QStringLiteral("soak.csv"));
    QString error;
    timer.restart();
    const bool saved = AcquisitionFile::save(csv, window.acquisition(), &error);
    std::printf("save                       %8.1f ms, %s, %.1f MiB\n", ms(timer.nsecsElapsed()),
                saved ? "ok" : qPrintable(error), double(QFileInfo(csv).size()) / (1 << 20));

    timer.restart();
    window.findChild<QAction *>(QStringLiteral("actionNew"))->trigger();
    const bool opened = window.files().readAcquisitionFile(csv);
    const int reopened =
        window.acquisition().isEmpty() ? 0 : window.acquisition().at(0)->times.size();
    std::printf("open                       %8.1f ms, %s, %d of %d samples\n",
                ms(timer.nsecsElapsed()), opened ? "ok" : "FAILED", reopened, samples);

    const QString pdf = QDir(work).filePath(QStringLiteral("soak.pdf"));
    QPrinter *printer = ReportCommands::createPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    timer.restart();
    window.report().printTo(printer);
    delete printer;
    std::printf("PDF export                 %8.1f ms, %.1f KiB\n", ms(timer.nsecsElapsed()),
                double(QFileInfo(pdf).size()) / 1024);
    std::printf("memory at the end          %8.1f MiB RSS, peak %.1f MiB\n", memoryMiB("VmRSS:"),
                memoryMiB("VmHWM:"));

    const bool ok = saved && opened && reopened == samples && QFileInfo(pdf).size() > 0;
    return ok ? 0 : 1;
}
