#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QVector>

namespace kalvento::intellicad {

class OutlineGrid;

// The rows of an OutlineGrid as a tree for a view: a row's parent is the node
// it belongs to. The model shows a copy of the grid taken when the grid's
// update mode is 2, so a rebuild or an insertion under way is shown once,
// when it ends. Each index carries its grid row number as internal id.
class OutlineTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit OutlineTreeModel(OutlineGrid& grid, QObject* parent = nullptr);

    // The pictures by name; the defaults are the style's standard icons.
    void setPictures(const QHash<QString, QIcon>& pictures);

    QModelIndex indexOfRow(qint32 gridRow) const;
    qint32 gridRow(const QModelIndex& index) const; // -1 for an invalid index
    bool isCollapsed(qint32 gridRow) const;
    bool isNode(qint32 gridRow) const;
    // A rebuild waits for the grid's update mode to return to 2.
    bool isPending() const { return m_pending; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // The copy was taken anew: every index changed.
    void rebuilt();
    // A row was expanded or collapsed (-1: several rows).
    void collapsedStateChanged(qint32 gridRow);

private:
    struct Item {
        QString text;
        QString picture;
        bool bold = false;
        bool node = false;
        bool collapsed = false;
        qint32 parent = -1; // grid row of the node it belongs to
        int position = 0;   // among its parent's children
    };

    void structureChanged();
    void rowChanged(qint32 row);
    void collapsedChanged(qint32 row);
    void updateModeChanged(int mode);
    void rebuild();
    const QVector<qint32>& childrenOf(qint32 parentRow) const;

    OutlineGrid& m_grid;
    QVector<Item> m_items;
    QVector<QVector<qint32>> m_children; // [parent grid row + 1]
    QHash<QString, QIcon> m_pictures;
    bool m_pending = false;
};

} // namespace kalvento::intellicad
