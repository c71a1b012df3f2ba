#pragma once

#include "platform/desktop/Volumes.h"

#include <utility>

namespace kalvento::test {

// A fixed list of mounted volumes, installed for the object's lifetime.
class FakeVolumes final : public desktop::Volumes {
public:
    explicit FakeVolumes(QVector<desktop::Volume> list = {}) : list(std::move(list))
    {
        desktop::setVolumes(this);
    }
    ~FakeVolumes() override { desktop::setVolumes(nullptr); }
    FakeVolumes(const FakeVolumes&) = delete;
    FakeVolumes& operator=(const FakeVolumes&) = delete;

    QVector<desktop::Volume> mountedVolumes() override { return list; }

    QVector<desktop::Volume> list;
};

// A ready fixed disk on a block device.
inline desktop::Volume fixedVolume(const QString& mountPath, const QString& name = QString())
{
    return {mountPath, QStringLiteral("ext4"), QStringLiteral("/dev/sda1"), name, true, false};
}

} // namespace kalvento::test
