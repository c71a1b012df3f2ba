/*
 * Gathers the build's preprocessor settings into one object that is made on the first call and
 * shared by reference afterwards.
 */
#include "engine/state/BuildConstants.h"

namespace kalvento {

const BuildConstants& buildConstants()
{
    // Filled by position, so the order must match the struct's fields; "!= 0" turns numeric
    // switches into booleans.
    static const BuildConstants constants{
        QStringLiteral(KALVENTO_HOST_NAME),        QStringLiteral(KALVENTO_TITLE),
        QStringLiteral(KALVENTO_VERSION),          KALVENTO_REVISION,
        QStringLiteral(KALVENTO_FILE_DESCRIPTION), KALVENTO_PAIRS_PER_COLUMN != 0,
        KALVENTO_BRICSCAD_PROGRESS != 0,           KALVENTO_PLACEMENT_WINDOW_STATE != 0,
        QStringLiteral(KALVENTO_PRODUCT_NAME),     QStringLiteral(KALVENTO_LEGAL_COPYRIGHT),
        QStringLiteral(KALVENTO_EMAIL),            QStringLiteral(KALVENTO_WEB_ADDRESS),
    };
    return constants;
}

} // namespace kalvento
