/*
 * Picks the dialect from the start of the class name, whatever its case; an unmatched name leaves
 * the family at AutoCad.
 */
#include "platform/cad/host/CadDialect.h"

namespace kalvento::cad {

Dialect dialectForClass(const QString& className)
{
    Dialect dialect;
    if (className.startsWith(QLatin1String("icad."), Qt::CaseInsensitive))
        dialect.family = Dialect::Family::IntelliCad;
    else if (className.startsWith(QLatin1String("BricscadApp."), Qt::CaseInsensitive))
        dialect.family = Dialect::Family::BricsCad;
    return dialect;
}

} // namespace kalvento::cad
