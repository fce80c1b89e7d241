#pragma once
// The plant-sized embedded database the benchmarks share: 10,000 work orders (300 open),
// 50,000 production records, 500 finished and 200 semi-finished products with 30-component bills
// of material, and a stock ledger of 1,000,000 or 10,000 rows. Built once per run into
// Bench::workDir() and reused by every case.
//
// The components of the products on the orders ("active" materials) hold the same ledger rows in
// both files; the rest of the ledger is the history of 19,000 other materials. So a read of a
// job's stock costs the same on both files only when it goes through the indexes.
#include <QString>

namespace PlantData {

constexpr int kBigLedger = 1000000;
constexpr int kSmallLedger = 10000;

// Path of the database file with `ledgerRows` rows in S_PRODUCT_STORE (kBigLedger or
// kSmallLedger); built on the first call. Empty when building failed.
QString databaseFile(int ledgerRows);

// Points the program at that database (a program folder with deploy.ini for the embedded engine,
// gsDBName) and connects gAdoCn. False when the file could not be built or opened.
bool connect(int ledgerRows);
// Connects the shared connection to the plant database of a program folder.
bool connectProgramDir(const QString &dir);

// Program folder used for that database (holds deploy.ini; the error log lands there).
QString programDir(int ledgerRows);

// The demo plant of db/demo.sql (dated today), built once; connectDemo() points the program at a
// fresh copy of it, so every round starts from the same plant.
QString demoFile();
bool connectDemo();

// A running job of the connected database whose product (finished) has 30 direct components.
struct RunningJob {
    QString seq;      // work-order key
    QString opSeqSub; // its running production record
    QString processCode;
    QString equipmentCode;
    QString productCode;
    QString productType; // "완제품"
    QString jisiDate;    // "yyyy-mm-dd"
};
// The n-th such job (127 exist: n from 0 to 126); an empty seq when none is found.
RunningJob runningJob(int n = 0);

// A not-started work order of the connected database (0 .. 149 exist), for job-start cases; its
// fields as the board's grid shows them.
struct OpenOrder {
    QString seq;
    QString jisiDate;
    QString processCode;
    QString equipmentCode;
    QString productCode;
    QString productType;
};
OpenOrder openOrder(int n = 0);

// Puts an open order back as it was before a start: removes the production records of that
// order that have no end date and sets end_yn back to "1".
bool resetOpenOrder(const QString &seq);

} // namespace PlantData
