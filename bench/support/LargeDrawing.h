#pragma once

#include <QString>

namespace kalvento::bench {

// A drawing of about `size` bytes made of title blocks with four attributes,
// a TEXT and an MTEXT each (R2018 style); every tenth MTEXT is a long one in
// three chunks. Returns its path, or nothing when it cannot be written.
QString writeLargeDrawing(const QString& folder, qint64 size);

// What a translation does to such a drawing in the host: opens it, rewrites
// every attribute and text, and saves it.
void rewriteEveryText(const QString& path);

} // namespace kalvento::bench
