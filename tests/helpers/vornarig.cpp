/*
 * Builds a Vorna on fakes and records three things into string lists that the take methods drain:
 * what it writes, when it writes it, and what it emits. The constructor keeps raw pointers to each
 * fake so tests can still drive them after Vorna has taken ownership. openAndSettle brings the
 * device to a connected, quiet state with empty logs. pollWith then feeds input, moves time on and
 * ticks the poll timer, in that order.
 */
#include "vornarig.h"

VornaRig::VornaRig()
{
    auto fakeLink = std::make_unique<FakeSerialLink>(&trace);
    auto fakeClock = std::make_unique<FakeClock>();
    auto fakePacer = std::make_unique<FakePacer>(&trace, fakeClock.get());
    auto fakeTicker = std::make_unique<FakeTicker>();
    // The raw pointers are taken before the moves below, which leave the unique_ptrs empty.
    link = fakeLink.get();
    clock = fakeClock.get();
    pacer = fakePacer.get();
    ticker = fakeTicker.get();
    // Each timeline entry is stamped with pacer time minus timeBase; for example, 1600 − 100 gives
    // 1500.
    link->recordTimes(&timeline, [this] { return pacer->nowMs() - timeBase; });
    vorna = std::make_unique<Vorna>(std::move(fakeLink), std::move(fakePacer), std::move(fakeClock),
                                    std::move(fakeTicker));
    Vorna *v = vorna.get();
    QObject::connect(v, &Vorna::loadChanged,
                     [this](double val) { events << QStringLiteral("load %1").arg(val); });
    QObject::connect(v, &Vorna::battChanged,
                     [this](int val) { events << QStringLiteral("batt %1").arg(val); });
    QObject::connect(v, &Vorna::toutChanged,
                     [this](int val) { events << QStringLiteral("tout %1").arg(val); });
    QObject::connect(v, &Vorna::newDatum, [this](double seconds, double ncm) {
        events << QStringLiteral("datum %1 %2").arg(seconds).arg(ncm);
    });
    QObject::connect(v, &Vorna::warnNotConnected, [this] { events << QStringLiteral("warn"); });
}

void VornaRig::openAndSettle(double gain, double point)
{
    vorna->setCom(QStringLiteral("/dev/fake"));
    vorna->setGain(gain);
    vorna->setPoint(point);
    vorna->openLink(true);
    poll();
    settle();
    // These are cleared last, so a test sees only what follows the opening commands.
    trace.clear();
    timeline.clear();
    events.clear();
}

void VornaRig::settle()
{
    pacer->settle();
}

void VornaRig::poll()
{
    ticker->fire();
}

void VornaRig::pollWith(const QByteArray &bytes, int ms)
{
    link->feed(bytes);
    pacer->advance(ms);
    poll();
}

QString VornaRig::takeTrace()
{
    const QString all = trace.join(QLatin1Char(' '));
    trace.clear();
    return all;
}

QString VornaRig::takeBytes()
{
    QStringList bytes;
    for (const QString &item : qAsConst(trace)) {
        // Only trace entries two characters long count; longer entries are dropped.
        if (item.size() == 2)
            bytes << item;
    }
    trace.clear();
    return bytes.join(QLatin1Char(' '));
}

QString VornaRig::takeTimeline()
{
    const QString all = timeline.join(QLatin1Char(' '));
    timeline.clear();
    return all;
}

QString VornaRig::takeEvents()
{
    const QString all = events.join(QStringLiteral("; "));
    events.clear();
    return all;
}

QByteArray VornaRig::frame(int type, qint32 raw)
{
    // The frame is nine bytes: type, 0x11, 0x22, then raw least significant byte first (raw −1
    // gives FF FF FF FF), then 0 and 0x0D.
    const quint32 value = quint32(raw);
    QByteArray bytes;
    bytes.append(char(type)).append(char(0x11)).append(char(0x22));
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
    bytes.append(char(0)).append(char(0x0D));
    return bytes;
}
