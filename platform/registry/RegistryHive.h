#pragma once

#include "platform/registry/RegistryValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalvento::registry {

// One change to a hive. Key paths are relative to the hive's root and use
// backslashes; names of keys and values compare without regard to case.
struct RegistryEdit {
    enum class Kind {
        CreateKey,     // creates the key and every missing key above it
        DeleteKeyTree, // removes the key with its values and all keys below it
        SetValue,      // creates the key when missing, then writes the value
        DeleteValue,   // removes one value; sub-keys of the same name stay
    };
    Kind kind = Kind::CreateKey;
    QString keyPath;
    QString valueName; // empty: the key's default value
    RegistryValue value;
};

// A tree of keys holding typed values: one root of the registry.
class RegistryHive {
public:
    virtual ~RegistryHive() = default;

    virtual bool keyExists(const QString& keyPath) = 0;

    // The value, or nothing when the key or the value is missing (or the hive
    // cannot be read).
    virtual std::optional<RegistryValue> value(const QString& keyPath, const QString& name) = 0;

    // Applies every edit in one transaction: all of them or none. Returns false
    // when the hive is read-only or the write failed; the hive is then as it
    // was. Deleting a missing value or key is no failure.
    virtual bool apply(const QList<RegistryEdit>& edits) = 0;

    bool createKey(const QString& keyPath);
    bool deleteKeyTree(const QString& keyPath);
    bool setValue(const QString& keyPath, const QString& name, const RegistryValue& value);
    bool deleteValue(const QString& keyPath, const QString& name);
};

// The components of a key path: split at backslashes, empty ones dropped.
QStringList keyPathComponents(const QString& keyPath);

// The canonical spelling of a key path ("a\\\\b\\" -> "a\\b") and the form in
// which paths and names are compared (case-folded).
QString normalizedKeyPath(const QString& keyPath);
QString foldedName(const QString& name);

} // namespace kalvento::registry
