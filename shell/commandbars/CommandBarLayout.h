#pragma once

#include "platform/registry/RegistryHive.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kalvento {

// Where the command bars keep their layout in the settings store: the state
// of the main window's toolbars (which are shown, where they dock and in which
// order) as one binary value of the layout section, and the number of stored
// bars as the number `Bars` of the store's sub-key "Layout-Summary". A stored
// layout exists when `Bars` is 1 or more.
inline const QString LayoutStateValue = QStringLiteral("State");
inline const QString LayoutBarsValue = QStringLiteral("Bars");

// Key paths below HKEY_CURRENT_USER.
QString layoutKey(const QString& company, const QString& product, const QString& section);
QString layoutSummaryKey(const QString& company, const QString& product);

// The two values that store one layout.
QList<registry::RegistryEdit> commandBarLayoutEdits(const QByteArray& state, int bars,
                                                    const QString& company, const QString& product,
                                                    const QString& section);

} // namespace kalvento
