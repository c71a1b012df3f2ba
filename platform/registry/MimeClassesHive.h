#pragma once

#include "platform/registry/RegistryHive.h"

namespace kalvento::registry {

// The classes root, answered from the desktop's MIME database: the default
// value of key ".ext" is the name of the MIME type registered for that
// extension, and the default value of the key named by a MIME type is its
// description (a type registered without one has a key without a default
// value). Nothing else exists there, and nothing can be written.
class MimeClassesHive final : public RegistryHive {
public:
    bool keyExists(const QString& keyPath) override;
    std::optional<RegistryValue> value(const QString& keyPath, const QString& name) override;
    bool apply(const QList<RegistryEdit>& edits) override;

private:
    struct Key {
        bool exists = false;
        std::optional<QString> defaultValue;
    };
    // A top-level key: whether it exists and its default value.
    static Key lookUp(const QString& key);
};

} // namespace kalvento::registry
