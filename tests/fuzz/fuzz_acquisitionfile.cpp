// libFuzzer target for the acquisition file reader. Any input must be read or
// refused without a crash, a hang or unbounded memory; and whatever was read
// must, once written by this program, open again with the same header and
// implants (every field, numbers as the file writes them), and writing that
// again must give the very same bytes.
#include "files/acquisitionfile.h"
#include "files/numberformat.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "tests/helpers/acquisitionfixture.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
using namespace AcquisitionFixture;

// A fixed creation time: the same input always gives the same implants.
ReadResult read(const QByteArray &bytes)
{
    return readText(bytes, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
}

QByteArray write(const ReadResult &read)
{
    return writeText(*read.acquisition);
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool sameNumber(double a, double b)
{
    return NumberFormat::toText(a) == NumberFormat::toText(b);
}

bool sameNumbers(const QVector<double> &a, const QVector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!sameNumber(a[i], b[i]))
            return false;
    }
    return true;
}

bool sameImplant(const Implant &a, const Implant &b)
{
    return a.dateTime == b.dateTime && a.notes == b.notes && sameNumber(a.reference, b.reference) &&
           sameNumber(a.tolerance, b.tolerance) && sameNumber(a.peak, b.peak) &&
           sameNumber(a.pickedAverage(), b.pickedAverage()) && a.sector == b.sector &&
           a.code == b.code && a.lot == b.lot && a.color == b.color &&
           sameNumbers(a.times, b.times) && sameNumbers(a.torques, b.torques);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ReadResult first = read(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (!first.ok)
        return 0;
    const QByteArray written = write(first);
    const ReadResult second = read(written);
    check(second.ok);
    check(second.doctor == first.doctor && second.mister == first.mister);
    check(second.implants.size() == first.implants.size());
    for (int i = 0; i < first.implants.size(); ++i)
        check(sameImplant(*first.implants[i], *second.implants[i]));
    check(write(second) == written);
    return 0;
}
