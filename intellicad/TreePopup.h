#pragma once

#include <QPoint>
#include <QString>
#include <QVector>

namespace kalvento::intellicad {

// The command that rebuilds the folder tree, from the tree's popup menu.
inline constexpr qint32 RefreshTreeCommand = 911;

// One button of a popup bar. Its icon is the image whose id text is the
// command id ("911").
struct PopupButton {
    qint32 id = 0;
    QString caption;
    bool separatorBefore = false;
    bool temporary = false;
};

// A popup bar to be added to the command bars and shown at once; a chosen
// button sends its id to the command dispatcher.
struct PopupRequest {
    QString barName;
    QVector<PopupButton> buttons;
    QPoint screenPosition; // where the mouse was released, in screen pixels
};

// What the folder tree needs of the command bars.
class PopupMenus {
public:
    virtual ~PopupMenus() = default;
    virtual void showPopup(const PopupRequest& request) = 0;
};

// The tree's popup: the bar "Popup" with the one button 911 "Uppdatera",
// a separator before it.
PopupRequest TreePopup(QPoint screenPosition);

} // namespace kalvento::intellicad
