/*
 * Colours a form and its named child widgets through the Window role of their palettes.
 * applyThemeColor reads the form's colour, recolours the form, then asks the caller's rule about
 * each named descendant. takesThemeColor is a plain name test on which such a rule can be built.
 */
#include "forms/ThemeColor.h"

#include <QWidget>

#include <algorithm>

namespace kalvento {

namespace {

void setBackColor(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
}

} // namespace

void applyThemeColor(QWidget& form, const QColor& theme, const ControlColorRule& rule)
{
    // Read before the form is recoloured; afterwards this colour could no longer be had from its
    // palette.
    const QColor design = form.palette().color(QPalette::Window);
    setBackColor(form, theme);
    form.setAutoFillBackground(true);
    // The search is recursive, so controls nested inside other controls are coloured too.
    for (QWidget* control : form.findChildren<QWidget*>()) {
        if (control->objectName().isEmpty())
            continue;
        const ControlColor color = rule(*control);
        // Set even where it is the design colour, so that the form's colour,
        // which its children inherit, does not take its place.
        setBackColor(*control, color == ControlColor::Theme ? theme : design);
        if (color != ControlColor::OwnBackground)
            control->setAutoFillBackground(true);
    }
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
    const QString name = controlName.toLower();
    // Matches prefixes only: "cmdOK" becomes "cmdok" and gives false, while "lblTitle" and an
    // empty name give true.
    return std::none_of(std::begin(designPrefixes), std::end(designPrefixes),
                        [&](const QString& prefix) { return name.startsWith(prefix); });
}

} // namespace kalvento
