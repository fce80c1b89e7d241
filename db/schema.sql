-- Embedded plant database (SQLite): the tables and columns the terminal reads and writes.
-- Load with: sqlite3 FILE < db/schema.sql
--
-- Codes, keys, dates and times are TEXT so that '007' stays '007'; quantities are DECIMAL
-- (numeric affinity); idx columns grow with insertion order. Every name is spelt as the plant's
-- tables spell it, and the SQL texts spell it so too (a server with a case-sensitive collation
-- matches names as spelt); values are compared as stored (no NOCASE anywhere).

BEGIN;

-- ---------------------------------------------------------------- master data

CREATE TABLE B_PROCESS (
    process_code        TEXT NOT NULL PRIMARY KEY,
    process_name        TEXT
);

CREATE TABLE B_EQUIPMENT (
    equipment_code      TEXT NOT NULL PRIMARY KEY,
    equipment_name      TEXT,
    ipaddress           TEXT
);
CREATE INDEX IX_B_EQUIPMENT_ipaddress ON B_EQUIPMENT (ipaddress);

CREATE TABLE B_EMPLOYEE (
    idx                 INTEGER PRIMARY KEY AUTOINCREMENT,
    employee_no         TEXT NOT NULL UNIQUE,
    employee_name       TEXT,
    pwd                 TEXT,
    emp_power           TEXT
);

CREATE TABLE B_CAR (
    car_code            TEXT NOT NULL PRIMARY KEY,
    car_name            TEXT
);

CREATE TABLE B_PRODUCT_TYPE (
    product_type_code   TEXT NOT NULL PRIMARY KEY
);

CREATE TABLE B_PRODUCT_MASTER (
    product_code        TEXT NOT NULL PRIMARY KEY,
    type                TEXT,
    pumbun              TEXT,
    product_name        TEXT,
    standard            TEXT,
    unit_code           TEXT,
    process_code        TEXT,           -- null or empty: the product belongs to no process
    car_code            TEXT,
    eono                TEXT,
    product_type_code   TEXT,
    culha_pumbun        TEXT,
    use_yn              INTEGER         -- 1 = in use
);
CREATE INDEX IX_B_PRODUCT_MASTER_type ON B_PRODUCT_MASTER (type);
CREATE INDEX IX_B_PRODUCT_MASTER_pumbun ON B_PRODUCT_MASTER (pumbun);

-- One row per node; a node's parent is the node whose bom_code is its high_bom_code.
CREATE TABLE B_BOM (
    bom_code            TEXT NOT NULL PRIMARY KEY,
    high_bom_code       TEXT,
    product_code        TEXT,
    usage               DECIMAL(18,6)
);
CREATE INDEX IX_B_BOM_high_bom_code ON B_BOM (high_bom_code);
CREATE INDEX IX_B_BOM_product_code ON B_BOM (product_code);

CREATE TABLE B_PROCESSBAD (
    ProcessBad_code     TEXT NOT NULL PRIMARY KEY,
    PROCESSBAD_NAME     TEXT
);

-- Defect types by process; a type may have several rows here.
CREATE TABLE B_PROCESSBAD1 (
    processbad_code     TEXT NOT NULL,
    process_code        TEXT
);
CREATE INDEX IX_B_PROCESSBAD1_processbad_code ON B_PROCESSBAD1 (processbad_code);

CREATE TABLE B_BIGADONG (
    bigadong_code       TEXT NOT NULL PRIMARY KEY,
    bigadong_name       TEXT
);

-- Which product runs on which process and machine.
CREATE TABLE B_EQUIPMENT_TIME (
    process_code        TEXT NOT NULL,
    equipment_code      TEXT NOT NULL,
    product_code        TEXT NOT NULL,
    PRIMARY KEY (process_code, equipment_code, product_code)
);

-- ---------------------------------------------------------------- work orders and records

