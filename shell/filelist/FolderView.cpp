/*
 * Shows the folder tree in a QTreeView over a QFileSystemModel and holds the replaceable factory
 * that decides which pane the main window gets. A current-row change becomes folderChanged unless
 * selectAndShow caused it, which m_selecting marks. Because the model fills in the background,
 * m_showPending keeps the chosen folder scrolled into view while rows arrive. A click, wheel turn,
 * key press or reported folder change ends that.
 */
#include "shell/filelist/FolderView.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// The function-local static is built on first use, so a factory can be set even during static
// initialisation of another source file.
FolderPaneFactory& factory()
{
    static FolderPaneFactory make;
    return make;
}

} // namespace

void setFolderPaneFactory(FolderPaneFactory make)
{
    factory() = std::move(make);
}

FolderPane* createFolderPane(QWidget* parent)
{
    // An empty std::function tests false, which is how clearing the factory brings FolderView
    // back.
    if (factory())
        return factory()(parent);
    return new FolderView(parent);
}

FolderView::FolderView(QWidget* parent) : FolderPane(parent)
{
    setObjectName(u"FolderView"_s);
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    m_model->setRootPath(u"/"_s);

    m_tree = new QTreeView(this);
    m_tree->setObjectName(u"FolderViewTree"_s);
    m_tree->setAccessibleName(u"FolderView"_s);
    m_tree->setModel(m_model);
    // The parent of "/" is the tree's root here, so "/" itself appears as a row instead of just
    // its children.
    m_tree->setRootIndex(m_model->index(u"/"_s).parent());
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sizing to the contents without stretching lets long or deeply nested names scroll sideways.
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    setFocusProxy(m_tree);

    // Must follow setModel, because setModel gives the view a new selection model and a connection
    // to the old one would stay silent.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { currentChanged(current); });
    // The model reads folders in the background, and rows read later may
    // push the folder that selectAndShow made current out of view: it is
    // scrolled to again as folders are read, until the user takes over.
    const auto keepInView = [this] {
        if (m_showPending)
            scrollToCurrent();
    };
    connect(m_model, &QFileSystemModel::directoryLoaded, this, keepInView);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, keepInView);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, keepInView);
    // Mouse and wheel events arrive at the viewport but keys at the tree, so both are watched.
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
}

TwipsRect FolderView::designGeometryTwips() const
{
    return {60, 150, 2415, 2655};
}

void FolderView::selectAndShow(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    const QModelIndex index = m_model->index(QDir::cleanPath(folder));
    if (!index.isValid())
        return;
    // setCurrentIndex emits currentChanged before it returns; the flag suppresses the report just
    // for that call.
    m_selecting = true;
    m_tree->setCurrentIndex(index);
    m_selecting = false;
    // Set even if the folder was already current, so that it is still brought back into view.
    m_showPending = true;
    scrollToCurrent();
}

QString FolderView::currentFolder() const
{
    const QModelIndex current = m_tree->currentIndex();
    return current.isValid() ? m_model->filePath(current) : QString();
}

void FolderView::currentChanged(const QModelIndex& current)
{
    if (m_selecting || !current.isValid())
        return;
    m_showPending = false;
    Q_EMIT folderChanged(m_model->filePath(current));
}

bool FolderView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_showPending = false;
        break;
    default:
        break;
    }
    // The filter just takes note of the event; passing on the base result lets the tree handle it
    // as usual.
    return FolderPane::eventFilter(watched, event);
}

void FolderView::showEvent(QShowEvent* event)
{
    FolderPane::showEvent(event);
    // Before the pane is shown its rows have no place to scroll to.
    if (m_showPending)
        scrollToCurrent();
}

void FolderView::scrollToCurrent()
{
    const QModelIndex current = m_tree->currentIndex();
    if (current.isValid())
        m_tree->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

} // namespace kalvento
