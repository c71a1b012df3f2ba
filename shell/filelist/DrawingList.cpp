#include "shell/filelist/DrawingList.h"

#include "shell/filelist/SetFileIcon.h"

#include "engine/state/JobGuard.h"
#include "forms/Twips.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

constexpr int SortRole = Qt::UserRole;
constexpr int CellTextRole = Qt::UserRole + 1; // a cell's text where the cell shows something else
constexpr int RowDataRole = Qt::UserRole + 2;

// Sorts by its sort key where it has one (dates and sizes), else by text.
class DrawingItem final : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override
    {
        const QVariant mine = data(SortRole);
        const QVariant theirs = other.data(SortRole);
        if (mine.isValid() && theirs.isValid())
            return QVariant::compare(mine, theirs) == QPartialOrdering::Less;
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

DrawingItem* cell(const QString& text, const QVariant& sortKey = QVariant())
{
    auto* item = new DrawingItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (sortKey.isValid())
        item->setData(SortRole, sortKey);
    return item;
}

} // namespace

DrawingList::DrawingList(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(u"fgFiles"_s);
    setAccessibleName(u"fgFiles"_s);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setShowGrid(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The minimum width holds for the user's dragging; a stored width is
    // taken as it is, so the header itself has none.
    header->setMinimumSectionSize(1);
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        const int minimum = twipsToPixels(MinColumnWidth);
        if (m_userResizes && size < minimum)
            horizontalHeader()->resizeSection(column, minimum);
    });
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, &DrawingList::sortByHeader);
    setIconSize(QSize(16, 16));
}

void DrawingList::setColumnWidthsTwips(int columns, const QString& widths)
{
    const QScopedValueRollback programmatic(m_userResizes, false);
    setColumnCount(columns);
    m_alignment.resize(columns);
    const QStringList entries = widths.split(u',');
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < columns; ++column) {
        bool ok = false;
        const double twips = entries.value(column).trimmed().toDouble(&ok);
        const double width = ok && std::isfinite(twips) && twips >= 0 ? twips : DefaultColumnWidth;
        // A stored width is taken as it is; the minimum holds for dragging.
        header->resizeSection(column, twipsToPixels(std::round(width)));
    }
}

int DrawingList::columnWidthTwips(int column) const
{
    return static_cast<int>(std::lround(pixelsToTwips(horizontalHeader()->sectionSize(column))));
}

QString DrawingList::columnWidthsTwips() const
{
    QStringList widths;
    for (int column = 0; column < columnCount(); ++column)
        widths << QString::number(columnWidthTwips(column));
    return widths.join(u',');
}

void DrawingList::setupColumns()
{
    setColumnCount(6);
    m_alignment.resize(6);
    setHorizontalHeaderLabels(
        {QString(), u"Namn"_s, u"Datum"_s, u"Typ"_s, u"Storlek"_s, QString()});
    for (int column = 0; column <= 4; ++column)
        m_alignment[column] = Qt::AlignLeft | Qt::AlignVCenter;
    m_alignment[4] = Qt::AlignRight | Qt::AlignVCenter;
    m_alignment[5] = Qt::Alignment();
    for (int column = 0; column < 6; ++column)
        applyAlignment(column);
    const QScopedValueRollback programmatic(m_userResizes, false);
    horizontalHeader()->setStretchLastSection(true);
}

void DrawingList::applyAlignment(int column)
{
    if (!m_alignment.value(column))
        return;
    for (int row = 0; row < rowCount(); ++row) {
        if (QTableWidgetItem* item = this->item(row, column))
            item->setTextAlignment(m_alignment[column]);
    }
}

void DrawingList::clearRows()
{
    setRowCount(0);
    m_sortColumn = -1;
    horizontalHeader()->setSortIndicatorShown(false);
}

void DrawingList::addRow(const DrawingRow& drawing)
{
    const int row = rowCount();
    insertRow(row);
    // Column 0 holds "-1" (true) in every row, shown as a ticked box.
    DrawingItem* tick = cell(QString());
    tick->setData(CellTextRole, u"-1"_s);
    tick->setData(Qt::CheckStateRole, Qt::Checked);
    tick->setData(RowDataRole, 0);
    DrawingItem* name = cell(drawing.name);
    SetFileIcon(drawing.name);
    name->setIcon(CurrentIcon());
    const QList<QTableWidgetItem*> cells{
        tick,
        name,
        cell(drawing.date, drawing.changed),
        cell(drawing.type),
        cell(drawing.size, drawing.bytes),
        cell(QString()),
    };
    for (int column = 0; column < cells.size(); ++column) {
        if (column >= columnCount()) {
            delete cells[column];
            continue;
        }
        if (m_alignment.value(column))
            cells[column]->setTextAlignment(m_alignment[column]);
        setItem(row, column, cells[column]);
    }
}

QString DrawingList::gridText(int row, int column) const
{
    if (row == 0) {
        const QTableWidgetItem* header = horizontalHeaderItem(column);
        return header ? header->text() : QString();
    }
    const QTableWidgetItem* cellItem = item(row - 1, column);
    if (!cellItem)
        return {};
    const QVariant text = cellItem->data(CellTextRole);
    return text.isValid() ? text.toString() : cellItem->text();
}

int DrawingList::rowData(int row) const
{
    const QTableWidgetItem* first = row > 0 ? item(row - 1, 0) : nullptr;
    return first ? first->data(RowDataRole).toInt() : 0;
}

QVector<int> DrawingList::selectedGridRows() const
{
    QVector<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (selectionModel()->isRowSelected(row, QModelIndex()))
            rows.append(row + 1);
    }
    return rows;
}

void DrawingList::selectAllDrawings()
{
    if (gridRows() > 1)
        selectAll();
}

void DrawingList::deselectAllDrawings()
{
    // Selecting the header row's first cell leaves no drawing selected.
    if (gridRows() > 1) {
        clearSelection();
        setCurrentCell(-1, -1);
    }
}

void DrawingList::sortByHeader(int column)
{
    if (isJobRunning())
        return;
    // The header turns its indicator by itself on a click; the order here is
    // the list's own: a new column ascending, the same column the other way.
    QHeaderView* header = horizontalHeader();
    const Qt::SortOrder order = m_sortColumn == column && m_sortOrder == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    m_sortColumn = column;
    m_sortOrder = order;
    header->setSortIndicator(column, order);
    header->setSortIndicatorShown(true);
    sortItems(column, order);
}

// While a job lets pending events run, the drawing selection that it reads
// row by row must not change.
void DrawingList::mousePressEvent(QMouseEvent* event)
{
    if (isJobRunning())
        return event->ignore();
    // The right button opens the popup on release and leaves the selection
    // alone: the popup's commands work on the rows selected before.
    if (event->button() == Qt::RightButton)
        return event->accept();
    QTableWidget::mousePressEvent(event);
}

void DrawingList::keyPressEvent(QKeyEvent* event)
{
    if (isJobRunning())
        return event->ignore();
    QTableWidget::keyPressEvent(event);
}

void DrawingList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        Q_EMIT popupRequested(event->globalPosition().toPoint());
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

void DrawingList::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse shows the popup on release; the keyboard's menu key here.
    if (event->reason() == QContextMenuEvent::Keyboard)
        Q_EMIT popupRequested(event->globalPos());
    event->accept();
}

} // namespace kalvento