CREATE TABLE B_JAKUPJISI_MASTER (
    seq                 TEXT NOT NULL PRIMARY KEY,  -- prod_no + '001'
    prod_no             TEXT,                       -- yyyymmdd + 3-digit serial
    jisi_date           TEXT,                       -- yyyy-mm-dd
    process_code        TEXT,
    equipment_code      TEXT,
    product_code        TEXT,
    color               TEXT,
    order_qty           DECIMAL(18,3),
    employee_Su         INTEGER,
    employee_No         TEXT,
    end_yn              TEXT,                       -- '1' open, '2' in progress, '3' finished
    end_date            TEXT,                       -- null or empty while open
    Qty                 DECIMAL(18,3),
    Bad_Qty             DECIMAL(18,3),
    Last_No             TEXT,
    cproduct_code       TEXT,
    pumbun              TEXT,
    palette_code        TEXT,
    Plan_Qty            DECIMAL(18,3),
    employee            TEXT,
    Bom_Code            TEXT,
    Juya_Gubun          TEXT,
    jisi_time           TEXT,
    sunbun              TEXT,
    last_date           TEXT,
    last_time           TEXT,
    user_id             TEXT
);
CREATE INDEX IX_B_JAKUPJISI_MASTER_end_date ON B_JAKUPJISI_MASTER (end_date);
CREATE INDEX IX_B_JAKUPJISI_MASTER_jisi_date ON B_JAKUPJISI_MASTER (jisi_date);
CREATE INDEX IX_B_JAKUPJISI_MASTER_end_yn ON B_JAKUPJISI_MASTER (end_yn);
CREATE INDEX IX_B_JAKUPJISI_MASTER_prod_no ON B_JAKUPJISI_MASTER (prod_no);

-- Process steps of a work order (older list).
CREATE TABLE B_JAKUPJISI_MASTER_SUB (
    Seq_Sub             TEXT NOT NULL PRIMARY KEY,
    Seq                 TEXT,
    PROD_NO             TEXT,
    Jakup_Sun           INTEGER,                    -- step order, compared as a number
    JISI_DATE           TEXT,
    process_code        TEXT,
    PRODUCT_CODE        TEXT,
    ORDER_QTY           DECIMAL(18,3),
    QTY                 DECIMAL(18,3),
    EMPLOYEE_Su         INTEGER,
    EMPLOYEE_No         TEXT,
    Order_No            TEXT,
    No                  TEXT,
    Wan_Yn              TEXT,
    END_YN              TEXT,
    end_date            TEXT
);
CREATE INDEX IX_B_JAKUPJISI_MASTER_SUB_Seq ON B_JAKUPJISI_MASTER_SUB (Seq, Jakup_Sun);
CREATE INDEX IX_B_JAKUPJISI_MASTER_SUB_end_date ON B_JAKUPJISI_MASTER_SUB (end_date);

-- Production records: one row per job started on a work order.
CREATE TABLE P_SANGSAN_MASTER (
    idx                 INTEGER PRIMARY KEY AUTOINCREMENT,
    op_seq_sub          TEXT NOT NULL UNIQUE,       -- 11 or 14 characters
    Seq                 TEXT,
    Prod_no             TEXT,
    Op_Seq              TEXT,
    Process_Code        TEXT,
    Equipment_Code      TEXT,
    Product_Code        TEXT,
    Color               TEXT,
    JisiQty             DECIMAL(18,3),
    Qty                 DECIMAL(18,3),
    Bad_Qty             DECIMAL(18,3),
    Sdate               TEXT,
    Stime               TEXT,                       -- HH:MM
    Edate               TEXT,                       -- empty while running
    Etime               TEXT,
    Min                 TEXT,                       -- elapsed minutes as digits
    JISI_DATE           TEXT,
    Jakup_Date          TEXT,
    employee_Su         INTEGER,
    employee_no         TEXT,
    lot_no              TEXT,
    Last_date           TEXT,
    Last_time           TEXT,
    User_id             TEXT
);
CREATE INDEX IX_P_SANGSAN_MASTER_Seq ON P_SANGSAN_MASTER (Seq);
CREATE INDEX IX_P_SANGSAN_MASTER_Op_Seq ON P_SANGSAN_MASTER (Op_Seq);
CREATE INDEX IX_P_SANGSAN_MASTER_JISI_DATE ON P_SANGSAN_MASTER (JISI_DATE);
CREATE INDEX IX_P_SANGSAN_MASTER_Jakup_Date ON P_SANGSAN_MASTER (Jakup_Date);

