#pragma once

#include "shell/filelist/FolderPane.h"

class QFileSystemModel;
class QTreeView;

namespace kalvento {

// The folder pane FolderView: the folders of the file system as a tree (no
// files), from the root folder down.
class FolderView final : public FolderPane {
    Q_OBJECT

public:
    explicit FolderView(QWidget* parent = nullptr);

    TwipsRect designGeometryTwips() const override;
    void selectAndShow(const QString& folder) override;
    QString currentFolder() const override;

    QTreeView* tree() const { return m_tree; }
    QFileSystemModel* model() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void currentChanged(const QModelIndex& current);
    void scrollToCurrent();

    QFileSystemModel* m_model;
    QTreeView* m_tree;
    bool m_selecting = false;
    bool m_showPending = false;
};

} // namespace kalvento
