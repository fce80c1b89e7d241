-- Demo plant: a small injection-moulding shop whose orders are dated the day the demo is built.
-- Load after the schema: sqlite3 FILE < db/schema.sql; sqlite3 FILE < db/demo.sql

BEGIN;

-- The dates of the build, taken once so that every row agrees even across midnight.
CREATE TEMP TABLE d AS SELECT
    date('now', 'localtime')                          AS today,
    strftime('%Y%m%d', 'now', 'localtime')            AS t,
    date('now', 'localtime', '-2 days')               AS d2,
    strftime('%Y%m%d', 'now', 'localtime', '-2 days') AS t2,
    date('now', 'localtime', '-3 days')               AS d3,
    strftime('%Y%m%d', 'now', 'localtime', '-3 days') AS t3,
    date('now', 'localtime', '-7 days')               AS d7,
    strftime('%Y%m%d', 'now', 'localtime', '-7 days') AS t7,
    strftime('%H%M%S', 'now', 'localtime')            AS now_hms,
    -- running jobs started 90 and 40 minutes ago, but never before midnight of the order date
    CASE WHEN time('now', 'localtime') >= '01:30:00'
         THEN strftime('%H:%M', 'now', 'localtime', '-90 minutes') ELSE '00:00' END AS st_a,
    CASE WHEN time('now', 'localtime') >= '00:40:00'
         THEN strftime('%H:%M', 'now', 'localtime', '-40 minutes') ELSE '00:00' END AS st_b;

-- ---------------------------------------------------------------- master data

-- 001-003 are the material stages (001 takes unstaged stock, 002 takes stage 001, 003 takes
-- stage 002 and yields semi-finished parts); 004-006 are the board's filter processes.
INSERT INTO B_PROCESS (process_code, process_name) VALUES
    ('001', '배합'),
    ('002', '사출'),
    ('003', '세빙'),
    ('004', '염색'),
    ('005', '건조'),
    ('006', '도장');

INSERT INTO B_EQUIPMENT (equipment_code, equipment_name, ipaddress) VALUES
    ('E01', '배합기 1호', '127.0.0.100'),
    ('E02', '사출기 1호 (850T)', '127.0.0.100'),
    ('E03', '사출기 2호 (450T)', '127.0.0.100'),
    ('E04', '세빙기 1호', '127.0.0.100'),
    ('E05', '염색·건조 라인', '127.0.0.100'),
    ('E06', '도장 부스 1호', '127.0.0.100');

INSERT INTO B_EMPLOYEE (employee_no, employee_name, pwd, emp_power) VALUES
    ('0101', '김민수', '1234', 'YYYYYYY'),
    ('0102', '이서연', '1234', 'YNNNNNN'),
    ('0103', '박지훈', '1234', 'YNNNNNN'),
    ('0104', '최유진', '1234', 'YNNNNNN'),
    ('0105', '정현우', '1234', 'YNNNNNN'),
    ('0106', '강수빈', '1234', 'YNNNNNN'),
    ('0107', '조성민', '1234', 'YNNNNNN'),
    ('0108', '윤하은', '1234', 'YNNNNNN');

INSERT INTO B_CAR (car_code, car_name) VALUES
    ('CN7', '아반떼'),
    ('DN8', '쏘나타'),
    ('NX4', '투싼');

INSERT INTO B_PRODUCT_TYPE (product_type_code) VALUES ('PT01'), ('PT02'), ('PT03');

INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, product_name, standard, unit_code,
                              process_code, car_code, eono, product_type_code, culha_pumbun, use_yn) VALUES
    -- finished products
    ('P0001', '완제품', '86511-AA000', '프론트 범퍼 커버', '1650x420x380', 'EA', NULL, 'CN7', 'A', 'PT01', '86511-AA000K', 1),
    ('P0002', '완제품', '86611-AA000', '리어 범퍼 커버', '1620x400x350', 'EA', NULL, 'CN7', 'A', 'PT01', '86611-AA000K', 1),
    ('P0003', '완제품', '86350-L1000', '라디에이터 그릴', '1100x300', 'EA', '', 'DN8', 'B', 'PT02', '86350-L1000K', 1),
    -- semi-finished products (S0001, S0002 belong to no process: the picker lists them)
    ('S0001', '반제품', '86512-AA000', '범퍼 커버 사출품', '1650x420', 'EA', NULL, 'CN7', 'A', 'PT01', NULL, 1),
    ('S0002', '반제품', '86561-AA000', '범퍼 브라켓', '320x45', 'EA', '', 'CN7', 'A', 'PT01', NULL, 1),
    ('S0003', '반제품', '86352-L1000', '그릴 몰딩 도장품', '1080x40', 'EA', '006', 'DN8', 'B', 'PT02', NULL, 1),
    ('S0004', '반제품', '86353-L1000', '그릴 염색품', '1080x280', 'EA', '004', 'DN8', 'B', 'PT02', NULL, 1),
    -- in-process products, staged by their process
    ('W0001', '재공품', 'PP-CMP-01', 'PP 배합 원료', 'PP+MB', 'KG', '001', 'CN7', NULL, 'PT03', NULL, 1),
    ('W0002', '재공품', 'PP-INJ-01', '범퍼 사출 재공품', '1650x420', 'EA', '002', 'CN7', NULL, 'PT03', NULL, 1),
    ('W0003', '재공품', 'ABS-DRY-01', 'ABS 건조 원료', 'ABS', 'KG', '005', 'DN8', NULL, 'PT03', NULL, 1),
    -- materials
    ('M0001', '자재', 'PP-TD20', 'PP 수지 TD20', '25kg/포', 'KG', NULL, 'CN7', NULL, 'PT03', NULL, 1),
    ('M0002', '자재', 'MB-BK01', '흑색 마스터배치', '20kg/포', 'KG', NULL, 'CN7', NULL, 'PT03', NULL, 1),
    ('M0003', '자재', 'CLIP-0601', '고정 클립', 'D6', 'EA', NULL, 'CN7', NULL, 'PT03', NULL, 1),
    ('M0004', '자재', 'SCR-0412', '태핑 스크류 M4x12', 'M4x12', 'EA', NULL, 'DN8', NULL, 'PT03', NULL, 1),
    ('M0005', '자재', 'ABS-HI121', 'ABS 수지 HI121', '25kg/포', 'KG', NULL, 'DN8', NULL, 'PT03', NULL, 1),
    ('M0006', '자재', 'PNT-BK01', '흑색 도료', '18L/캔', 'L', NULL, 'DN8', NULL, 'PT03', NULL, 0);

