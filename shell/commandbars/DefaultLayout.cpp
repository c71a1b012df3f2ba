/*
 * Produces registry file text for the layout of a freshly built set of command bars. It builds the
 * bars in a temporary window and uses the same edits as saving, so both describe a layout alike.
 */
#include "shell/commandbars/DefaultLayout.h"

#include "shell/commandbars/CommandBarLayout.h"
#include "shell/commandbars/CommandBars.h"
#include "shell/commandbars/SetupCommandBars.h"
#include "shell/mainwindow/ProductNames.h"

#include "platform/registry/RegFileWriter.h"

#include <QMainWindow>

using namespace Qt::StringLiterals;

namespace kalvento {

QString defaultLayoutRegText()
{
    QMainWindow window;
    // The window owns the kit and destroys it on return.
    auto* bars = new CommandBars(&window);
    SetupCommandBars(*bars, QString());
    return registry::regFileText(commandBarLayoutEdits(bars->layoutState(),
                                                       static_cast<int>(bars->toolBars().size()),
                                                       CompanyName, ProductName, u"Layout"_s));
}

} // namespace kalvento
