#pragma once

#include "platform/memory/BulkAllocator.h"

#include <QStringView>

#include <cstdint>
#include <vector>

namespace kalvento::sheet {

// Where a text stands in a TextStore; the empty text is {0, 0}.
struct TextRef {
    uint32_t offset = 0;
    uint32_t length = 0;
};

// The texts of a worksheet's cells, one after another in one run of UTF-16
// code units: a cell refers to its text by place, so that a cell costs no
// allocation of its own and cells that show the same shared string refer to
// one copy of it. Texts are only added; a text that no cell shows any more
// stays until its owner copies the texts it still needs to a new store.
class TextStore {
public:
    void reserve(qsizetype units) { m_units.reserve(static_cast<size_t>(units)); }
    // Code units held, the texts no cell shows any more included.
    qsizetype size() const { return static_cast<qsizetype>(m_units.size()); }

    // Adds a copy of `text`, which may itself lie in this store.
    TextRef add(QStringView text);

    // A text made piece by piece, as a string arrives across records: note
    // size() before the first piece, append the pieces, then textSince()
    // gives the whole.
    void appendLatin1(const unsigned char* bytes, qsizetype count);
    void appendUtf16LE(const unsigned char* bytes, qsizetype count);
    TextRef textSince(qsizetype start) const;

    // Valid until the store next grows.
    QStringView view(TextRef text) const
    {
        return QStringView(m_units.data() + text.offset, static_cast<qsizetype>(text.length));
    }

private:
    char16_t* extend(qsizetype count);

    std::vector<char16_t, memory::BulkAllocator<char16_t>> m_units;
};

} // namespace kalvento::sheet
