#pragma once
// Installs the openers of the report screens for the screens below the reports layer.
void installReportOpeners();
