#include "platform/sheet/xls/XlsFile.h"
#include "platform/sheet/xls/biff/BiffWorkbookReader.h"
#include "platform/sheet/xls/biff/OldBiffReader.h"
#include "platform/sheet/xls/ole2/CompoundDirectory.h"
#include "platform/sheet/xls/ole2/Ole2Container.h"

#include "platform/automation/AutomationError.h"
#include "platform/memory/BulkAllocator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace kalvento::sheet {

namespace {

namespace Err = AutomationErrorNumber;

[[noreturn]] void badFormat(const QString& path, const QString& why)
{
    throw AutomationError(Err::BadFileFormat,
                          QStringLiteral("%1 is not a readable Excel 97-2003 workbook: %2")
                              .arg(QDir::toNativeSeparators(path), why));
}

// The open file at `path`, or the error of a missing or unreadable one.
void openForReading(const QString& path, QFile& file)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        const bool folderMissing = !info.dir().exists();
        throw AutomationError(
            folderMissing ? Err::PathNotFound : Err::FileNotFound,
            QStringLiteral("%1 was not found").arg(QDir::toNativeSeparators(path)));
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AutomationError(Err::PermissionDenied,
                              QStringLiteral("%1 cannot be read: %2")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()));
}

// The whole content of an open file, read once into memory that fills
// without a page fault per 4 KB.
std::vector<char, memory::BulkAllocator<char>> readContent(QFile& file)
{
    std::vector<char, memory::BulkAllocator<char>> content;
    // One byte more than the file's size, to find its end in one read.
    content.resize(static_cast<size_t>(std::max<qint64>(file.size(), 0)) + 1);
    size_t used = 0;
    for (;;) {
        if (used == content.size())
            content.resize(content.size() * 2);
        const qint64 got = file.read(content.data() + used, qint64(content.size() - used));
        if (got <= 0)
            break;
        used += static_cast<size_t>(got);
    }
    content.resize(used);
    return content;
}

} // namespace

void checkFileReadable(const QString& path)
{
    QFile file;
    openForReading(path, file);
}

WorksheetData readWorkbookFile(const QString& path)
{
    QFile file;
    openForReading(path, file);
    const auto content = readContent(file);
    const QByteArray contents =
        QByteArray::fromRawData(content.data(), static_cast<qsizetype>(content.size()));
    if (contents.startsWith("PK\x03\x04"))
        badFormat(path, QStringLiteral("it is a zip package (a newer workbook format)"));

    if (isOldBiffFile(contents)) {
        try {
            return readOldBiffWorksheet(contents);
        } catch (const DamagedWorkbook& damage) {
            badFormat(path, damage.why());
        }
    }
    const auto stream = unpackWorkbookStream(contents);
    if (!stream)
        badFormat(path, QStringLiteral("it is no compound document holding a workbook"));
    if (!directoryNamesFit(contents))
        badFormat(path, QStringLiteral("its compound-document directory is damaged"));
    try {
        return readFirstWorksheet(*stream);
    } catch (const DamagedWorkbook& damage) {
        badFormat(path, damage.why());
    }
}

} // namespace kalvento::sheet
