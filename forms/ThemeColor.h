#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace kalvento {

// What one named control of a form does with the theme colour when the form
// loads.
enum class ControlColor {
    Theme,         // takes the theme colour and paints it
    Design,        // keeps its design colour and paints it, so that the
                   // form's colour does not show through
    OwnBackground, // keeps its design colour; it draws its own background
};
using ControlColorRule = std::function<ControlColor(const QWidget& control)>;

// Gives `form` the theme colour and colours each of its named controls as
// `rule` says; a control's design colour is the form's colour before it took
// the theme colour. Controls without a name are left alone.
void applyThemeColor(QWidget& form, const QColor& theme, const ControlColorRule& rule);

// The rule of the settings dialog and the about box: a control takes the
// theme colour unless its name, in lower case, begins with one of "cmd",
// "sli", "txt", "img", "lin", "cbo", "com", "fg_", "sta", "mnu", "fgf",
// "fgs", "fgt", "fgd", "tim", "sys", "tra", "pop" or "tab".
bool takesThemeColor(const QString& controlName);

} // namespace kalvento
