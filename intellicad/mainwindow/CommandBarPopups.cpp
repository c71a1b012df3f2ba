/*
 * Turns a popup request into a real popup bar: the bar is created and named, its buttons are added
 * in the order of the request, and then it is shown at the requested screen position.
 */
#include "intellicad/mainwindow/CommandBarPopups.h"

#include "shell/commandbars/CommandBars.h"

#include <QAction>
#include <QMenu>

namespace kalvento::intellicad {

void CommandBarPopups::showPopup(const PopupRequest& request)
{
    QMenu* popup = m_commandBars.createPopupBar();
    popup->setObjectName(request.barName);
    popup->setTitle(request.barName);
    for (const PopupButton& button : request.buttons) {
        QAction* control =
            m_commandBars.add(popup, CommandBars::ControlKind::Button, button.id, button.caption);
        m_commandBars.setBeginGroup(control, button.separatorBefore);
    }
    m_commandBars.showPopupBar(popup, request.screenPosition);
}

} // namespace kalvento::intellicad
