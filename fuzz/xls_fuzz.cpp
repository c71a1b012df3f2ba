// Fuzz entry point of the .xls reader: any bytes, opened as a workbook, must
// read or fail with an AutomationError, never crash. Bytes that are no
// compound file are taken as a workbook stream and opened packed in one, so
// that mutations reach FreeXL's record parser without first having to keep a
// container intact (tests/data/xls/streams holds seeds for this). The bytes
// also go straight to the BIFF record walkers.
#include "platform/automation/AutomationError.h"
#include "platform/sheet/BiffCellScan.h"
#include "platform/sheet/BiffPrecheck.h"
#include "platform/sheet/CompoundDirectory.h"
#include "platform/sheet/Ole2Container.h"
#include "platform/sheet/SharedStringSpan.h"
#include "platform/sheet/SheetDimensions.h"
#include "platform/sheet/XlsFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

QString scratchPath()
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/xls_fuzz_%1.xls").arg(::getpid());
    return path;
}

void readAsFile(const QByteArray& bytes)
{
    QFile file(scratchPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(bytes);
    file.close();
    try {
        kalvento::sheet::readWorkbookFile(scratchPath());
    } catch (const kalvento::AutomationError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    kalvento::sheet::scanValueCells(bytes);
    kalvento::sheet::largestSharedStringSpan(bytes);
    kalvento::sheet::directoryNamesFit(bytes);
    kalvento::sheet::recordsHoldTheirFields(bytes);
    if (const auto stream = kalvento::sheet::unpackWorkbookStream(bytes)) {
        kalvento::sheet::scanValueCells(*stream);
        kalvento::sheet::largestSharedStringSpan(*stream);
        kalvento::sheet::recordsHoldTheirFields(*stream);
        kalvento::sheet::declaresSizeTwice(*stream);
        kalvento::sheet::everySubstreamEnds(*stream);
        kalvento::sheet::sheetsStartWhereListed(*stream);
    } else if (const auto packed = kalvento::sheet::packWorkbookStream(bytes)) {
        readAsFile(*packed);
    }
    readAsFile(bytes);
    return 0;
}
