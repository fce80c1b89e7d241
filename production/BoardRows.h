#pragma once
// The work-order boards' row colours: finished and running orders stand out from the open ones.
#include <QString>

class clsSpread;

namespace BoardRows {
// Paints every row of the bound grid by the status text in column `statusColId`: finished rows
// red, running rows green; any other row keeps its colour.
void paintByStatus(clsSpread *CS, const QString &statusColId);
} // namespace BoardRows