-- Defect quantities: one row per production record and defect type.
CREATE TABLE P_BADQTY (
    idx                 INTEGER PRIMARY KEY AUTOINCREMENT,
    Op_seq_sub          TEXT NOT NULL,
    ProcessBad_code     TEXT NOT NULL,
    Bad_Qty             DECIMAL(18,3),
    Bigo                TEXT,
    Product_code        TEXT,
    Employee_no         TEXT,
    process_code        TEXT,
    Last_Date           TEXT,
    Last_Time           TEXT,
    User_Id             TEXT,
    UNIQUE (Op_seq_sub, ProcessBad_code)
);

-- Downtime minutes: one row per production record and reason.
CREATE TABLE P_BIGADONG (
    idx                 INTEGER PRIMARY KEY AUTOINCREMENT,
    Prod_No             TEXT,
    Seq                 TEXT,
    Op_seq              TEXT,
    Op_seq_sub          TEXT NOT NULL,
    bigadong_code       TEXT NOT NULL,
    employee_su         INTEGER,
    Min                 INTEGER,
    EquipMent_Code      TEXT,
    Bigo                TEXT,
    Biga_date           TEXT,
    Stime               TEXT,
    Etime               TEXT,
    Last_Date           TEXT,
    Last_Time           TEXT,
    User_Id             TEXT,
    UNIQUE (Op_seq_sub, bigadong_code)
);
CREATE INDEX IX_P_BIGADONG_Biga_date ON P_BIGADONG (Biga_date);

-- ---------------------------------------------------------------- stock

-- Materials, semi-finished and in-process stock; one row per movement, stage in process_code.
CREATE TABLE S_PRODUCT_STORE (
    idx                 INTEGER PRIMARY KEY AUTOINCREMENT,
    Ipgo_no             TEXT,
    ipgo_NO_SUB         TEXT,
    CULGO_NO            TEXT,
    CULGO_NO_SUB        TEXT,
    PRODUCT_CODE        TEXT NOT NULL,
    process_code        TEXT,
    ipgo_su             DECIMAL(18,3),
    culgo_su            DECIMAL(18,3),
    CULGO_TYPE          TEXT,
    lot_no              TEXT,
    JEGO_SU             DECIMAL(18,3),
    REG_DATE            TEXT,
    last_date           TEXT,
    last_time           TEXT,
    user_id             TEXT
);
CREATE INDEX IX_S_PRODUCT_STORE_product_date ON S_PRODUCT_STORE (PRODUCT_CODE, REG_DATE);
CREATE INDEX IX_S_PRODUCT_STORE_product_stage_date ON S_PRODUCT_STORE (PRODUCT_CODE, process_code, REG_DATE);
-- Per-lot stock of one product (the lot picker): the sums are read from the index alone.
CREATE INDEX IX_S_PRODUCT_STORE_product_lot ON S_PRODUCT_STORE (PRODUCT_CODE, lot_no, REG_DATE, ipgo_su, culgo_su);

-- Finished goods; idx orders the rows of one date.
CREATE TABLE P_PRODUCT_STORE (
    idx                 INTEGER PRIMARY KEY AUTOINCREMENT,
    IPGO_NO             TEXT,
    IPGO_NO_SUB         TEXT,
    PRODUCT_CODE        TEXT NOT NULL,
    IPGO_SU             DECIMAL(18,3),
    culgo_su            DECIMAL(18,3),
    CULGO_TYPE          TEXT,
    lot_no              TEXT,
    JEGO_SU             DECIMAL(18,3),
    REG_DATE            TEXT,
    last_date           TEXT,
    last_time           TEXT,
    user_id             TEXT
);
CREATE INDEX IX_P_PRODUCT_STORE_product_date ON P_PRODUCT_STORE (PRODUCT_CODE, REG_DATE);
CREATE INDEX IX_P_PRODUCT_STORE_product_lot ON P_PRODUCT_STORE (PRODUCT_CODE, lot_no);