-- Two levels: finished products of semi-finished parts and materials, semi-finished parts of
-- materials. S0002 sits under P0001 and P0002; both of its nodes hold M0001 with one usage.
INSERT INTO B_BOM (bom_code, high_bom_code, product_code, usage) VALUES
    ('B0001', NULL,    'P0001', 1),
    ('B0002', 'B0001', 'S0001', 1),
    ('B0003', 'B0001', 'S0002', 2),
    ('B0004', 'B0001', 'M0003', 8),
    ('B0005', 'B0001', 'M0004', 4),
    ('B0006', 'B0002', 'M0001', 3.2),
    ('B0007', 'B0002', 'M0002', 0.064),
    ('B0008', 'B0003', 'M0001', 0.35),
    ('B0010', NULL,    'P0002', 1),
    ('B0011', 'B0010', 'S0002', 2),
    ('B0012', 'B0010', 'M0003', 6),
    ('B0013', 'B0011', 'M0001', 0.35),
    ('B0020', NULL,    'P0003', 1),
    ('B0021', 'B0020', 'S0003', 1),
    ('B0022', 'B0020', 'S0004', 1),
    ('B0023', 'B0020', 'M0004', 6),
    ('B0024', 'B0021', 'M0005', 1.1),
    ('B0025', 'B0021', 'M0006', 0.05),
    ('B0026', 'B0022', 'M0005', 0.8),
    -- the injected in-process product of the older list's step 2, from the compound of step 1
    ('B0030', NULL,    'W0002', 1),
    ('B0031', 'B0030', 'W0001', 2.4);

INSERT INTO B_PROCESSBAD (ProcessBad_code, PROCESSBAD_NAME) VALUES
    ('B01', '미성형'),
    ('B02', '은줄'),
    ('B03', '흑점'),
    ('B04', '웰드라인'),
    ('B05', '수축'),
    ('B06', '버(BURR)'),
    ('B07', '이색'),
    ('B08', '도장불량');

INSERT INTO B_PROCESSBAD1 (processbad_code, process_code) VALUES
    ('B01', '002'), ('B02', '002'), ('B03', '002'), ('B04', '002'),
    ('B05', '002'), ('B06', '003'), ('B07', '004'), ('B08', '006');

INSERT INTO B_BIGADONG (bigadong_code, bigadong_name) VALUES
    ('01', '금형교체'),
    ('02', '설비고장'),
    ('03', '자재대기'),
    ('04', '품질점검'),
    ('05', '작업준비'),
    ('06', '기타');

INSERT INTO B_EQUIPMENT_TIME (process_code, equipment_code, product_code) VALUES
    ('001', 'E01', 'W0001'),
    ('001', 'E01', 'M0002'),
    ('002', 'E02', 'S0001'),
    ('002', 'E02', 'S0002'),
    ('002', 'E03', 'S0002'),
    ('003', 'E04', 'W0002'),
    ('004', 'E05', 'S0004'),
    ('005', 'E05', 'W0003'),
    ('006', 'E06', 'P0001'),
    ('006', 'E06', 'P0002'),
    ('006', 'E06', 'P0003');

-- ---------------------------------------------------------------- work orders

-- Today's orders: serials 001-007 not started, 008-009 in progress, 010-011 finished today.
INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code, equipment_code, product_code,
        color, order_qty, employee_Su, employee_No, end_yn, end_date, Qty, Bad_Qty,
        cproduct_code, pumbun, Plan_Qty, Juya_Gubun, sunbun, last_date, last_time, user_id)
