#pragma once

#include "intellicad/TreePopup.h"

namespace kalvento {
class CommandBars;
}

namespace kalvento::intellicad {

// The folder tree's popups as bars of the main window's command bars: a
// chosen button is executed like any other control, so its id reaches the
// command dispatcher.
class CommandBarPopups final : public PopupMenus {
public:
    explicit CommandBarPopups(CommandBars& commandBars) : m_commandBars(commandBars) {}
    void showPopup(const PopupRequest& request) override;

private:
    CommandBars& m_commandBars;
};

} // namespace kalvento::intellicad
