/*
 * Each routine looks up the hive for the given root and makes a single call on it, keeping no
 * state of its own. The two readers check the stored type before they touch the bytes and fold
 * each mismatch into their fallback result, so a caller cannot tell a missing value from one of
 * the wrong type.
 */
#include "engine/settings/RegistryRoutines.h"

#include "platform/registry/AnsiText.h"

namespace kalvento {

using registry::registryHive;
using registry::RegistryType;
using registry::RegistryValue;

QString RegReadString(RegistryRoot root, const QString& subKey, const QString& valueName,
                      const QString& defaultValue)
{
    const std::optional<RegistryValue> value = registryHive(root).value(subKey, valueName);
    if (!value || value->type != RegistryType::String)
        return defaultValue;
    // The cut comes before decoding, so neither a terminator nor bytes after it reach the result;
    // without a NUL all the data is text.
    const qsizetype nul = value->data.indexOf('\0');
    const QByteArray text = nul < 0 ? value->data : value->data.left(nul);
    if (text.isEmpty())
        return defaultValue;
    return registry::decodeAnsi(text);
}

void RegWriteString(RegistryRoot root, const QString& subKey, const QString& valueName,
                    const QString& data)
{
    registryHive(root).setValue(subKey, valueName, RegistryValue::string(data));
}

qint32 RegReadDword(RegistryRoot root, const QString& subKey, const QString& valueName)
{
    const std::optional<RegistryValue> value = registryHive(root).value(subKey, valueName);
    if (!value || value->type != RegistryType::Dword || value->data.size() > 4)
        return 0;
    // Shorter data fills the low bytes of a zeroed 4-byte buffer.
    quint32 number = 0;
    // The lowest byte comes first: 34 12 gives 0x34 | 0x12 << 8 = 0x1234. The unsigned char cast
    // keeps a byte of 0x80 or more from sign-extending over the higher ones.
    for (qsizetype i = 0; i < value->data.size(); ++i)
        number |= quint32(static_cast<unsigned char>(value->data[i])) << (8 * i);
    return static_cast<qint32>(number);
}

void RegRemoveValue(RegistryRoot root, const QString& subKey, const QString& valueName)
{
    registryHive(root).deleteValue(subKey, valueName);
}

} // namespace kalvento
