#pragma once
// What an opener hands the running-job screen to open a job on it: the labels it writes and the
// public members, then the screen's lsQuery loads everything else.
#include "foundation/ModBas.h"

#include <optional>
#include <QString>

struct DayReportHandOver {
    std::optional<QString> productGubun;  // lblProduct_Gubun; unset keeps it (the older list)
    QString seq;                          // lblseq
    std::optional<QString> opSeqSub;      // lblOp_seq_sub; unset keeps what the screen holds
    QString processCode;                  // lblProcess_code
    SqlStatement serchSQL;                // lvSerchSQL
    std::optional<QString> okCnt;         // lblOk_Cnt on a start
    std::optional<QString> badCnt;        // lblBad_Cnt on a start
    std::optional<QString> equipmentCode; // lvEquipment_code on an open
    // What the older list also hands over: lblWan_Yn, lblOrder_No, lblNo.
    std::optional<QString> wanYn;
    std::optional<QString> orderNo;
    std::optional<QString> no;

    // The process condition every opener writes into lvSerchSQL.
    static SqlStatement processCondition(const QString &processCode);
};

// Shows the running-job screen (modeless, in front), writes the hand-over and calls lsQuery. A
// hand-over without a record key, onto a screen holding a record, writes nothing: the screen
// reloads the record it holds.
void openDayReport(const DayReportHandOver &h);
