#pragma once

#include "forms/Twips.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace kalvento {

// The left half of the main window's frame, where the user picks the folder
// whose drawings are listed. The main window places it (its left and width
// stay as the pane has them; ArrangeControls sets top and height), tells it
// once at load which folder to select and show, and lists a folder when the
// pane reports that the user made it current. A deliverable may put a pane of
// its own in this place.
class FolderPane : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The pane's place and size in the frame at design time, in twips.
    virtual TwipsRect designGeometryTwips() const = 0;

    // Makes `folder` current and scrolls it into view, without reporting it as
    // a change. A folder that does not exist leaves the pane as it was.
    virtual void selectAndShow(const QString& folder) = 0;

    // The folder that is current in the pane (empty when none).
    virtual QString currentFolder() const = 0;

    // At load: shows the start folder and reports the folder to list. By
    // default the pane selects and shows it and reports it as it stands; a
    // pane that finds its way to the folder reports what it found.
    virtual void openStartFolder(const QString& folder)
    {
        selectAndShow(folder);
        Q_EMIT folderChanged(folder);
    }

Q_SIGNALS:
    // The user made another folder current; `folder` is its full path.
    void folderChanged(const QString& folder);
};

// Makes the folder pane of the main window; the default makes FolderView.
using FolderPaneFactory = std::function<FolderPane*(QWidget* parent)>;
void setFolderPaneFactory(FolderPaneFactory factory); // empty: back to FolderView
FolderPane* createFolderPane(QWidget* parent);

} // namespace kalvento
