#pragma once
// The writes of a job's start or opened record, run in order inside the caller's transaction.
#include "foundation/ModDB.h"

// False at the first statement that fails or touches another number of rows than it expects.
inline bool execAll(DbTxn &txn, const SqlStatementArray &arr)
{
    for (const SqlStatement &st : arr) {
        int n = 0;
        if (!txn.exec(st, &n) || (st.expectRows >= 0 && n != st.expectRows)) return false;
    }
    return true;
}
