#pragma once
// Small measuring aids the benchmark cases share.
#include "foundation/ModBas.h"

#include <vector>

namespace Bench {

// The middle value of the timings (0 when there are none).
double median(std::vector<double> v);

// The statement read as plainly as Qt reads it: the first `columns` fields of every row. The
// number of rows, or -1 when it failed.
int bareRead(const SqlStatement &st, int columns);

// True when every read of the stock ledger (alias S) in the statement's plan is an index search.
bool ledgerIndexed(const SqlStatement &st);

} // namespace Bench
