// libFuzzer target for the journal reader. Any bytes must be replayed or
// refused without a crash, a hang or unbounded memory; the readable part
// must never reach past the input, and reading it alone must give the same
// session again.
#include "journal/journalreader.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A journal always starts with its signature: most inputs get it, so
    // that the fuzzer spends its time on the records.
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    if (size > 0 && data[0] % 4 != 0)
        bytes.prepend("VRNJRNL1");
    const JournalReader::Result first = JournalReader::parse(bytes);
    if (first.wholeBytes > bytes.size())
        std::abort();
    if (!first.readable)
        return 0;
    const JournalReader::Result again = JournalReader::parse(bytes.left(int(first.wholeBytes)));
    if (again.damaged || again.session.sampleCount() != first.session.sampleCount() ||
        again.session.implants.size() != first.session.implants.size() ||
        again.session.patient != first.session.patient)
        std::abort();
    return 0;
}
