#include "production/frm_S_jakupjisi_list_Total.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "foundation/ModFN.h"
#include "foundation/MsgBox.h"
#include "production/frm_S_dayReport.h"
#include "ui/Modal.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/frm_MSG_001.h"
#include "ui/frm_MSG_002.h"

#include <QApplication>
#include <QDate>
#include <QTimer>

namespace {

const QString kFormName = QStringLiteral("frm_S_jakupjisi_list_Total");
// The one lock every terminal takes before drawing a production-record key.
const QString kKeyLock = QStringLiteral("P_SANGSAN_MASTER.op_seq_sub");

const QString kStatusFinished = QStringLiteral("완료");
const QString kStatusRunning = QStringLiteral("진행중");
const QString kStatusOpen = QStringLiteral("미완료");

QString nn(const QString &s) { return gfBIND_TEXT(s); }

} // namespace

frm_S_jakupjisi_list_Total::frm_S_jakupjisi_list_Total()
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("작업지시목록"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    resize(twipsSize(19200, 11505));
    setBackColor(this, QColor(0, 0, 64));

    const QFont btnFont = formFont(QStringLiteral("굴림"), 18, true);
    auto button = [&](fpBtn *&b, const char *name, const QString &caption, const QRect &r) {
        b = new fpBtn(this, QString::fromLatin1(name), caption, r);
        b->setFont(btnFont);
    };

    // Top strip.
    button(btnDayReport, "btnDayReport", QStringLiteral("생산작업현황"), twipsRect(120, 90, 3600, 900));
    const QFont clockFont = formFont(QStringLiteral("굴림"), 21.75, true);
    lblDate = newLabel(this, QStringLiteral("lblDate"), QString(), twipsRect(6600, 180, 3000, 720),
                       clockFont, Qt::AlignCenter);
    lblTime = newLabel(this, QStringLiteral("lblTime"), QString(), twipsRect(9700, 180, 2600, 720),
                       clockFont, Qt::AlignCenter);
    for (QLabel *l : {lblDate, lblTime}) setForeColor(l, QColor(255, 255, 0));
    button(btnExit, "btnExit", QStringLiteral("종료"), twipsRect(19200 - 120 - 2400, 90, 2400, 900));

    // Title band.
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("shpTitle"));
    band->setGeometry(twipsRect(0, 1080, 19200, 960));
    setBackColor(band, QColor(71, 121, 252));
    lblWC_name = newLabel(this, QStringLiteral("lblWC_name"), QString(), twipsRect(0, 1140, 19200, 840),
                          formFont(QStringLiteral("굴림"), 26.25, true), Qt::AlignCenter);
    setForeColor(lblWC_name, QColor(255, 255, 192));

    // Filter strip.
    const double fy = 2160, fw = 2700, fh = 900, gap = 120;
    button(btnReady, "btnReady", QStringLiteral("원자재"), twipsRect(120, fy, fw, fh));
    button(btnColor, "btnColor", QStringLiteral("염색"), twipsRect(120 + (fw + gap), fy, fw, fh));
    button(btnDry, "btnDry", QStringLiteral("건조"), twipsRect(120 + 2 * (fw + gap), fy, fw, fh));
    button(btnPaint, "btnPaint", QStringLiteral("도장"), twipsRect(120 + 3 * (fw + gap), fy, fw, fh));
    button(btnFind, "btnFind", QStringLiteral("전체조회"), twipsRect(19200 - 120 - fw, fy, fw, fh));

    // The list.
    ss = new fpSpread(this);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setGeometry(twipsRect(0, 3180, 19200, 7140));

    // Bottom strip.
    button(btnStart, "btnStart", QStringLiteral("작업시작"), twipsRect(19200 - 120 - 3600, 10440, 3600, 960));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    connect(btnFind, &QAbstractButton::clicked, this, [this] { btnFind_Click(); });
    connect(btnReady, &QAbstractButton::clicked, this, [this] { btnReady_Click(); });
    connect(btnColor, &QAbstractButton::clicked, this, [this] { btnColor_Click(); });
    connect(btnDry, &QAbstractButton::clicked, this, [this] { btnDry_Click(); });
    connect(btnPaint, &QAbstractButton::clicked, this, [this] { btnPaint_Click(); });
    connect(btnExit, &QAbstractButton::clicked, this, [this] { btnExit_Click(); });
    connect(btnStart, &QAbstractButton::clicked, this, [this] { btnStart_Click(); });
    connect(btnDayReport, &QAbstractButton::clicked, this, [this] { btnDayReport_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    m_sizer = new Sizer(this);
    m_sizer->capture();

    CS = new clsSpread(this);
    // Dialogs place themselves from the board.
    setMainBoard(this);
    Form_Load();
}

frm_S_jakupjisi_list_Total::~frm_S_jakupjisi_list_Total() = default;

void frm_S_jakupjisi_list_Total::Form_Load()
{
    move(0, 0);
    CS->Spr(ss);
    lsBoardSSInit();
    btnFind_Click();
    Timer1_Timer();
    Timer1->start();
}

void frm_S_jakupjisi_list_Total::lsBoardSSInit()
{
    CS->SetInit(0, 18, 35, 0, 12, true, true, false, QStringLiteral("1"), true);
    struct Col {
        const char *header;
        const char *id;
        double width;
        int align; // 0 left, 1 right, 2 centre
        bool hidden;
    };
    static const Col cols[] = {
        {"지시일자", "지시일자", 10, 0, false},
        {"작업번호", "작업번호", 13, 2, true},
        {"품번코드", "품번코드", 6, 0, true},
        {"구분", "구분", 8, 2, false},
        {"품번", "품번", 32, 0, false},
        {"품명", "품명", 34, 0, false},
        {"규격", "규격", 15, 0, false},
        {"색상", "색상", 15, 0, false},
        {"지시\n수량", "작업지시수량", 7, 1, false},
        {"단위", "단위", 6, 2, false},
        {"공정코드", "공정코드", 10, 0, true},
        {"작업공정", "공정", 12, 0, false},
        {"설비코드", "설비코드", 10, 0, true},
        {"작업설비", "설비", 12, 0, false},
        {"작업인원", "작업인원", 10, 0, false},
        {"작업자코드", "작업자코드", 12, 0, false},
        {"작업자", "작업자", 12, 0, false},
        {"완료\n여부", "완료여부", 7, 2, false},
    };
    int n = 0;
    for (const Col &c : cols) {
        ++n;
        const bool number = n == 9;
        CS->SetColType(n, QString::fromUtf8(c.header), QString::fromUtf8(c.id), c.width, QString(),
                       number ? SpreadType::Number : SpreadType::Edit, 60, 0, true, c.align, 2,
                       c.hidden, true, false, false, QColor(255, 255, 255));
    }
}

void frm_S_jakupjisi_list_Total::btnFind_Click()
{
    lvFilterSQL.clear();
    lsQuery();
}

void frm_S_jakupjisi_list_Total::btnReady_Click()
{
    lvFilterSQL = SqlStatement(QStringLiteral("AND B.type = ?"), {QStringLiteral("자재")});
    lsQuery();
}

void frm_S_jakupjisi_list_Total::btnColor_Click()
{
    lvFilterSQL = SqlStatement(QStringLiteral("AND B.process_code = ?"), {QStringLiteral("004")});
    lsQuery();
}

void frm_S_jakupjisi_list_Total::btnDry_Click()
{
    lvFilterSQL = SqlStatement(QStringLiteral("AND B.process_code = ?"), {QStringLiteral("005")});
    lsQuery();
}

void frm_S_jakupjisi_list_Total::btnPaint_Click()
{
    lvFilterSQL = SqlStatement(QStringLiteral("AND B.process_code = ?"), {QStringLiteral("006")});
    lsQuery();
}

SqlStatement frm_S_jakupjisi_list_Total::lsListSQL() const
{
    const QString today = Clock::now().date().toString(QStringLiteral("yyyy-MM-dd"));
    SqlStatement sql;
    sql.line(QStringLiteral("SELECT A.JISI_DATE, A.seq, A.PRODUCT_CODE, B.type, B.PUMBUN, B.PRODUCT_NAME, B.standard,"));
    sql.line(QStringLiteral("       A.color, A.order_qty, B.unit_code, A.process_code, C.process_name,"));
    sql.line(QStringLiteral("       A.equipment_code, D.equipment_name, A.employee_Su, A.employee_No, E.employee_Name,"));
    sql.line(QStringLiteral("       CASE A.END_YN WHEN ? THEN ? WHEN ? THEN ? WHEN ? THEN ? END"),
             {QStringLiteral("3"), kStatusFinished, QStringLiteral("2"), kStatusRunning,
              QStringLiteral("1"), kStatusOpen});
    sql.line(QStringLiteral("FROM B_JAKUPJISI_MASTER A"));
    sql.line(QStringLiteral("INNER JOIN B_PRODUCT_MASTER B ON A.product_code = B.product_code"));
    sql.line(QStringLiteral("LEFT JOIN B_EMPLOYEE E ON A.employee_No = E.EMPLOYEE_NO"));
    sql.line(QStringLiteral("LEFT JOIN B_PROCESS C ON A.process_code = C.process_code"));
    sql.line(QStringLiteral("LEFT JOIN B_EQUIPMENT D ON A.equipment_code = D.equipment_code"));
    // The filter narrows only the open orders; today's finished ones stay listed.
    sql.line(QStringLiteral("WHERE (A.end_date = ?"), {today});
    sql.line(QStringLiteral("   OR ((A.end_date IS NULL OR A.end_date = ?)"), {nn(QString())});
    if (!lvFilterSQL.isEmpty()) sql.line(QStringLiteral("       ") + lvFilterSQL.text, lvFilterSQL.values);
    sql.line(QStringLiteral("   ))"));
    sql.line(QStringLiteral("ORDER BY A.seq, B.PUMBUN"));

    return sql;
}

void frm_S_jakupjisi_list_Total::lsQuery()
{
    glRowCnt = CS->SetbindRS(lsListSQL(), kFormName);

    lblWC_name->setText(btnFind->caption());

    fpSpread *grid = CS->cSPR();
    const int cols = grid->maxCols();
    for (int row = 1; row <= grid->maxRows(); ++row) {
        const QString status = CS->TextWithColID(QStringLiteral("완료여부"), row);
        if (status == kStatusFinished)
            CS->SetColor(1, cols, row, row, QColor(255, 128, 128));
        else if (status == kStatusRunning)
            CS->SetColor(1, cols, row, row, QColor(0, 192, 0));
    }
}

void frm_S_jakupjisi_list_Total::Timer1_Timer()
{
    const QDateTime now = Clock::now();
    lblDate->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    lblTime->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

void frm_S_jakupjisi_list_Total::btnExit_Click()
{
    Modal::show(frm_MSG_002::instance());
    if (frm_MSG_002::AA == QLatin1String("Exit")) QApplication::exit(0);
}

void frm_S_jakupjisi_list_Total::notify(const QString &message)
{
    frm_MSG_001::instance()->Lb_msg->setText(message);
    Modal::show(frm_MSG_001::instance());
}

frm_S_jakupjisi_list_Total::JobOrder frm_S_jakupjisi_list_Total::rowOrder(int row) const
{
    JobOrder o;
    o.seq = CS->TextWithColID(QStringLiteral("작업번호"), row);
    o.processCode = CS->TextWithColID(QStringLiteral("공정코드"), row);
    o.equipmentCode = CS->TextWithColID(QStringLiteral("설비코드"), row);
    o.color = CS->TextWithColID(QStringLiteral("색상"), row);
    o.productCode = CS->TextWithColID(QStringLiteral("품번코드"), row);
    o.orderQty = CS->ValueWithColID(QStringLiteral("작업지시수량"), row).toDouble(); // 0 when empty
    o.jisiDate = CS->TextWithColID(QStringLiteral("지시일자"), row);
    o.employeeSu = static_cast<qint16>(CS->TextWithColID(QStringLiteral("작업인원"), row).trimmed().toShort());
    o.employeeNo = CS->TextWithColID(QStringLiteral("작업자코드"), row);
    return o;
}

void frm_S_jakupjisi_list_Total::lsJobStartSQL(
    const QString &seq, const QString &opSeqSub, const QString &processCode,
    const QString &equipmentCode, const QString &productCode, const QString &color, double jisiQty,
    double qty, double badQty, const QString &sdate, const QString &edate, const QString &stime,
    const QString &etime, const QString &min, const QString &jisiDate, qint16 employeeSu,
    const QString &employeeNo, const QString &endYn)
{
    const QDateTime now = Clock::now();
    SqlStatement ins;
    ins.line(QStringLiteral("INSERT INTO P_SANGSAN_MASTER (Seq, Op_Seq_sub, Process_Code, equipment_code, Product_Code,"));
    ins.line(QStringLiteral("       Color, JisiQty, Qty, Bad_Qty, Sdate, Edate, Stime, Etime, Min, JISI_DATE, Jakup_Date,"));
    ins.line(QStringLiteral("       employee_Su, employee_no, Last_date, Last_time, User_id)"));
    ins.line(QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {nn(seq), nn(opSeqSub), nn(processCode), nn(equipmentCode), nn(productCode), nn(color),
              jisiQty, qty, badQty, nn(sdate), nn(edate), nn(stime), nn(etime), nn(min), nn(jisiDate),
              nn(jisiDate), employeeSu, nn(employeeNo), now.date().toString(QStringLiteral("yyyy-MM-dd")),
              now.time().toString(QStringLiteral("HHmmss")), nn(gsMemberCode)});
    gsSQLArr.append(ins);

    // Only an order the database still has neither in progress nor finished moves on; another
    // terminal's start in between leaves this one touching no row.
    SqlStatement upd;
    upd.line(QStringLiteral("UPDATE B_JAKUPJISI_MASTER SET end_yn = ?"), {nn(endYn)});
    upd.line(QStringLiteral("WHERE seq = ? AND COALESCE(end_yn, ?) NOT IN (?, ?)"),
             {nn(seq), nn(QString()), QStringLiteral("2"), QStringLiteral("3")});
    upd.expectRows = 1;
    gsSQLArr.append(upd);
}

QString frm_S_jakupjisi_list_Total::nextOpSeqSub(const QString &prefix, const QString &greatest, bool *exhausted)
{
    if (exhausted) *exhausted = false;
    const QString g = greatest.trimmed();
    if (g.isEmpty()) return prefix + QStringLiteral("001");
    bool ok = false;
    const int serial = g.mid(8, 3).toInt(&ok);
    if (!ok || g.size() != 11) return QString();
    if (serial >= 999) {
        if (exhausted) *exhausted = true;
        return QString();
    }
    return g.left(8) + QStringLiteral("%1").arg(serial + 1, 3, 10, QLatin1Char('0'));
}

frm_S_jakupjisi_list_Total::StartResult frm_S_jakupjisi_list_Total::lsJobStart(const JobOrder &order)
{
    StartResult result;
    const QDate jisi = QDate::fromString(order.jisiDate.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!jisi.isValid() || order.seq.isEmpty()) {
        result.outcome = StartOutcome::KeyReadFailed;
        return result;
    }
    const QString prefix = jisi.toString(QStringLiteral("yyyyMMdd"));
    const QString stime = Clock::now().time().toString(QStringLiteral("HH:mm"));

    enum class Stop { None, KeyRead, Exhausted, Status, Save } stop = Stop::None;
    QString dbStatus;
    bool statusFound = false;
    QString key;

    const bool ok = gfRUN_TRANSACTION(gAdoCn, kFormName, [&](DbTxn &txn) {
        // Every terminal draws its key under the same lock, so no two get the same serial.
        if (!txn.lock(kKeyLock)) {
            stop = Stop::KeyRead;
            return false;
        }
        // Only keys of the board's 11-character form count; the 14-character keys of the older
        // list share the date prefix but carry their own serial. The range keeps the index in use.
        SqlStatement next;
        next.line(QStringLiteral("SELECT MAX(OP_SEQ_SUB) FROM P_SANGSAN_MASTER"));
        next.line(QStringLiteral("WHERE OP_SEQ_SUB >= ? AND OP_SEQ_SUB < ? AND OP_SEQ_SUB LIKE ?"),
                  {prefix, QString::number(prefix.toLongLong() + 1), prefix + QStringLiteral("___")});
        QVariant greatest;
        if (!txn.value(next, greatest)) {
            stop = Stop::KeyRead;
            return false;
        }
        bool exhausted = false;
        key = nextOpSeqSub(prefix, greatest.isNull() ? QString() : greatest.toString(), &exhausted);
        if (key.isEmpty()) {
            stop = exhausted ? Stop::Exhausted : Stop::KeyRead;
            return false;
        }

        gsSQLArr.clear();
        lsJobStartSQL(order.seq, key, order.processCode, order.equipmentCode, order.productCode,
                      order.color, order.orderQty, 0, 0, order.jisiDate, QString(), stime, QString(),
                      QStringLiteral("0"), order.jisiDate, order.employeeSu, order.employeeNo,
                      QStringLiteral("2"));
        for (const SqlStatement &st : std::as_const(gsSQLArr)) {
            int rows = 0;
            if (!txn.exec(st, &rows)) {
                stop = Stop::Save;
                return false;
            }
            if (st.expectRows >= 0 && rows != st.expectRows) {
                // Tell the operator what the database holds, not what the grid showed.
                SqlStatement cur(QStringLiteral("SELECT end_yn FROM B_JAKUPJISI_MASTER WHERE seq = ?"), {order.seq});
                QVariant v;
                if (txn.value(cur, v, &statusFound)) dbStatus = v.toString().trimmed();
                stop = Stop::Status;
                return false;
            }
        }
        return true;
    });
    gsSQLArr.clear();

    if (ok) {
        result.outcome = StartOutcome::Started;
        result.key = key;
        return result;
    }
    switch (stop) {
    case Stop::Exhausted: result.outcome = StartOutcome::KeysExhausted; break;
    case Stop::Status:
        result.outcome = !statusFound ? StartOutcome::OrderMissing
                         : dbStatus == QLatin1String("3") ? StartOutcome::AlreadyFinished
                                                          : StartOutcome::AlreadyRunning;
        break;
    case Stop::KeyRead: result.outcome = StartOutcome::KeyReadFailed; break;
    default: result.outcome = StartOutcome::SaveFailed; break;
    }
    return result;
}

QString frm_S_jakupjisi_list_Total::startNotice(StartOutcome outcome, const QString &jisiDate)
{
    switch (outcome) {
    case StartOutcome::Started: return QString();
    case StartOutcome::KeyReadFailed:
        return QStringLiteral("생산실적번호를 만들 수 없어 작업을 시작하지 못했습니다.");
    case StartOutcome::KeysExhausted:
        return QStringLiteral("지시일자 %1의 생산실적번호 999개를 모두 사용하여 작업을 시작할 수 없습니다.")
            .arg(jisiDate);
    case StartOutcome::AlreadyRunning: return QStringLiteral("이미 진행중인 작업입니다.");
    case StartOutcome::AlreadyFinished: return QStringLiteral("이미 완료된 작업입니다.");
    case StartOutcome::OrderMissing: return QStringLiteral("작업지시를 찾을 수 없습니다.");
    case StartOutcome::SaveFailed: return QStringLiteral("저장실패");
    }
    return QString();
}

void frm_S_jakupjisi_list_Total::btnStart_Click()
{
    fpSpread *grid = CS->cSPR();
    const int row = grid->activeRow();
    // Nothing to start on an empty list.
    if (grid->maxRows() < 1 || row < 1) return;

    const QString status = CS->TextWithColID(QStringLiteral("완료여부"), row);
    if (status == kStatusRunning) {
        notify(QStringLiteral("이미 진행중인 작업입니다."));
        return;
    }
    if (status == kStatusFinished) {
        notify(QStringLiteral("이미 완료된 작업입니다."));
        return;
    }

    const JobOrder order = rowOrder(row);
    const QString gubun = CS->TextWithColID(QStringLiteral("구분"), row);
    const StartResult r = lsJobStart(order);
    if (r.outcome == StartOutcome::SaveFailed) {
        MsgBox::show(QStringLiteral("저장실패"), MsgBox::OkOnly, MsgBox::Critical, QStringLiteral("오류"));
        return;
    }
    if (r.outcome != StartOutcome::Started) {
        notify(startNotice(r.outcome, order.jisiDate));
        return;
    }

    frm_S_dayReport *day = frm_S_dayReport::instance();
    day->lblProduct_Gubun->setText(gubun);
    day->show();
    day->raise();
    day->activateWindow();
    day->lvSerchSQL = SqlStatement(QStringLiteral("AND B_PR.process_code = ?"), {order.processCode});
    day->lblseq->setText(order.seq);
    day->lblOp_seq_sub->setText(r.key);
    day->lblProcess_code->setText(order.processCode);
    day->lblOk_Cnt->setText(QStringLiteral("0"));
    day->lblBad_Cnt->setText(QStringLiteral("0"));
    day->lsQuery();
}

void frm_S_jakupjisi_list_Total::btnDayReport_Click()
{
    fpSpread *grid = CS->cSPR();
    const int row = grid->activeRow();
    if (grid->maxRows() < 1 || row < 1) return;

    const QString status = CS->TextWithColID(QStringLiteral("완료여부"), row);
    if (status == kStatusOpen) {
        notify(QStringLiteral("미완료인 품번은 작업시작을 눌러주세요."));
        return;
    }
    if (status == kStatusFinished) {
        notify(QStringLiteral("완료된 품번입니다."));
        return;
    }

    const QString processCode = CS->TextWithColID(QStringLiteral("공정코드"), row);
    const QString equipmentCode = CS->TextWithColID(QStringLiteral("설비코드"), row);
    const QString seq = CS->TextWithColID(QStringLiteral("작업번호"), row);

    frm_S_dayReport *day = frm_S_dayReport::instance();
    day->lblProduct_Gubun->setText(CS->TextWithColID(QStringLiteral("구분"), row));
    day->show();
    day->raise();
    day->activateWindow();
    day->lvSerchSQL = SqlStatement(QStringLiteral("AND B_PR.process_code = ?"), {processCode});
    day->lblProcess_code->setText(processCode);
    day->lvEquipment_code = equipmentCode;
    day->lblseq->setText(seq);

    // The newest record of the order is its running one (an order may hold earlier, ended ones).
    SqlStatement running(QStringLiteral("SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE Seq = ? ORDER BY idx DESC"),
                         {seq});
    const QString key = gfGET_VALUE(running, gAdoCn, QString()).toString();
    if (!key.isEmpty()) day->lblOp_seq_sub->setText(key);
    day->lsQuery();
}
