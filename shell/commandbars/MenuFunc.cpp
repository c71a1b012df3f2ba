#include "shell/commandbars/MenuFunc.h"

#include "engine/SharedState.h"

#include <QAction>
#include <QColor>
#include <QPalette>
#include <QWidget>

#include <array>

namespace kalvento {

QAction* AddCommandBarControl(CommandBars& bars, QWidget* bar, CommandBars::ControlKind kind,
                              int id, const QString& caption, bool beginGroup,
                              const QString& tooltip, CommandBars::ButtonStyle style,
                              const QString& category)
{
    QAction* control = bars.add(bar, kind, id, caption);
    bars.setBeginGroup(control, beginGroup);
    control->setToolTip(tooltip);
    bars.setStyle(control, style);
    CommandBars::setCategory(control, category);
    return control;
}

bool keepsOwnColor(const QString& controlName)
{
    static const std::array<QStringView, 19> prefixes{
        u"cmd", u"sli", u"txt", u"img", u"lin", u"cbo", u"com", u"fg_", u"sta", u"mnu",
        u"fgf", u"fgs", u"fgt", u"fgd", u"tim", u"sys", u"tra", u"pop", u"tab"};
    const QString start = controlName.left(3).toLower();
    for (QStringView prefix : prefixes) {
        if (start == prefix)
            return true;
    }
    return false;
}

namespace {

void setBackColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), color);
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

void ColorControlsByPrefix(QWidget* form, qint16 offset)
{
    const QColor color = QColor::fromRgb((shared().ThemeBackColor + offset) & 0xFFFFFF);
    setBackColor(form, color);
    for (QWidget* control : form->findChildren<QWidget*>()) {
        // The form's controls are the widgets the program named; Qt's own
        // parts of a widget (a list's viewport, a spin box's editor) are not.
        // Each member of a control array ("lblX_1") is a control of its own;
        // its name begins like the array's.
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (!keepsOwnColor(name))
            setBackColor(control, color);
    }
}

} // namespace kalvento
