#include "shell/settings/FormHelpers.h"

#include "engine/SharedState.h"
#include "engine/ui/Twips.h"

#include <QWidget>

#include <array>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// Controls whose names begin with these keep their own colours.
constexpr std::array kKeepOwnColour = {
    u"cmd", u"sli", u"txt", u"img", u"lin", u"cbo", u"com", u"fg_", u"sta", u"mnu",
    u"fgf", u"fgs", u"fgt", u"fgd", u"tim", u"sys", u"tra", u"pop", u"tab",
};

bool keepsOwnColour(const QString& name)
{
    const QString prefix = name.left(3).toLower();
    for (const char16_t* keep : kKeepOwnColour) {
        if (prefix == QStringView(keep))
            return true;
    }
    return false;
}

void setBackColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

} // namespace

void placeTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                         twipsToPixels(height));
}

QFont tahoma(double pointSize, bool bold)
{
    // The forms were laid out for Tahoma; where it is missing, a narrow face
    // keeps the captions within their controls.
    QFont font(u"Tahoma"_s);
    font.setFamilies({u"Tahoma"_s, u"DejaVu Sans Condensed"_s});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void setForeColor(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    control->setPalette(palette);
}

void ColorControlsByPrefix(QWidget* form, qint16 offset)
{
    const QColor color = QColor::fromRgb(static_cast<QRgb>(shared().ThemeBackColor + offset));
    setBackColor(form, color);
    form->setAutoFillBackground(true);
    // The controls are the named widgets; Qt's own inner widgets carry no
    // name or one beginning with "qt_".
    const QList<QWidget*> controls = form->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(u"qt_"_s) || keepsOwnColour(name))
            continue;
        setBackColor(control, color);
    }
}

} // namespace kalvento