SELECT t || o.serial || '001', t || o.serial, today, o.process_code, o.equipment_code, o.product_code,
       o.color, o.order_qty, o.employee_su, o.employee_no, o.end_yn,
       CASE o.end_state WHEN 'null' THEN NULL WHEN 'empty' THEN '' ELSE today END,
       o.qty, o.bad_qty, o.product_code, p.pumbun, 0, '1', '1', today, '070000', ''
FROM d,
     (SELECT '001' AS serial, '002' AS process_code, 'E02' AS equipment_code, 'S0001' AS product_code,
             '흑색' AS color, 500 AS order_qty, 2 AS employee_su, '0101' AS employee_no, '1' AS end_yn,
             'null' AS end_state, NULL AS qty, NULL AS bad_qty
      UNION ALL SELECT '002', '001', 'E01', 'W0001', '', 300, 1, '0102', '1', 'empty', NULL, NULL
      UNION ALL SELECT '003', '003', 'E04', 'W0002', '흑색', 200, 2, '0105', '1', 'null', NULL, NULL
      UNION ALL SELECT '004', '006', 'E06', 'P0003', '흑색', 100, 2, '0106', '1', 'null', NULL, NULL
      UNION ALL SELECT '005', '004', 'E05', 'S0004', '다크그레이', 80, 1, '0107', '1', 'empty', NULL, NULL
      UNION ALL SELECT '006', '005', 'E05', 'W0003', '', 150, 1, '0108', '1', 'null', NULL, NULL
      UNION ALL SELECT '007', '001', 'E01', 'M0002', '흑색', 50, 1, '0102', '1', 'null', NULL, NULL
      UNION ALL SELECT '008', '002', 'E03', 'S0002', '흑색', 400, 1, '0103', '2', 'null', NULL, NULL
      UNION ALL SELECT '009', '006', 'E06', 'P0001', '흑색', 200, 3, '0104', '2', 'empty', NULL, NULL
      UNION ALL SELECT '010', '002', 'E02', 'S0001', '흑색', 100, 2, '0101', '3', 'today', 98, 2
      UNION ALL SELECT '011', '001', 'E01', 'W0001', '', 100, 1, '0102', '3', 'today', 95, 0) o
JOIN B_PRODUCT_MASTER p ON p.product_code = o.product_code;

-- Older orders: two still open, one finished on its own day (no longer on the board).
INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code, equipment_code, product_code,
        color, order_qty, employee_Su, employee_No, end_yn, end_date, Qty, Bad_Qty,
        cproduct_code, pumbun, Plan_Qty, Juya_Gubun, sunbun, last_date, last_time, user_id)
SELECT t3 || '001001', t3 || '001', d3, '002', 'E02', 'S0001', '회색', 600, 2, '0103', '1', NULL, NULL, NULL,
       'S0001', '86512-AA000', 0, '1', '1', d3, '070000', '' FROM d
UNION ALL
SELECT t3 || '002001', t3 || '002', d3, '006', 'E06', 'P0002', '흑색', 50, 2, '0106', '3', d3, 50, 0,
       'P0002', '86611-AA000', 0, '1', '1', d3, '070000', '' FROM d
UNION ALL
SELECT t2 || '001001', t2 || '001', d2, '004', 'E05', 'S0004', '다크그레이', 120, 1, '0107', '1', '', NULL, NULL,
       'S0004', '86353-L1000', 0, '1', '1', d2, '070000', '' FROM d;

-- Process steps of today's order 001 (older list): step 1 done, steps 2 and 3 open.
INSERT INTO B_JAKUPJISI_MASTER_SUB (Seq_Sub, Seq, PROD_NO, Jakup_Sun, JISI_DATE, process_code,
        PRODUCT_CODE, ORDER_QTY, QTY, EMPLOYEE_Su, EMPLOYEE_No, Order_No, No, Wan_Yn, END_YN, end_date)
SELECT t || '00100101', t || '001001', t || '001', 1, today, '001', 'W0001', 500, 500, 1, '0102', 'SO-0001', '1', NULL, '3', today FROM d
UNION ALL
SELECT t || '00100102', t || '001001', t || '001', 2, today, '002', 'S0001', 500, 0, 2, '0101', 'SO-0001', '2', '', '1', NULL FROM d
UNION ALL
SELECT t || '00100103', t || '001001', t || '001', 3, today, '006', 'P0001', 500, 0, 2, '0104', 'SO-0001', '3', 'Y', '1', NULL FROM d;

-- ---- older list (process steps): today's order 003 in every state, its step 10 after step 9
-- by number; order 004 with its first two steps finished today, so its third may start. Step 2
-- of order 003 is running on a record of the 14-character form.
INSERT INTO B_JAKUPJISI_MASTER_SUB (Seq_Sub, Seq, PROD_NO, Jakup_Sun, JISI_DATE, process_code,
        PRODUCT_CODE, ORDER_QTY, QTY, EMPLOYEE_Su, EMPLOYEE_No, Order_No, No, Wan_Yn, END_YN, end_date)
