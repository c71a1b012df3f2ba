#include "engine/files/FileSearch.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

namespace kalvento {

namespace {

// A file-name wildcard as the Windows file search reads it: "*" is any run of
// characters, "?" one character, except that a run of "?" directly before a
// "." or at the end may also match fewer characters (but no "."), and a final
// ".*" also matches a name without extension. Every other character stands
// for itself ("[" included); case does not count.
QRegularExpression wildcardExpression(QStringView wildcard)
{
    const bool optionalExtension = wildcard.endsWith(u".*");
    const QStringView body = optionalExtension ? wildcard.chopped(2) : wildcard;
    QString expression = QStringLiteral("\\A(?:");
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == u'*') {
            expression += QStringLiteral(".*");
        } else if (c == u'?') {
            qsizetype runEnd = i;
            while (runEnd < body.size() && body[runEnd] == u'?')
                ++runEnd;
            const bool mayBeNone = runEnd == body.size() || body[runEnd] == u'.';
            expression += mayBeNone ? QStringLiteral("[^.]?") : QStringLiteral(".");
        } else {
            expression += QRegularExpression::escape(QString(c));
        }
    }
    if (optionalExtension)
        expression += QStringLiteral("(?:\\..*)?");
    expression += QStringLiteral(")\\z");
    return QRegularExpression(expression, QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

QStringList FindFiles(const QString& pattern)
{
    const qsizetype slash = pattern.lastIndexOf(u'/');
    const QString folder = slash < 0    ? QStringLiteral(".")
                           : slash == 0 ? QStringLiteral("/")
                                        : pattern.left(slash);
    const QStringView wildcard = QStringView(pattern).sliced(slash + 1);

    QStringList names;
    if (!wildcard.isEmpty()) {
        const QRegularExpression expression = wildcardExpression(wildcard);
        QDirIterator entries(folder,
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (names.size() < FindFilesLimit && entries.hasNext()) {
            entries.next();
            const QString name = entries.fileName();
            if (expression.match(name).hasMatch())
                names.append(name);
        }
    }
    if (names.isEmpty())
        names.append(QString());
    return names;
}

QString StripAtNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

} // namespace kalvento