-- Finished-goods receipts: one per job end of a finished product.
CREATE TABLE P_PRODUCT_IPGO (
    ipgo_no_sub         TEXT NOT NULL PRIMARY KEY,
    ipgo_no             TEXT,
    ipgo_date           TEXT,
    product_code        TEXT,
    lot_no              TEXT,
    ipgo_su             DECIMAL(18,3),
    ipgo_price          DECIMAL(18,3),
    ipgo_price_sum      DECIMAL(18,3),
    bigo                TEXT,
    employee_no         TEXT,
    last_date           TEXT,
    last_time           TEXT,
    user_id             TEXT
);
CREATE INDEX IX_P_PRODUCT_IPGO_product_date ON P_PRODUCT_IPGO (product_code, ipgo_date);

-- Material receipts by product and lot (kept by other programs; several rows per lot possible).
CREATE TABLE M_MATERIAL_IPHA (
    product_code        TEXT NOT NULL,
    lot_no              TEXT
);
CREATE INDEX IX_M_MATERIAL_IPHA_product_lot ON M_MATERIAL_IPHA (product_code, lot_no);

-- ---------------------------------------------------------------- inspection

CREATE TABLE B_TESTLIST_TYPE (
    testlist_type_code  TEXT NOT NULL PRIMARY KEY,
    testlist_type_name  TEXT
);

CREATE TABLE B_TESTLIST (
    testlist_code       TEXT NOT NULL PRIMARY KEY,
    testlist_name       TEXT,
    testlist_type_code  TEXT
);

CREATE TABLE Q_CHOJUNGJONGTEST_STD (
    process_test_num    TEXT NOT NULL PRIMARY KEY,
    product_code        TEXT,
    reg_yn              TEXT,                       -- '1' in force
    path                TEXT
);
CREATE INDEX IX_Q_CHOJUNGJONGTEST_STD_product ON Q_CHOJUNGJONGTEST_STD (product_code, reg_yn);

CREATE TABLE Q_CHOJUNGJONGTEST_STD_SUB (
    process_test_num_sub TEXT NOT NULL PRIMARY KEY,
    process_test_num    TEXT,
    testlist_code       TEXT,
    spec_std            TEXT,
    spec_max            TEXT,                       -- limits may be empty or not numeric
    spec_min            TEXT,
    spec_unit           TEXT,
    process_test_gu     TEXT,
    process_siryo_su    TEXT,
    sortby              INTEGER
);
CREATE INDEX IX_Q_CHOJUNGJONGTEST_STD_SUB_num ON Q_CHOJUNGJONGTEST_STD_SUB (process_test_num, sortby);

CREATE TABLE Q_CHOJUNGJONGTEST_RESULT (
    prod_no             TEXT,
    seq                 TEXT NOT NULL,
    product_code        TEXT NOT NULL,
    process_test_num    TEXT NOT NULL,
    process_test_check  TEXT,
    process_test_result TEXT,
    process_test_select TEXT,
    process_test_su     DECIMAL(18,3),
    process_tester_id   TEXT,
    lot_no              TEXT,
    process_test_date   TEXT,
    process_pass_su     DECIMAL(18,3),
    process_bad_su      DECIMAL(18,3),
    process_num         TEXT,
    process_juya        INTEGER NOT NULL,           -- 1 day shift, 0 otherwise
    bigo                TEXT,
    last_date           TEXT,
    last_time           TEXT,
    user_id             TEXT,
    UNIQUE (seq, product_code, process_juya)          -- one header per product, shift and work
);
CREATE INDEX IX_Q_CHOJUNGJONGTEST_RESULT_date ON Q_CHOJUNGJONGTEST_RESULT (process_test_date, process_num);

CREATE TABLE Q_CHOJUNGJONGTEST_RESULT_SUB (
    seq                 TEXT NOT NULL,
    product_code        TEXT NOT NULL,
    process_test_num    TEXT,
    process_num         TEXT,
    process_juya        INTEGER NOT NULL,
    process_test_date   TEXT,
    process_test_num_sub TEXT NOT NULL,
    x1                  TEXT,
    x2                  TEXT,
    x3                  TEXT,
    x4                  TEXT,
    x5                  TEXT,
    x6                  TEXT,
    x7                  TEXT,
    x8                  TEXT,
    x9                  TEXT,
    process_check       TEXT,
    process_test_result_sub TEXT,
    contents_sub        TEXT,
    time                TEXT,
    last_date           TEXT,
    last_time           TEXT,
    user_id             TEXT,
    UNIQUE (seq, product_code, process_juya, process_test_num_sub)
);
CREATE INDEX IX_Q_CHOJUNGJONGTEST_RESULT_SUB_num ON Q_CHOJUNGJONGTEST_RESULT_SUB (process_num);