SELECT t || '00300101', t || '003001', t || '003', 1, today, '001', 'W0001', 200, 200, 1, '0102', 'SO-0003', '1', NULL, '3', today FROM d
UNION ALL
SELECT t || '00300102', t || '003001', t || '003', 2, today, '002', 'W0002', 200, 40, 1, '0103', 'SO-0003', '2', '', '2', NULL FROM d
UNION ALL
SELECT t || '00300103', t || '003001', t || '003', 3, today, '003', 'S0001', 200, 0, 2, '0105', 'SO-0003', '3', '', '1', NULL FROM d
UNION ALL
SELECT t || '00300109', t || '003001', t || '003', 9, today, '004', 'S0004', 200, 0, 1, '0107', 'SO-0003', '9', '', NULL, '' FROM d
UNION ALL
SELECT t || '00300110', t || '003001', t || '003', 10, today, '006', 'P0003', 200, 0, 2, '0106', 'SO-0003', '10', 'Y', '1', NULL FROM d
UNION ALL
SELECT t || '00400101', t || '004001', t || '004', 1, today, '005', 'W0003', 100, 100, 1, '0108', 'SO-0004', '1', NULL, '3', today FROM d
UNION ALL
SELECT t || '00400102', t || '004001', t || '004', 2, today, '004', 'S0004', 100, 100, 1, '0107', 'SO-0004', '2', '', '3', today FROM d
UNION ALL
SELECT t || '00400103', t || '004001', t || '004', 3, today, '006', 'P0003', 100, 0, 2, '0106', 'SO-0004', '3', 'Y', '1', NULL FROM d;

INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Prod_no, Op_Seq, Process_Code, Product_Code,
        JisiQty, Qty, Bad_Qty, Sdate, Stime, Edate, Etime, Min, JISI_DATE, Jakup_Date,
        employee_Su, employee_no, Last_date, Last_time, User_id)
SELECT t || '002001', t || '00300102', t || '003001', t || '002', '002', 'W0002', 200, 0, 0,
       today, st_a, '', '', '0', today, today, 1, '0103', today, replace(st_a, ':', '') || '00', '' FROM d;
-- ---- end of older list

-- ---------------------------------------------------------------- production records

-- Finished records carry their result; running ones are as the job start wrote them (empty
-- Edate/Etime, good quantity 0, stored at the end) with the defect total the defect entry saved. The two records
-- of the 14-character form (older scheme) carry Prod_no and Op_Seq, so the production report
-- finds them; the board's own starts do not.
INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Prod_no, Op_Seq, Process_Code, Equipment_Code, Product_Code,
        Color, JisiQty, Qty, Bad_Qty, Sdate, Stime, Edate, Etime, Min, JISI_DATE, Jakup_Date,
        employee_Su, employee_no, lot_no, Last_date, Last_time, User_id)
SELECT t3 || '001001', t3 || '002001', t3 || '002', t3 || '001', '006', 'E06', 'P0002', '흑색', 50, 50, 0,
       d3, '08:00', d3, '11:20', '200', d3, d3, 2, '0106', '0', d3, '112000', '' FROM d
UNION ALL
SELECT t || '001', t || '010001', NULL, NULL, '002', 'E02', 'S0001', '흑색', 100, 98, 2,
       today, '06:00', today, '07:50', '110', today, today, 2, '0101', '0', today, '075000', '' FROM d
UNION ALL
SELECT t || '001001', t || '011001', t || '011', t || '001', '001', 'E01', 'W0001', '', 100, 95, 0,
       today, '06:10', today, '07:40', '90', today, today, 1, '0102', '0', today, '074000', '' FROM d
UNION ALL
SELECT t || '002', t || '008001', NULL, NULL, '002', 'E03', 'S0002', '흑색', 400, 0, 3,
       today, st_a, '', '', '0', today, today, 1, '0103', NULL, today, replace(st_a, ':', '') || '00', '' FROM d
UNION ALL
SELECT t || '003', t || '009001', NULL, NULL, '006', 'E06', 'P0001', '흑색', 200, 0, 0,
       today, st_b, '', '', '0', today, today, 3, '0104', NULL, today, replace(st_b, ':', '') || '00', '' FROM d;

INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code, Bad_Qty, Bigo, Product_code, Employee_no, process_code,
        Last_Date, Last_Time, User_Id)
SELECT t || '001', 'B02', 2, '', 'S0001', '', '002', today, '075000', '' FROM d
UNION ALL SELECT t || '002', 'B01', 2, '게이트 미충진', 'S0002', '', '002', today, now_hms, '' FROM d
UNION ALL SELECT t || '002', 'B05', 1, '', 'S0002', '', '002', today, now_hms, '' FROM d;

INSERT INTO P_BIGADONG (Prod_No, Seq, Op_seq, Op_seq_sub, bigadong_code, employee_su, Min, EquipMent_Code,
        Bigo, Biga_date, Stime, Etime, Last_Date, Last_Time, User_Id)
