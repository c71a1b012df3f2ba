/*
 * Turns a bar-separated filter string into Qt name filters by walking its parts in pairs and
 * rewriting the patterns of each pair.
 */
#include "platform/desktop/widgets/FileDialogFilter.h"

using namespace Qt::StringLiterals;

namespace kalvento::desktop {

namespace {

QString qtPatterns(const QString& patterns)
{
    QStringList result;
    for (const QString& part : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty())
            continue;
        result.append(pattern == u"*.*"_s ? u"*"_s : pattern);
    }
    return result.isEmpty() ? u"*"_s : result.join(u' ');
}

} // namespace

QStringList qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // The bound i + 1 drops an unpaired last part: "A|*.a|" splits into three parts and gives the
    // one filter "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts[i] + u" ("_s + qtPatterns(parts[i + 1]) + u')');
    return filters;
}

} // namespace kalvento::desktop
