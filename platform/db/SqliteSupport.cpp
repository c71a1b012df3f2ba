#include "platform/db/SqliteSupport.h"

#include "platform/db/Connection.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace kalvento::db::detail {

namespace {

int bindOne(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(),
                                   static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(),
                                   static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

int collationCallback(void*, int aLength, const void* a, int bLength, const void* b)
{
    return compareIgnoringCase(static_cast<const char*>(a), aLength, static_cast<const char*>(b),
                               bLength);
}

char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

int bindAll(sqlite3_stmt* statement, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) {
        const int rc = bindOne(statement, i + 1, values.at(i));
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QByteArray(data, sqlite3_column_bytes(statement, column));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    }
    }
}

int registerCollation(sqlite3* db)
{
    return sqlite3_create_collation_v2(db, CaseInsensitiveCollation, SQLITE_UTF8, nullptr,
                                       collationCallback, nullptr);
}

// Most gathered texts are plain ASCII, so the common prefix is compared byte
// by byte; from the first non-ASCII byte on, the rest is decoded and compared
// by Qt's case folding. Both halves order by folded characters, so splitting
// at an ASCII boundary keeps the order total and consistent.
int compareIgnoringCase(const char* a, int aLength, const char* b, int bLength)
{
    const int common = std::min(aLength, bLength);
    int i = 0;
    for (; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80)
            break;
        const char fa = foldAscii(a[i]);
        const char fb = foldAscii(b[i]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (i == common)
        return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
    const QString restA = QString::fromUtf8(a + i, aLength - i);
    const QString restB = QString::fromUtf8(b + i, bLength - i);
    const int result = restA.compare(restB, Qt::CaseInsensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

} // namespace kalvento::db::detail