SELECT '', '', t || '001', t || '001', '01', 2, 20, 'E02', '', today, '06:30', '06:50', today, '075000', '' FROM d
UNION ALL
SELECT '', '', t || '003', t || '003', '05', 3, 10, 'E06', '', today, NULL, NULL, today, now_hms, '' FROM d;

-- ---------------------------------------------------------------- stock

-- In-process ledger: opening stock a week ago, the postings of the jobs ended since.
-- JEGO_SU is the running balance as the job end keeps it: over every row of the product, or, for
-- a product kept in stages (W0001: unstaged and stage 001), over the rows of the row's own stage.
INSERT INTO S_PRODUCT_STORE (Ipgo_no, ipgo_NO_SUB, CULGO_NO, CULGO_NO_SUB, PRODUCT_CODE, process_code,
        ipgo_su, culgo_su, CULGO_TYPE, lot_no, JEGO_SU, REG_DATE, last_date, last_time, user_id)
SELECT t7 || '901', t7 || '901', NULL, NULL, 'M0001', NULL, 500, NULL, '재공품추가', 'PP2411-A', 500, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'M0001', NULL, 300, NULL, '재공품추가', 'PP2411-B', 800, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'M0002', NULL, 50, NULL, '재공품추가', 'MB2410-01', 50, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'M0003', NULL, 5000, NULL, '재공품추가', '0', 5000, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'M0004', NULL, 3000, NULL, '재공품추가', '0', 3000, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'M0005', NULL, 400, NULL, '재공품추가', 'ABS2411-01', 400, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'M0006', NULL, 50, NULL, '재공품추가', '0', 50, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'S0001', NULL, 40, NULL, '재공품추가', '0', 40, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'S0001', NULL, 20, NULL, '재공품추가', 'SB-0001', 60, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'S0002', NULL, 300, NULL, '재공품추가', '0', 300, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'S0003', NULL, 30, NULL, '재공품추가', '0', 30, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'S0004', NULL, 25, NULL, '재공품추가', '0', 25, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'W0001', NULL, 200, NULL, '재공품추가', '0', 200, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'W0001', '001', 80, NULL, '재공품추가', '0', 80, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'W0002', '002', 150, NULL, '재공품추가', '0', 150, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', NULL, NULL, 'W0003', '005', 100, NULL, '재공품추가', '0', 100, d7, d7, '080000', '' FROM d
-- the finished order of three days ago (P0002 x 50) used its components
UNION ALL SELECT NULL, NULL, t3 || '001', t3 || '001001', 'S0002', NULL, NULL, 100, '재공품소모', '0', 200, d3, d3, '112000', '' FROM d
UNION ALL SELECT NULL, NULL, t3 || '001', t3 || '001001', 'M0003', NULL, NULL, 300, '재공품소모', '0', 4700, d3, d3, '112000', '' FROM d
-- today's job of S0001 (98 good, 2 defects)
UNION ALL SELECT t || '001', t || '001', NULL, NULL, 'S0001', NULL, 98, NULL, '재공품추가', '0', 158, today, today, '075000', '' FROM d
UNION ALL SELECT NULL, NULL, t || '001', t || '001', 'M0001', NULL, NULL, 320, '재공품소모', '0', 480, today, today, '075000', '' FROM d
UNION ALL SELECT NULL, NULL, t || '001', t || '001', 'M0002', NULL, NULL, 6.4, '재공품소모', '0', 43.6, today, today, '075000', '' FROM d
-- today's compounding job of W0001 (95 good): unstaged stock into stage 001
UNION ALL SELECT NULL, NULL, t || '001', t || '001001', 'W0001', NULL, NULL, 95, '재공품소모', '0', 105, today, today, '074000', '' FROM d
UNION ALL SELECT t || '001', t || '001001', NULL, NULL, 'W0001', '001', 95, NULL, '재공품추가', '0', 175, today, today, '074000', '' FROM d;

-- Finished goods ledger.
INSERT INTO P_PRODUCT_STORE (IPGO_NO, IPGO_NO_SUB, PRODUCT_CODE, IPGO_SU, culgo_su, CULGO_TYPE, lot_no,
        JEGO_SU, REG_DATE, last_date, last_time, user_id)
SELECT t7 || '901', t7 || '901', 'P0001', 100, NULL, '제품입고', '0', 100, d7, d7, '080000', '' FROM d
UNION ALL SELECT t7 || '901', t7 || '901', 'P0002', 10, NULL, '제품입고', '0', 10, d7, d7, '080000', '' FROM d
UNION ALL SELECT t3 || '901', t3 || '901', 'P0001', 30, NULL, '제품입고', 'FG2411-01', 130, d3, d3, '090000', '' FROM d
UNION ALL SELECT t3 || '001', t3 || '001001', 'P0002', 50, NULL, '제품입고', '0', 60, d3, d3, '112000', '' FROM d
UNION ALL SELECT t2 || '901', t2 || '901', 'P0001', NULL, 20, '제품출고', '0', 110, d2, d2, '150000', '' FROM d;

