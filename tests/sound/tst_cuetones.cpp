// The cues' sounds rendered to samples: each tone at its pitch (counted from
// the zero crossings), its length and its level; the volume scales them and
// zero is silence. A silent, short or mistuned cue fails here.
#include <QtEndian>
#include <QtTest>

#include "sound/cuetones.h"

#include <cmath>

using Cue = CueRules::Cue;

namespace {

QVector<double> samplesOf(const QByteArray &pcm)
{
    QVector<double> out(pcm.size() / 2);
    for (int i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32767.0;
    return out;
}

// Hz from the sign changes of a stretch of a sine.
double pitch(const QVector<double> &samples, int from, int count)
{
    int crossings = 0;
    for (int i = from + 1; i < from + count; ++i)
        if ((samples[i - 1] < 0.0) != (samples[i] < 0.0))
            ++crossings;
    return crossings / 2.0 * CueTones::sampleRate / count;
}

double peak(const QVector<double> &samples, int from, int count)
{
    double most = 0.0;
    for (int i = from; i < from + count; ++i)
        most = std::max(most, std::fabs(samples[i]));
    return most;
}

} // namespace

Q_DECLARE_METATYPE(CueRules::Cue)

class TstCueTones : public QObject
{
    Q_OBJECT

private slots:
    void tones_data();
    void tones();
    void volumeScales_data();
    void volumeScales();
    void cuesAreDistinct();
};

void TstCueTones::tones_data()
{
    QTest::addColumn<Cue>("cue");
    QTest::addColumn<QVector<double>>("hertz");
    QTest::addColumn<QVector<int>>("milliseconds");
    QTest::addColumn<double>("level");
    QTest::newRow("tick: short, soft")
        << Cue::Tick << QVector<double>{1500} << QVector<int>{25} << 0.30;
    QTest::newRow("chime: two rising tones")
        << Cue::Chime << QVector<double>{660, 990} << QVector<int>{140, 220} << 0.80;
    QTest::newRow("warning: high and full")
        << Cue::Warning << QVector<double>{2400} << QVector<int>{150} << 1.00;
}

void TstCueTones::tones()
{
    QFETCH(Cue, cue);
    QFETCH(QVector<double>, hertz);
    QFETCH(QVector<int>, milliseconds);
    QFETCH(double, level);
    const QVector<double> samples = samplesOf(CueTones::render(cue, 100));
    int total = 0;
    for (int ms : qAsConst(milliseconds))
        total += CueTones::sampleRate * ms / 1000;
    QCOMPARE(samples.size(), total);
    QCOMPARE(CueTones::lengthOf(cue), total);

    int from = 0;
    for (int i = 0; i < hertz.size(); ++i) {
        const int count = CueTones::sampleRate * milliseconds[i] / 1000;
        const double measured = pitch(samples, from, count);
        QVERIFY2(std::fabs(measured - hertz[i]) < 0.05 * hertz[i],
                 qPrintable(QStringLiteral("tone %1: %2 Hz").arg(i).arg(measured)));
        QVERIFY(std::fabs(peak(samples, from, count) - level) < 0.02);
        // Faded in and out: no click at either end.
        QVERIFY(std::fabs(samples[from]) < 0.01);
        QVERIFY(std::fabs(samples[from + count - 1]) < 0.01);
        from += count;
    }
}

void TstCueTones::volumeScales_data()
{
    QTest::addColumn<int>("volume");
    QTest::newRow("silent") << 0;
    QTest::newRow("moderate") << 60;
    QTest::newRow("full") << 100;
    QTest::newRow("beyond full is full") << 150;
}

void TstCueTones::volumeScales()
{
    QFETCH(int, volume);
    const QVector<double> samples = samplesOf(CueTones::render(Cue::Warning, volume));
    const double expected = std::min(volume, 100) / 100.0;
    QVERIFY(std::fabs(peak(samples, 0, samples.size()) - expected) < 0.02);
}

void TstCueTones::cuesAreDistinct()
{
    QVERIFY(CueTones::render(Cue::None, 100).isEmpty());
    // The warning lasts less than its fastest repeat, so repeats stay apart.
    QVERIFY(CueTones::lengthOf(Cue::Warning) < CueRules::fastestWarning * CueTones::sampleRate);
    QVERIFY(CueTones::lengthOf(Cue::Tick) < CueRules::fastestTick * CueTones::sampleRate);
}

QTEST_APPLESS_MAIN(TstCueTones)
#include "tst_cuetones.moc"
