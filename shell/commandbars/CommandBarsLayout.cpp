/*
 * Stores the toolbar layout in the current user's registry and applies it again. Saving packs the
 * window's state and the number of bars into a list of edits, which commandBarLayoutEdits() builds
 * without touching the registry, so the list can also serve other outputs. Saving, loading and
 * layoutState() share LayoutVersion; raising it makes restoreState() turn down layouts stored
 * earlier.
 */
#include "shell/commandbars/CommandBarLayout.h"
#include "shell/commandbars/CommandBars.h"

#include "platform/registry/Registry.h"

#include <QMainWindow>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace kalvento {

using registry::RegistryEdit;
using registry::RegistryValue;

namespace {

// The layout format's version: a layout stored by another version is not
// applied.
constexpr int LayoutVersion = 1;

// For company "A", product "B" and section "Layout", the state goes under Software\A\B\Layout and
// the count under Software\A\B\Layout-Summary. The summary lies beside the section, not inside it.
QString storeKey(const QString& company, const QString& product)
{
    return u"Software\\"_s + company + u'\\' + product;
}

} // namespace

QString layoutKey(const QString& company, const QString& product, const QString& section)
{
    return storeKey(company, product) + u'\\' + section;
}

QString layoutSummaryKey(const QString& company, const QString& product)
{
    return storeKey(company, product) + u"\\Layout-Summary"_s;
}

QList<registry::RegistryEdit> commandBarLayoutEdits(const QByteArray& state, int bars,
                                                    const QString& company, const QString& product,
                                                    const QString& section)
{
    RegistryEdit layout;
    layout.kind = RegistryEdit::Kind::SetValue;
    layout.keyPath = layoutKey(company, product, section);
    layout.valueName = LayoutStateValue;
    layout.value = RegistryValue::binary(state);
    RegistryEdit summary;
    summary.kind = RegistryEdit::Kind::SetValue;
    summary.keyPath = layoutSummaryKey(company, product);
    summary.valueName = LayoutBarsValue;
    summary.value = RegistryValue::dword(static_cast<quint32>(bars));
    return {layout, summary};
}

void CommandBars::saveCommandBars(const QString& company, const QString& product,
                                  const QString& section)
{
    // One transaction: another deliverable never reads half a layout.
    registry::registryHive(registry::RegistryRoot::CurrentUser)
        .apply(commandBarLayoutEdits(m_window->saveState(LayoutVersion),
                                     static_cast<int>(m_toolBars.size()), company, product,
                                     section));
}

void CommandBars::loadCommandBars(const QString& company, const QString& product,
                                  const QString& section)
{
    // The toolbars must exist before this call, because restoreState() matches them by object
    // name. The stored number of bars is not consulted here.
    const std::optional<RegistryValue> state =
        registry::registryHive(registry::RegistryRoot::CurrentUser)
            .value(layoutKey(company, product, section), LayoutStateValue);
    // A missing value or one of another type leaves the window's layout as it is.
    if (state && state->type == registry::RegistryType::Binary)
        m_window->restoreState(state->data, LayoutVersion);
}

QByteArray CommandBars::layoutState() const
{
    return m_window->saveState(LayoutVersion);
}

} // namespace kalvento