INSERT INTO P_PRODUCT_IPGO (ipgo_no, ipgo_no_sub, ipgo_date, product_code, lot_no, ipgo_su, ipgo_price,
        ipgo_price_sum, bigo, employee_no, last_date, last_time, user_id)
SELECT t3 || '001', t3 || '001001', d3, 'P0002', '0', 50, 0, 0, '', '', d3, '112000', '' FROM d;

-- Material receipts of the lots in stock (PP2411-A came in two deliveries).
INSERT INTO M_MATERIAL_IPHA (product_code, lot_no) VALUES
    ('M0001', 'PP2411-A'),
    ('M0001', 'PP2411-A'),
    ('M0001', 'PP2411-B'),
    ('M0002', 'MB2410-01'),
    ('M0005', 'ABS2411-01');

-- -- lots of the running jobs' components (lot picker, downtime entry) --------------------
-- Today's receipts of lotted stock, after every earlier movement of these products, so each
-- JEGO_SU continues its product's running balance. PP2412-C came and went today: a lot at
-- exactly 0, never listed.
INSERT INTO S_PRODUCT_STORE (Ipgo_no, ipgo_NO_SUB, CULGO_NO, CULGO_NO_SUB, PRODUCT_CODE, process_code,
        ipgo_su, culgo_su, CULGO_TYPE, lot_no, JEGO_SU, REG_DATE, last_date, last_time, user_id)
SELECT t || '901', t || '901', NULL, NULL, 'M0003', NULL, 2000, NULL, '재공품추가', 'CL2412-01', 6700, today, today, '063000', '' FROM d
UNION ALL SELECT t || '901', t || '901', NULL, NULL, 'M0004', NULL, 1000, NULL, '재공품추가', 'SC2412-01', 4000, today, today, '063000', '' FROM d
UNION ALL SELECT t || '901', t || '901', NULL, NULL, 'S0002', NULL, 40, NULL, '재공품추가', 'SB-0002', 240, today, today, '063000', '' FROM d
UNION ALL SELECT t || '901', t || '901', NULL, NULL, 'M0001', NULL, 200, NULL, '재공품추가', 'PP2412-C', 680, today, today, '080000', '' FROM d
UNION ALL SELECT NULL, NULL, t || '902', t || '902', 'M0001', NULL, NULL, 200, '재공품소모', 'PP2412-C', 480, today, today, '081000', '' FROM d;

-- Their material receipts (the screws came in two deliveries).
INSERT INTO M_MATERIAL_IPHA (product_code, lot_no) VALUES
    ('M0003', 'CL2412-01'),
    ('M0004', 'SC2412-01'),
    ('M0004', 'SC2412-01'),
    ('M0001', 'PP2412-C');

-- Downtime already entered on the running S0002 job.
INSERT INTO P_BIGADONG (Prod_No, Seq, Op_seq, Op_seq_sub, bigadong_code, employee_su, Min, EquipMent_Code,
        Bigo, Biga_date, Stime, Etime, Last_Date, Last_Time, User_Id)
SELECT '', '', t || '002', t || '002', '02', 1, 15, 'E03', '', today, NULL, NULL, today, now_hms, '' FROM d;
-- -- end of the lot picker and downtime block -------------------------------------------------

-- ---------------------------------------------------------------- inspection

-- Standards in force for S0001, S0002 and P0001 (QS-0003 is an old sheet of S0001, not in force),
-- with limits of every kind: both, only MAX, only MIN, none, and "-". Pictures lie on the plant's
-- picture share; the demo folder holds a copy under img/share.
INSERT INTO B_TESTLIST_TYPE (testlist_type_code, testlist_type_name) VALUES
    ('01', '외관검사'),
    ('02', '치수검사'),
    ('03', '중량검사');

INSERT INTO B_TESTLIST (testlist_code, testlist_name, testlist_type_code) VALUES
    ('T001', '외관 상태', '01'),
    ('T002', '전장', '02'),
    ('T003', '전폭', '02'),
    ('T004', '중량', '03'),
    ('T005', '색상', '01'),
    ('T006', '살두께', '02'),
    ('T007', '게이트 잔량', '02');

INSERT INTO Q_CHOJUNGJONGTEST_STD (process_test_num, product_code, reg_yn, path) VALUES
    ('QS-0001', 'S0001', '1', NULL),
    ('QS-0002', 'P0001', '1', '\\127.0.0.100\photo\P0001.png'),
    ('QS-0003', 'S0001', '0', NULL),
    ('QS-0004', 'S0002', '1', '\\127.0.0.100\photo\S0002.png');

