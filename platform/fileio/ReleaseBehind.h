#pragma once

#include "platform/fileio/FileMapping.h"

#include <memory>

namespace kalvento::fileio {

// Follows a reader that goes through a mapped file front to back, maybe
// several times over, and gives back the pages it has left well behind: a
// pass over a drawing of hundreds of megabytes then holds a few megabytes of
// it at a time instead of all of it. Pages it needs again are read back from
// the system's file cache. Without a mapping (content read into memory) it
// does nothing.
class ReleaseBehind {
public:
    ReleaseBehind() = default;
    explicit ReleaseBehind(std::shared_ptr<const FileMapping> mapping)
        : m_mapping(std::move(mapping))
    {
    }

    // The reader is at `position` now.
    void reached(qsizetype position)
    {
        if (position < m_from)
            startOver(position);
        else if (position - m_from >= Stretch && m_mapping)
            releaseUpTo(position);
        m_last = position;
    }

private:
    // Given back in stretches of this many bytes, the last Margin bytes before
    // the reader kept (an entity's tags lie just before the place read).
    static constexpr qsizetype Stretch = qsizetype(4) << 20;
    static constexpr qsizetype Margin = qsizetype(1) << 20;

    void releaseUpTo(qsizetype position)
    {
        m_mapping->releasePages(m_from, position - Margin);
        m_from = position - Margin;
    }

    // Another pass begins: what the last one still holds goes first.
    void startOver(qsizetype position)
    {
        if (m_mapping)
            m_mapping->releasePages(m_from, m_last);
        m_from = position;
    }

    std::shared_ptr<const FileMapping> m_mapping;
    qsizetype m_from = 0; // from here on, pages may be held
    qsizetype m_last = 0; // where the reader was last
};

} // namespace kalvento::fileio
