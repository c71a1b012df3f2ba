#include "platform/db/SqliteSupport.h"

#include "platform/db/Connection.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <QVarLengthArray>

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
    case QMetaType::QString: {
        // SQLite turns it into the database's UTF-8 when it needs to, in its
        // own (mostly pooled) memory; no copy of ours is made on the way.
        const auto* text = static_cast<const QString*>(value.constData());
        return sqlite3_bind_text64(statement, index, reinterpret_cast<const char*>(text->utf16()),
                                   static_cast<sqlite3_uint64>(text->size()) * sizeof(char16_t),
                                   SQLITE_STATIC, SQLITE_UTF16);
    }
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

unsigned char foldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// UTF-8 decoded into a buffer on the stack for the usual short texts.
class DecodedText {
public:
    explicit DecodedText(QByteArrayView utf8)
    {
        // Stateless: a sequence cut off at the end becomes a replacement
        // character, as QString::fromUtf8 makes it.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        m_chars.resize(decoder.requiredSpace(utf8.size()));
        const QChar* end = decoder.appendToBuffer(m_chars.data(), utf8);
        m_chars.resize(end - m_chars.constData());
    }
    QStringView view() const { return QStringView(m_chars.constData(), m_chars.size()); }

private:
    QVarLengthArray<QChar, 256> m_chars;
};

int compareDecoded(QByteArrayView a, QByteArrayView b)
{
    const int result = DecodedText(a).view().compare(DecodedText(b).view(), Qt::CaseInsensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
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

// Most gathered texts are plain ASCII and most compared pairs share a long
// prefix, so bytes are compared as they are while they are equal or ASCII.
// From the first character that differs and is not ASCII on both sides, the
// rest is decoded and compared by Qt's case folding. Equal bytes are equal
// characters, and both halves order by folded characters, so the order is
// the one Qt's case-insensitive compare gives for the whole texts.
int compareIgnoringCase(const char* a, int aLength, const char* b, int bLength)
{
    const int common = std::min(aLength, bLength);
    int i = 0;
    for (; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca == cb)
            continue;
        if (ca >= 0x80 || cb >= 0x80)
            break;
        const unsigned char fa = foldAscii(ca);
        const unsigned char fb = foldAscii(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (i == common)
        return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
    // Back to the first byte of the character the difference lies in; the
    // bytes before i are the same on both sides.
    while (i > 0 && (isContinuationByte(a[i]) || isContinuationByte(b[i])))
        --i;
    return compareDecoded(QByteArrayView(a + i, aLength - i), QByteArrayView(b + i, bLength - i));
}

} // namespace kalvento::db::detail
