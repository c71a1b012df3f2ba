/*
 * Builds the about box's strings from plain values, without any state. Both version texts read the
 * version through one parser, so they agree on the numbers and differ only in how they write the
 * minor one.
 */
#include "shell/about/AboutTexts.h"

#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

struct VersionNumbers {
    int major = 0;
    int minor = 0;
};

VersionNumbers versionNumbers(const QString& version)
{
    // A part that is absent or no number becomes 0: "3" gives 3 and 0, and a third part is
    // ignored.
    const QStringList parts = version.split(u'.');
    return {parts.value(0).toInt(), parts.value(1).toInt()};
}

} // namespace

QString versionText(const QString& version, int revision)
{
    const VersionNumbers numbers = versionNumbers(version);
    QString text = u"Version "_s + QString::number(numbers.major) + u'.' +
                   QString::number(numbers.minor).rightJustified(2, u'0');
    // 96 is the code just before 'a', so revision 1 gives 'a' and 26 gives 'z'.
    if (revision > 0)
        text += QChar(96 + revision);
    return text;
}

QString mailSubject(const QString& productName, const QString& version)
{
    const VersionNumbers numbers = versionNumbers(version);
    return productName + u" - Version "_s + QString::number(numbers.major) + u'.' +
           QString::number(numbers.minor);
}

QString mailtoUri(const QString& address, const QString& subject)
{
    return u"mailto:"_s + QString::fromLatin1(QUrl::toPercentEncoding(address, "@")) +
           u"?subject="_s + QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

QString legalNoticeCaption(const QString& notice)
{
    QString caption = notice;
    return caption.replace(u"& "_s, u"&& "_s);
}

} // namespace kalvento
