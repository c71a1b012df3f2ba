/*
 * Describes the tree's popup as plain data; showing it is left to the PopupMenus implementation
 * that receives the request.
 */
#include "intellicad/TreePopup.h"

namespace kalvento::intellicad {

PopupRequest TreePopup(QPoint screenPosition)
{
    PopupButton refresh;
    refresh.id = RefreshTreeCommand;
    refresh.caption = QStringLiteral("Uppdatera");
    refresh.separatorBefore = true;
    refresh.temporary = false;
    return PopupRequest{QStringLiteral("Popup"), {refresh}, screenPosition};
}

} // namespace kalvento::intellicad