INSERT INTO Q_CHOJUNGJONGTEST_STD_SUB (process_test_num_sub, process_test_num, testlist_code, spec_std,
        spec_max, spec_min, spec_unit, process_test_gu, process_siryo_su, sortby) VALUES
    ('QS-0001-01', 'QS-0001', 'T001', '미성형·은줄 없을 것', '', '', '', '육안', '5', 1),
    ('QS-0001-02', 'QS-0001', 'T002', '1650', '1652', '1648', 'mm', '줄자', '5', 2),
    ('QS-0001-03', 'QS-0001', 'T004', '850', '870', '830', 'g', '전자저울', '3', 3),
    ('QS-0002-01', 'QS-0002', 'T001', '긁힘·찍힘 없을 것', '', '', '', '육안', '5', 1),
    ('QS-0002-02', 'QS-0002', 'T005', '한도견본', '-', '-', '', '육안', '5', 2),
    ('QS-0002-03', 'QS-0002', 'T003', '420', '421.5', '418.5', 'mm', '버니어캘리퍼스', '3', 3),
    ('QS-0003-01', 'QS-0003', 'T002', '1651', '1653', '1649', 'mm', '줄자', '5', 1),
    ('QS-0004-01', 'QS-0004', 'T001', '버·미성형 없을 것', '', '', '', '육안', '5', 1),
    ('QS-0004-02', 'QS-0004', 'T003', '45', '45.5', '44.5', 'mm', '버니어캘리퍼스', '3', 2),
    ('QS-0004-03', 'QS-0004', 'T006', '2.5 이상', '', '2.5', 'mm', '두께게이지', '3', 3),
    ('QS-0004-04', 'QS-0004', 'T007', '0.3 이하', '0.3', '', 'mm', '버니어캘리퍼스', '3', 4),
    ('QS-0004-05', 'QS-0004', 'T005', '한도견본', '-', '-', '', '육안', '5', 5);

-- An earlier inspection: the day shift of the open S0001 order of three days ago, complete and
-- failed on its length (1653 over 1652).
INSERT INTO Q_CHOJUNGJONGTEST_RESULT (prod_no, seq, product_code, process_test_num, process_test_check,
        process_test_result, process_test_select, process_test_su, process_tester_id, lot_no,
        process_test_date, process_pass_su, process_bad_su, process_num, process_juya, bigo,
        last_date, last_time, user_id)
SELECT '', t3 || '001001', 'S0001', 'QS-0001', '1', '0', '0', 600, '0105', '', d3, 0, 600, t3 || '001', 1, '',
       d3, '093000', '' FROM d;

INSERT INTO Q_CHOJUNGJONGTEST_RESULT_SUB (seq, product_code, process_test_num, process_num, process_juya,
        process_test_date, process_test_num_sub, x1, x2, x3, x4, x5, x6, x7, x8, x9, process_check,
        process_test_result_sub, contents_sub, time, last_date, last_time, user_id)
SELECT t3 || '001001', 'S0001', 'QS-0001', t3 || '001', 1, d3, 'QS-0001-01', 'OK', 'OK', '양호',
       '', '', '', '', '', '', '확인', '합격', '', '', d3, '093000', '' FROM d
UNION ALL
SELECT t3 || '001001', 'S0001', 'QS-0001', t3 || '001', 1, d3, 'QS-0001-02', '1650', '1653', '1649',
       '', '', '', '', '', '', '확인', '불합격', '', '', d3, '093000', '' FROM d
UNION ALL
SELECT t3 || '001001', 'S0001', 'QS-0001', t3 || '001', 1, d3, 'QS-0001-03', '850', '845', '861',
       '', '', '', '', '', '', '확인', '합격', '', '', d3, '093000', '' FROM d;

-- Moulding conditions of the running S0002 order.
INSERT INTO Q_MOLDTEST_RESULT (op_seq_sub, product_code, test_date,
        cylinder1, cylinder2, cylinder3, cylinder4, cylinder5,
        sacul1, sacul2, sacul3, sacul4, sacul5,
        speed1, speed2, speed3, speed4,
        mm1, mm2, mm3, mm4, mm5,
        time_s_ju, time_n_ju, time_h_ju, shot_ju1, gadong_ju1, cv_ju1)
SELECT t || '008001', 'S0002', today,
       230, 225, 220, 210, 5.5,
       95, 80, 60, 45, 35,
       40, 55, 35, 20,
       120, 90, 60, 30, 5,
       4.5, 25, 380, 120, 90, 2 FROM d;

-- ---------------------------------------------------------------- labels

INSERT INTO S_BARCODE (barcode_seq, p_date)
SELECT t || '0001', today FROM d
UNION ALL SELECT t || '0002', today FROM d;

-- ---------------------------------------------------------------- reports (begin)
-- Production of yesterday on this terminal's machines and on the second plant's (another
-- terminal, 10.0.0.92), defects and downtime of today and yesterday, yesterday's label numbers.
-- Keys of this block use the serials 8xx.
CREATE TEMP TABLE rd AS SELECT
    date('now', 'localtime', '-1 day')               AS d1,
    strftime('%Y%m%d', 'now', 'localtime', '-1 day') AS t1;

INSERT INTO B_EQUIPMENT (equipment_code, equipment_name, ipaddress) VALUES
    ('E91', '사출기 9호 (2공장)', '10.0.0.92'),
    ('E92', '도장 부스 9호 (2공장)', '10.0.0.92');

INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code, equipment_code, product_code,
        color, order_qty, employee_Su, employee_No, end_yn, end_date, Qty, Bad_Qty,
        cproduct_code, pumbun, Plan_Qty, Juya_Gubun, sunbun, last_date, last_time, user_id)
