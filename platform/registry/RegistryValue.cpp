/*
 * Builds typed registry values as raw bytes in the layout their type calls for.
 */
#include "platform/registry/RegistryValue.h"

#include "platform/registry/AnsiText.h"

#include <QtEndian>

namespace kalvento::registry {

RegistryValue RegistryValue::string(const QString& text)
{
    QByteArray data = encodeAnsi(text);
    data.append('\0');
    return {RegistryType::String, data};
}

RegistryValue RegistryValue::dword(quint32 number)
{
    QByteArray data(4, '\0');
    // The byte order is fixed whatever the host's: 258 is stored as 02 01 00 00.
    qToLittleEndian(number, data.data());
    return {RegistryType::Dword, data};
}

RegistryValue RegistryValue::binary(const QByteArray& bytes)
{
    return {RegistryType::Binary, bytes};
}

} // namespace kalvento::registry