-- Moulding conditions: one sheet per work order, keyed by its seq (held in op_seq_sub).
CREATE TABLE Q_MOLDTEST_RESULT (
    op_seq_sub          TEXT NOT NULL,
    product_code        TEXT,
    test_date           TEXT NOT NULL,
    cylinder1 DECIMAL(18,3), cylinder2 DECIMAL(18,3), cylinder3 DECIMAL(18,3),
    cylinder4 DECIMAL(18,3), cylinder5 DECIMAL(18,3),
    sacul1 DECIMAL(18,3), sacul2 DECIMAL(18,3), sacul3 DECIMAL(18,3),
    sacul4 DECIMAL(18,3), sacul5 DECIMAL(18,3),
    speed1 DECIMAL(18,3), speed2 DECIMAL(18,3), speed3 DECIMAL(18,3),
    speed4 DECIMAL(18,3), speed5 DECIMAL(18,3),
    mm1 DECIMAL(18,3), mm2 DECIMAL(18,3), mm3 DECIMAL(18,3),
    mm4 DECIMAL(18,3), mm5 DECIMAL(18,3),
    time_s_ju DECIMAL(18,3), time_s_ya DECIMAL(18,3),
    time_n_ju DECIMAL(18,3), time_n_ya DECIMAL(18,3),
    time_h_ju DECIMAL(18,3), time_h_ya DECIMAL(18,3),
    shot_ju1 DECIMAL(18,3), shot_ju2 DECIMAL(18,3), shot_ju3 DECIMAL(18,3),
    shot_ya1 DECIMAL(18,3), shot_ya2 DECIMAL(18,3), shot_ya3 DECIMAL(18,3),
    gadong_ju1 DECIMAL(18,3), gadong_ju2 DECIMAL(18,3), gadong_ju3 DECIMAL(18,3),
    gadong_ya1 DECIMAL(18,3), gadong_ya2 DECIMAL(18,3), gadong_ya3 DECIMAL(18,3),
    cv_ju1 DECIMAL(18,3), cv_ju2 DECIMAL(18,3), cv_ju3 DECIMAL(18,3),
    cv_ya1 DECIMAL(18,3), cv_ya2 DECIMAL(18,3), cv_ya3 DECIMAL(18,3),
    UNIQUE (op_seq_sub)
);

-- ---------------------------------------------------------------- print buffer and labels

-- Route-card buffer: one row per card; every value is text as printed. The terminal writes
-- idx (1) itself, so the plant's column is a plain one, not numbered by the database.
CREATE TABLE S_DATAREPORT1 (
    idx                 INTEGER,
    Process_name        TEXT,
    Car_Name            TEXT,
    Car_Name3           TEXT,
    Qty                 TEXT,
    Palette_ea          TEXT,
    Jakup_Date          TEXT,
    Product_code        TEXT,
    Pumbun              TEXT,
    Product_name        TEXT,
    Lot_no              TEXT,
    BarCode             TEXT,
    employee_name       TEXT,
    Bigo                TEXT,
    op_seq_sub          TEXT,
    Process_name2       TEXT,
    Car_Name2           TEXT,
    Qty2                TEXT,
    Palette_ea2         TEXT,
    Jakup_Date2         TEXT,
    Product_code2       TEXT,
    Pumbun2             TEXT,
    Product_name2       TEXT,
    Lot_no2             TEXT,
    BarCode2            TEXT,
    employee_name2      TEXT,
    Bigo2               TEXT,
    op_seq_sub2         TEXT
);

-- Box-label numbers: yyyymmdd + 4-digit serial.
CREATE TABLE S_BARCODE (
    barcode_seq         TEXT NOT NULL PRIMARY KEY,
    p_date              TEXT
);
CREATE INDEX IX_S_BARCODE_p_date ON S_BARCODE (p_date);

COMMIT;
