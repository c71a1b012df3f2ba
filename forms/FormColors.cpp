/*
 * Colours forms and controls through their palettes, leaving out controls whose name prefix marks
 * them as having their own look. ColorControlsByPrefix computes one colour from the shared theme
 * value and applies it to the form, then to each child that passes the name test.
 */
#include "forms/FormColors.h"

#include "engine/state/SharedState.h"

#include <QWidget>

#include <algorithm>

namespace kalvento {

void setBackColor(QWidget* control, const QColor& color)
{
    // Changes a copy of the current palette, so the other colour roles are kept.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    control->setPalette(palette);
}

void setForeColor(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    // Widgets differ in the role they draw text with, so both are set.
    palette.setColor(QPalette::Text, color);
    control->setPalette(palette);
}

bool takesThemeColor(const QString& controlName)
{
    static const QString designPrefixes[] = {
        QStringLiteral("cmd"), QStringLiteral("sli"), QStringLiteral("txt"), QStringLiteral("img"),
        QStringLiteral("lin"), QStringLiteral("cbo"), QStringLiteral("com"), QStringLiteral("fg_"),
        QStringLiteral("sta"), QStringLiteral("mnu"), QStringLiteral("fgf"), QStringLiteral("fgs"),
        QStringLiteral("fgt"), QStringLiteral("fgd"), QStringLiteral("tim"), QStringLiteral("sys"),
        QStringLiteral("tra"), QStringLiteral("pop"), QStringLiteral("tab"),
    };
    // Lowered to match the prefixes: "cmdOK" becomes "cmdok" and is left out, while "Label1" takes
    // the colour.
    const QString name = controlName.toLower();
    return std::none_of(std::begin(designPrefixes), std::end(designPrefixes),
                        [&](const QString& prefix) { return name.startsWith(prefix); });
}

void ColorControlsByPrefix(QWidget* form, qint16 offset)
{
    const QColor color = QColor::fromRgb(static_cast<QRgb>(shared().ThemeBackColor + offset));
    setBackColor(form, color);
    form->setAutoFillBackground(true);
    // The search is recursive, so controls nested in frames are reached as well.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !takesThemeColor(name))
            continue;
        setBackColor(control, color);
    }
}

} // namespace kalvento
