#pragma once

#include "engine/text/TranslationPair.h"

#include <QString>
#include <QVector>

namespace kalvento::test {

// TranslateText done the plain way: every pair of the table in order, the
// text compared or searched and replaced directly. Slow, and obviously what
// the matching must do: the reference the fast matchers are held to.
bool plainTranslate(QString& text, const QVector<TranslationPair>& table, bool stopAtFirst,
                    qint16 exact);

} // namespace kalvento::test
