#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kalvento::registry {

// The registry's value types, numbered as on the original platform (the
// numbers appear in .reg files as hex(n)). Other numbers may be stored too.
enum class RegistryType : quint32 {
    None = 0,
    String = 1,       // REG_SZ
    ExpandString = 2, // REG_EXPAND_SZ
    Binary = 3,       // REG_BINARY
    Dword = 4,        // REG_DWORD, little-endian
    MultiString = 7,  // REG_MULTI_SZ
    Qword = 11,       // REG_QWORD
};

// A value's type and its raw data. String types hold their text in the
// system's ANSI code page (UTF-8 here) with the terminating NUL, exactly as
// the ANSI registry functions write them.
struct RegistryValue {
    RegistryType type = RegistryType::None;
    QByteArray data;

    static RegistryValue string(const QString& text);
    static RegistryValue dword(quint32 number);
    static RegistryValue binary(const QByteArray& bytes);

    bool operator==(const RegistryValue&) const = default;
};

} // namespace kalvento::registry
