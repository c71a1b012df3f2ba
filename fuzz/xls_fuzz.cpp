// Fuzz entry point of the .xls reader: any bytes must read as a workbook or
// fail with DamagedWorkbook, never crash. The bytes go to the reader both as
// a workbook stream (so that mutations reach the record parser without first
// having to keep a container intact; tests/data/xls/streams holds seeds for
// this), as a file through the container, and as an Excel 2.0-4.0 worksheet
// file.
#include "platform/sheet/xls/biff/BiffWorkbookReader.h"
#include "platform/sheet/xls/biff/OldBiffReader.h"
#include "platform/sheet/xls/ole2/CompoundDirectory.h"
#include "platform/sheet/xls/ole2/Ole2Container.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

void readStream(const QByteArray& stream)
{
    try {
        kalvento::sheet::readFirstWorksheet(stream);
    } catch (const kalvento::sheet::DamagedWorkbook&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    readStream(bytes);
    if (kalvento::sheet::isOldBiffFile(bytes)) {
        try {
            kalvento::sheet::readOldBiffWorksheet(bytes);
        } catch (const kalvento::sheet::DamagedWorkbook&) {
        }
    }
    if (const auto stream = kalvento::sheet::unpackWorkbookStream(bytes)) {
        kalvento::sheet::directoryNamesFit(bytes);
        readStream(*stream);
    }
    return 0;
}
