#pragma once
// The list reads of the worker and semi-finished product pickers. Typed texts are bound values of
// a contains-match, as typed (not trimmed).
#include "foundation/ModBas.h"

namespace PickerLists {

// B_EMPLOYEE: idx, employee_no, employee_Name by name; each non-empty text narrows the list.
SqlStatement employees(const QString &name, const QString &employeeNo);

// Semi-finished products that belong to no process: product_code, type, pumbun, Standard,
// unit_code by part number; a non-empty text narrows the list.
SqlStatement semiFinishedProducts(const QString &pumbun);

} // namespace PickerLists
