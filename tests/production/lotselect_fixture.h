#pragma once
// Lots of their own for the lot picker's tests, dated around the fixed clock (2024-05-12).
#include "tests/production/picker_fixture.h"

namespace LotFixture {

// LA: L1 69.50 (received three times), L$4 20, L7 123456789.46; L2 used up to exactly 0, L3 only
// after today, lot "0", L6 0 after rounding, a row without lot. LB: L5. LF (finished): F1 10 in
// the finished-goods ledger. FA/FB: first-in-first-out cases.
inline const char *sql()
{
    return R"SQL(
INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, use_yn) VALUES
    ('LA', '자재', 'LA-PUMBUN', 1), ('LB', '자재', 'LB-PUMBUN', 1), ('LF', '완제품', 'LF-PUMBUN', 1),
    ('LX', '자재', 'LX-PUMBUN', 0), ('FA', '자재', 'FA-PUMBUN', 1), ('FB', '자재', 'FB-PUMBUN', 1);
INSERT INTO S_PRODUCT_STORE (PRODUCT_CODE, lot_no, ipgo_su, culgo_su, REG_DATE) VALUES
    ('LA', 'L1', 100, NULL, '2024-05-01'), ('LA', 'L1', NULL, 30.5, '2024-05-10'),
    ('LA', 'L2', 50, NULL, '2024-05-02'), ('LA', 'L2', NULL, 50, '2024-05-11'),
    ('LA', 'L3', 40, NULL, '2024-05-13'),
    ('LA', '0', 500, NULL, '2024-05-01'),
    ('LA', 'L$4', 20, NULL, '2024-05-03'),
    ('LA', 'L6', 0.1, NULL, '2024-05-04'), ('LA', 'L6', 0.2, NULL, '2024-05-04'), ('LA', 'L6', NULL, 0.3, '2024-05-05'),
    ('LA', 'L7', 123456789.456, NULL, '2024-05-06'),
    ('LA', NULL, 9, NULL, '2024-05-06'),
    ('LB', 'L5', 10, NULL, '2024-05-01'),
    ('LX', 'L9', 10, NULL, '2024-05-01'),
    ('FA', 'A1', 100, NULL, '2024-05-01'), ('FA', 'A2', 100, NULL, '2024-05-02'),
    ('FA', 'A3', 100, NULL, '2024-05-03'), ('FA', 'A4', 100, NULL, '2024-05-20'),
    ('FB', NULL, 5, NULL, '2024-05-01'), ('FB', NULL, NULL, 5, '2024-05-02'), ('FB', 'B1', 7, NULL, '2024-05-03');
INSERT INTO P_PRODUCT_STORE (PRODUCT_CODE, lot_no, IPGO_SU, culgo_su, REG_DATE) VALUES
    ('LF', 'F1', 12, NULL, '2024-05-01'), ('LF', 'F1', NULL, 2, '2024-05-02');
INSERT INTO M_MATERIAL_IPHA (product_code, lot_no) VALUES ('LA', 'L1'), ('LA', 'L1'), ('LA', 'L1'), ('LF', 'F1'), ('LF', 'F1');
)SQL";
}

inline QString today() { return QStringLiteral("2024-05-12"); }

} // namespace LotFixture
