/*
 * Adds a control to a command bar and sets its properties in one call, for callers that would
 * otherwise repeat these steps.
 */
#include "shell/commandbars/MenuFunc.h"

#include <QAction>
#include <QWidget>

namespace kalvento {

QAction* AddCommandBarControl(CommandBars& bars, QWidget* bar, CommandBars::ControlKind kind,
                              int id, const QString& caption, bool beginGroup,
                              const QString& tooltip, CommandBars::ButtonStyle style,
                              const QString& category)
{
    // The control has to be added first, because the later steps work on the action returned here.
    QAction* control = bars.add(bar, kind, id, caption);
    bars.setBeginGroup(control, beginGroup);
    control->setToolTip(tooltip);
    bars.setStyle(control, style);
    CommandBars::setCategory(control, category);
    return control;
}

} // namespace kalvento