SELECT t1 || '801001', t1 || '801', d1, '002', 'E02', 'S0001', '흑색', 300, 2, '0101', '3', d1, 290, 10,
       'S0001', '86512-AA000', 0, '1', '1', d1, '070000', '' FROM rd
UNION ALL
SELECT t1 || '802001', t1 || '802', d1, '006', 'E06', 'P0001', '흑색', 150, 2, '0104', '3', d1, 150, 0,
       'P0001', '86511-AA000', 0, '1', '1', d1, '070000', '' FROM rd
UNION ALL
SELECT t1 || '803001', t1 || '803', d1, '002', 'E91', 'S0002', '흑색', 400, 1, '0105', '3', d1, 395, 5,
       'S0002', '86561-AA000', 0, '1', '1', d1, '070000', '' FROM rd
UNION ALL
SELECT t || '801001', t || '801', today, '002', 'E91', 'S0002', '흑색', 500, 1, '0105', '2', NULL, NULL, NULL,
       'S0002', '86561-AA000', 0, '1', '1', today, '070000', '' FROM d
UNION ALL
SELECT t || '802001', t || '802', today, '006', 'E92', 'P0002', '흑색', 80, 1, '0106', '3', today, 80, 0,
       'P0002', '86611-AA000', 0, '1', '1', today, '070000', '' FROM d;

INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Prod_no, Op_Seq, Process_Code, Equipment_Code, Product_Code,
        Color, JisiQty, Qty, Bad_Qty, Sdate, Stime, Edate, Etime, Min, JISI_DATE, Jakup_Date,
        employee_Su, employee_no, lot_no, Last_date, Last_time, User_id)
SELECT t1 || '801', t1 || '801001', NULL, NULL, '002', 'E02', 'S0001', '흑색', 300, 290, 10,
       d1, '08:00', d1, '14:30', '390', d1, d1, 2, '0101', '0', d1, '143000', '' FROM rd
UNION ALL
SELECT t1 || '802', t1 || '802001', NULL, NULL, '006', 'E06', 'P0001', '흑색', 150, 150, 0,
       d1, '09:00', d1, '12:00', '180', d1, d1, 2, '0104', 'FG2412-07', d1, '120000', '' FROM rd
UNION ALL
SELECT t1 || '803', t1 || '803001', NULL, NULL, '002', 'E91', 'S0002', '흑색', 400, 395, 5,
       d1, '07:00', d1, '15:00', '480', d1, d1, 1, '0105', '0', d1, '150000', '' FROM rd
UNION ALL
SELECT t || '801', t || '801001', NULL, NULL, '002', 'E91', 'S0002', '흑색', 500, 0, 3,
       today, '06:30', '', '', '0', today, today, 1, '0105', NULL, today, '063000', '' FROM d
UNION ALL
SELECT t || '802', t || '802001', NULL, NULL, '006', 'E92', 'P0002', '흑색', 80, 80, 0,
       today, '06:00', today, '07:30', '90', today, today, 1, '0106', '0', today, '073000', '' FROM d;

INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code, Bad_Qty, Bigo, Product_code, Employee_no, process_code,
        Last_Date, Last_Time, User_Id)
SELECT t1 || '801', 'B01', 6, '', 'S0001', '', '002', d1, '143000', '' FROM rd
UNION ALL SELECT t1 || '801', 'B04', 4, '게이트 부근', 'S0001', '', '002', d1, '143000', '' FROM rd
UNION ALL SELECT t1 || '803', 'B03', 5, '', 'S0002', '', '002', d1, '150000', '' FROM rd
UNION ALL SELECT t || '801', 'B03', 3, '', 'S0002', '', '002', today, '080000', '' FROM d;

INSERT INTO P_BIGADONG (Prod_No, Seq, Op_seq, Op_seq_sub, bigadong_code, employee_su, Min, EquipMent_Code,
        Bigo, Biga_date, Stime, Etime, Last_Date, Last_Time, User_Id)
SELECT '', '', t1 || '801', t1 || '801', '02', 2, 35, 'E02', '', d1, '10:00', '10:35', d1, '143000', '' FROM rd
UNION ALL
-- entered today for yesterday's record: today's report lists it
SELECT '', '', t1 || '802', t1 || '802', '04', 2, 15, 'E06', '', today, NULL, NULL, today, '080000', '' FROM d, rd
UNION ALL
-- a reason the plant has since removed from its list
SELECT '', '', t || '801', t || '801', '99', 1, 12, 'E91', '', today, NULL, NULL, today, '081000', '' FROM d;

INSERT INTO S_BARCODE (barcode_seq, p_date)
SELECT t1 || '0001', d1 FROM rd
UNION ALL SELECT t1 || '0002', d1 FROM rd
UNION ALL SELECT t1 || '0007', d1 FROM rd;

DROP TABLE temp.rd;
-- ---------------------------------------------------------------- reports (end)

DROP TABLE temp.d;

COMMIT;
