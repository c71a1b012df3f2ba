#include "shell/settings/CaptionLabel.h"

#include <QPainter>
#include <QStyle>

namespace kalvento {

namespace {

QString withLineBreaks(QString text)
{
    return text.replace(QChar(13), QChar::LineSeparator);
}

} // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString CaptionLabel::shownText() const
{
    // An ampersand marks the next character as the access key and is not
    // shown itself; a doubled one shows once.
    const QString source = withLineBreaks(text());
    QString shown;
    shown.reserve(source.size());
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == u'&' && i + 1 < source.size())
            ++i;
        shown += source[i];
    }
    return shown;
}

void CaptionLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int flags = int(alignment()) | Qt::TextShowMnemonic;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(),
                          withLineBreaks(text()), foregroundRole());
}

} // namespace kalvento
