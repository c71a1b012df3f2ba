#pragma once

#include "TestEnvironment.h"

#include <QString>

#include <cstdlib>

namespace kalvento::test {

// Points the per-user store at a fresh file for the lifetime of the object,
// so tests run in one process never see each other's values.
class ScratchStore {
public:
    ScratchStore()
        : m_path(makeTempFolder(QStringLiteral("store")) + QStringLiteral("/registry.sqlite"))
    {
        setenv("KALVENTO_REGISTRY_FILE", m_path.toUtf8().constData(), 1);
    }
    ~ScratchStore() { unsetenv("KALVENTO_REGISTRY_FILE"); }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    QString path() const { return m_path; }

private:
    QString m_path;
};

} // namespace kalvento::test
