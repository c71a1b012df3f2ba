#pragma once

#include <QtGlobal>

class QWidget;

namespace kalvento {

// Restores a top-level window's Top, Left, Height, Width (twips) and WinState
// from the store section named after its objectName without the first three
// characters ("frmSelectLanguage" -> "SelectLanguage"). The minimum sizes are
// also the defaults. A build whose constants say placementKeepsWindowState =
// false neither restores nor saves WinState.
void RestoreFormPlacement(QWidget* form, qint16 minHeight, qint16 minWidth);
void SaveFormPlacement(QWidget* form);

} // namespace kalvento
