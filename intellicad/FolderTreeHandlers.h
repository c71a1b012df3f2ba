#pragma once

#include "intellicad/TreePopup.h"

#include <QObject>
#include <QPoint>

#include <functional>

namespace kalvento::intellicad {

class OutlineGrid;

// The main window's handlers of the folder tree's notifications. Connects
// itself to `fgTree` for its lifetime; calls out to the main window's
// FillFileList and to the command bars for the popup.
class FolderTreeHandlers : public QObject {
    Q_OBJECT

public:
    FolderTreeHandlers(OutlineGrid& fgTree, std::function<void()> fillFileList,
                       PopupMenus& popupMenus, QObject* parent = nullptr);

    // Key numbers: 37 left, 38 up, 39 right, 40 down, 32 space.
    static constexpr int KeyLeft = 37;
    static constexpr int KeyUp = 38;
    static constexpr int KeyRight = 39;
    static constexpr int KeyDown = 40;
    static constexpr int KeySpace = 32;
    static constexpr int LeftButton = 1;
    static constexpr int RightButton = 2;

    void fgTree_BeforeCollapse(qint32 row, qint16 state, bool& cancel);
    void fgTree_KeyDown(int keyCode, int shift);
    void fgTree_KeyUp(int keyCode, int shift);
    void fgTree_MouseUp(int button, int shift, QPoint screenPosition);
    void fgTree_DblClick();

private:
    void fillFileList();

    OutlineGrid& m_fgTree;
    std::function<void()> m_fillFileList;
    PopupMenus& m_popupMenus;
};

} // namespace kalvento::intellicad
