/*
 * Running-job screen, kept as a single instance in g_instance: instance() creates and loads it,
 * and unload() clears the pointer before deferring deletion. lsQuery fills the captioned labels
 * from the production record keyed by lblOp_seq_sub (or blanks them), loads the component grid,
 * and ticks the clock. Good, defect and head-count figures come from the keypad or sub-forms, and
 * each is refused when its database column cannot hold it. Changing them recomputes the production
 * quantity and the components' input quantities. btnEnd_Click gathers the labels and grid into
 * JobEnd::ScreenValues, checks and executes the end batch, then clears the screen and hands over
 * to a list screen; the downtime entry also reads this screen's labels directly.
 */
#include "production/frm_S_dayReport.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "production/FigureCells.h"
#include "production/frm_S_badqty.h"
#include "production/frm_S_employee.h"
#include "production/frm_S_jakupjisi_list.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "production/frm_S_lot_select.h"
#include "production/frm_S_Product.h"
#include "production/JobEnd.h"
#include "production/JobStart.h"
#include "production/LabelNumber.h"
#include "production/RunningJob.h"
#include "ui/clsSpread.h"
#include "ui/ColumnTable.h"
#include "ui/fpSpread.h"
#include "ui/frmKey2.h"
#include "ui/Modal.h"
#include "ui/Palette.h"
#include "ui/ScreenChrome.h"

#include <cmath>
#include <QMouseEvent>
#include <QTimer>

namespace {

// The only pointer to the screen. instance, exists, unload and the destructor keep it, and it is
// null from the moment of unload, before the deletion happens.
frm_S_dayReport *g_instance = nullptr;

const QString kName = QStringLiteral("frm_S_dayReport");
const QString kCaption = QStringLiteral("작업지시목록");
const QString kMaterial = QStringLiteral("자재");
const QString kFinished = QStringLiteral("완제품");
// The process code that btnRowadd_Click and btnCancel_Click require in lblProcess_code.
const QString kInProcessStep = QStringLiteral("003");

// Leading number of a text, 0 when there is none (how the figures in the labels are read).
double val(const QString &text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('+') || t[end] == QLatin1Char('-'))) ++end;
    bool dot = false;
    while (end < t.size() && (t[end].isDigit() || (!dot && t[end] == QLatin1Char('.')))) {
        if (t[end] == QLatin1Char('.')) dot = true;
        ++end;
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0.0;
}

// Numbers as the labels show them: no trailing zeros of a decimal column, no exponent.
QString numberText(double v)
{
    // Fixed six decimals, then the zeros are trimmed: 2.5 becomes "2.500000" then "2.5", and 3
    // becomes "3". The 'f' format keeps large values free of an exponent. Anything below a
    // millionth is lost; -0.0000001 becomes "-0.000000", then "-0", then "0".
    QString s = QString::number(v, 'f', 6);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

// A stored quantity as text; `ifNull` for a null value.
QString qtyText(const QVariant &v, const QString &ifNull = QString())
{
    if (v.isNull() || !v.isValid()) return ifNull;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A value that is not numeric is shown as its own text, untouched.
    if (!ok) return v.toString();
    return numberText(d);
}

// Null becomes an empty text instead of whatever toString gives a null value.
QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

void notice(const QString &message) { ScreenChrome::notice(message); }

// The ledgers' quantity columns: DECIMAL(18,3); the cell shows and takes whole numbers.
const LabelNumber::Column kInputColumn = LabelNumber::decimalColumn(18, 3, 0);
constexpr double kInputMax = 999999999999999.0; // 15 whole digits

} // namespace

// ---- Label

void frm_S_dayReport::Label::setText(const QString &text)
{
    // onChange fires after every setText, even when the text is unchanged. This includes the
    // programmatic writes in lsQuery and clearJob, so lblOk_Cnt's progress is recomputed on loads
    // too.
    QLabel::setText(text);
    if (onChange) onChange();
}

void frm_S_dayReport::Label::mousePressEvent(QMouseEvent *e)
{
    // A click needs a left press on the label and a left release inside it. m_pressed is cleared
    // on each release, so a release without a press does nothing.
    m_pressed = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void frm_S_dayReport::Label::mouseReleaseEvent(QMouseEvent *e)
{
    const bool hit = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(e);
    if (hit && onClick) onClick();
}

// ---- single instance

frm_S_dayReport *frm_S_dayReport::instance()
{
    // Created and loaded once. Later calls return the same screen without running Form_Load again,
    // and no call here loads a record.
    if (!g_instance) {
        g_instance = new frm_S_dayReport();
        g_instance->Form_Load();
    }
    return g_instance;
}

// Lets other forms test for the screen without creating it, as the downtime entry does.
bool frm_S_dayReport::exists() { return g_instance != nullptr; }

void frm_S_dayReport::unload()
{
    if (!g_instance) return;
    frm_S_dayReport *f = g_instance;
    // Cleared first, so a later instance() builds a fresh screen and the destructor finds nothing
    // to clear. The timer stops so no tick reaches a screen that is awaiting deletion.
    g_instance = nullptr;
    f->Timer1->stop();
    f->hide();
    f->deleteLater(); // an unload may come from one of the screen's own handlers
}

frm_S_dayReport::frm_S_dayReport(QWidget *parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepOffTaskBar(this);
    setBackColor(this, Palette::FormGrey);
    layoutForm();

    // Clock strip, quit path and notices of every full screen; the tick also runs the screen's
    // elapsed minutes and production quantity.
    m_chrome = new ScreenChrome(this, lblDate, lblTime);
    // Timer1 is the chrome's own timer, kept here so unload can stop it.
    Timer1 = m_chrome->Timer1;
    m_chrome->onTick = [this](const QDateTime &now) { clockTick(now); };

    // Each label click reaches its handler through the Label callbacks. Only lblOk_Cnt also reacts
    // to a change, to keep lblProgress current.
    lblOk_Cnt->onClick = [this] { lblOk_Cnt_Click(); };
    lblOk_Cnt->onChange = [this] { lblOk_Cnt_Change(); };
    lblBad_Cnt->onClick = [this] { lblBad_Cnt_Click(); };
    lblJakupsu->onClick = [this] { lblJakupsu_Click(); };
    lblEmployee_name->onClick = [this] { lblEmployee_name_Click(); };
    connect(btnJakupJisi, &QAbstractButton::clicked, this, [this] { btnJakupJisi_Click(); });
    connect(btnExit, &QAbstractButton::clicked, this, [this] { btnExit_Click(); });
    connect(btnRowadd, &QAbstractButton::clicked, this, [this] { btnRowadd_Click(); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { btnCancel_Click(); });
    connect(btnEnd, &QAbstractButton::clicked, this, [this] { btnEnd_Click(); });
    connect(ss, &fpSpread::Click, this, [this](int col, int row) { ss_Click(col, row); });
}

frm_S_dayReport::~frm_S_dayReport()
{
    // unload has already nulled the pointer, so it is cleared only when this is still the
    // registered screen.
    if (g_instance == this) g_instance = nullptr;
}

// Controls in twips on the 19200 x 11505 design; the sizer scales them with the form.
void frm_S_dayReport::layoutForm()
{
    resize(twipsSize(19200, 11505));
    const QFont boxHead = formFont(QStringLiteral("굴림"), 18, true);
    const QFont boxValue = formFont(QStringLiteral("굴림"), 20, true);
    const QColor headBack(Palette::CaptionNavy), headFore(255, 255, 0);
    const QColor white(255, 255, 255), yellow(255, 255, 192);

    auto button = [this](const QString &name, const QString &caption, const QRect &g) {
        auto *b = new fpBtn(this, name, caption, g);
        b->setFont(formFont(QStringLiteral("굴림"), 18, true));
        return b;
    };
    auto label = [this](const QString &name, const QRect &g, const QFont &f, Qt::Alignment a) {
        auto *l = new Label(this);
        l->setObjectName(name);
        l->setGeometry(g);
        l->setFont(f);
        l->setAlignment(a);
        return l;
    };
    // One captioned box: header text over its value label.
    auto box = [&](const QString &header, Label *&value, const QString &name, double left, double top, double width,
                   bool lightYellow, double headPoints = 18) {
        QLabel *h = newLabel(this, QString(), header, twipsRect(left, top, width, 450),
                             formFont(QStringLiteral("굴림"), headPoints, true), Qt::AlignCenter);
        setBackColor(h, headBack);
        setForeColor(h, headFore);
        h->setFrameShape(QFrame::Box);
        value = label(name, twipsRect(left, top + 450, width, 620), boxValue, Qt::AlignCenter);
        setBackColor(value, lightYellow ? yellow : white);
        value->setFrameShape(QFrame::Box);
    };

    // top strip
    btnJakupJisi = button(QStringLiteral("btnJakupJisi"), QStringLiteral("작업지시목록"),
                          twipsRect(120, 90, 3000, 660));
    lblDate = label(QStringLiteral("lblDate"), twipsRect(11000, 150, 2800, 540), boxHead,
                    Qt::AlignRight | Qt::AlignVCenter);
    lblTime = label(QStringLiteral("lblTime"), twipsRect(14000, 150, 2400, 540), boxHead,
                    Qt::AlignLeft | Qt::AlignVCenter);
    btnExit = button(QStringLiteral("btnExit"), QStringLiteral("종료"), twipsRect(16800, 90, 2280, 660));

    // title band
    lblWC_name = label(QStringLiteral("lblWC_name"), twipsRect(0, 840, 19200, 780),
                       formFont(QStringLiteral("굴림"), 26.25, true), Qt::AlignCenter);
    setBackColor(lblWC_name, Palette::TitleBlue);
    setForeColor(lblWC_name, white);

    // captioned boxes, four rows
    const double m = 120, w7 = (19200 - 2 * m) / 7;
    double y = 1740;
    box(QStringLiteral("지시 일자"), lblJakupdate, QStringLiteral("lblJakupdate"), m, y, w7, false);
    box(QStringLiteral("작업자"), lblEmployee_name, QStringLiteral("lblEmployee_name"), m + w7, y, w7, true);
    box(QStringLiteral("작업 인원"), lblJakupsu, QStringLiteral("lblJakupsu"), m + 2 * w7, y, w7, true);
    box(QStringLiteral("시작일자"), lblStDate, QStringLiteral("lblStDate"), m + 3 * w7, y, w7, false);
    box(QStringLiteral("시작시간"), lblStTime, QStringLiteral("lblStTime"), m + 4 * w7, y, w7, true);
    box(QStringLiteral("경과시간"), lblMin, QStringLiteral("lblMin"), m + 5 * w7, y, w7, false);
    box(QStringLiteral("진행율"), lblProgress, QStringLiteral("lblProgress"), m + 6 * w7, y, w7, false);
    y = 2900;
    box(QStringLiteral("작업번호"), lbl_jakupjisi_num, QStringLiteral("lbl_jakupjisi_num"), m, y, 7560, false, 15.75);
    box(QStringLiteral("지시수량"), lblJisi_Cnt, QStringLiteral("lblJisi_Cnt"), m + 7560, y, 5700, false);
    box(QStringLiteral("생산 수량"), lblJakup_Cnt, QStringLiteral("lblJakup_Cnt"), m + 13260, y, 5700, false);
    y = 4060;
    box(QStringLiteral("품번"), lblPumbun, QStringLiteral("lblPumbun"), m, y, 9480, false);
    box(QStringLiteral("규격"), lblStandard, QStringLiteral("lblStandard"), m + 9480, y, 9480, false);
    y = 5220;
    btnRowadd = button(QStringLiteral("btnRowadd"), QStringLiteral("공정품 추가"), twipsRect(m, y, 2600, 1070));
    btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("취소"), twipsRect(m + 2700, y, 1980, 1070));
    // The buttons end at 120 + 2700 + 1980 = 4800. The boxes at 4920 and 12060 are each 7020 wide,
    // so the second one ends at 19080, the right margin.
    box(QStringLiteral("양품 수량"), lblOk_Cnt, QStringLiteral("lblOk_Cnt"), 4920, y, 7020, true);
    box(QStringLiteral("불량 수량"), lblBad_Cnt, QStringLiteral("lblBad_Cnt"), 12060, y, 7020, true);

    // the grid, full width
    ss = new fpSpread(this);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setGeometry(twipsRect(m, 6400, 19200 - 2 * m, 4120));
    CS1 = new clsSpread(this);

    // bottom strip
    btnEnd = button(QStringLiteral("btnEnd"), QStringLiteral("작업종료"), twipsRect(16200, 10620, 2880, 780));

    // hidden labels
    auto hidden = [&](Label *&l, const QString &name) {
        l = label(name, QRect(), boxValue, Qt::AlignCenter);
        l->hide();
    };
    hidden(lblseq, QStringLiteral("lblseq"));
    hidden(lblOp_seq_sub, QStringLiteral("lblOp_seq_sub"));
    hidden(lblProcess_code, QStringLiteral("lblProcess_code"));
    hidden(lblProduct_Gubun, QStringLiteral("lblProduct_Gubun"));
    hidden(lblProduct_code, QStringLiteral("lblProduct_code"));
    hidden(lblWC_code, QStringLiteral("lblWC_code"));
    hidden(lblEquipment_code, QStringLiteral("lblEquipment_code"));
    hidden(lblColor, QStringLiteral("lblColor"));
    hidden(lblUnit_Code, QStringLiteral("lblUnit_Code"));
    hidden(lblemployee_no, QStringLiteral("lblemployee_no"));
    hidden(lblProduct_type_code, QStringLiteral("lblProduct_type_code"));
    hidden(lblLotno, QStringLiteral("lblLotno"));
    hidden(lblCar_code, QStringLiteral("lblCar_code"));
    hidden(lblNo, QStringLiteral("lblNo"));
    hidden(lblOrder_No, QStringLiteral("lblOrder_No"));
    hidden(lblWan_Yn, QStringLiteral("lblWan_Yn"));

    // Captures the layout only after every control exists, so any control added later must be
    // created above this line.
    m_sizer = new Sizer(this);
    m_sizer->capture();
}

void frm_S_dayReport::Form_Load()
{
    move(0, 0);
    // CS1 must be bound to ss before lsSSInit applies the columns through it.
    CS1->Spr(ss);
    lsSSInit();
    m_chrome->start(); // the clock at once, as on the other screens: the moulding sheet copies lblDate
}

// A record counts as loaded whenever its key label is non-empty. The label click handlers do
// nothing until then.
bool frm_S_dayReport::recordLoaded() const { return !lblOp_seq_sub->text().isEmpty(); }

QString frm_S_dayReport::productionQty() const
{
    // Each label is rounded to a whole number separately before the two are added, and the sum is
    // printed with no decimals.
    return QString::number(
        LabelNumber::roundWhole(val(lblOk_Cnt->text())) + LabelNumber::roundWhole(val(lblBad_Cnt->text())), 'f', 0);
}

// ---- loading

void frm_S_dayReport::lsQuery()
{
    // gAdoRs is shared, so any set left open is closed before this read reuses it.
    if (gAdoRs.isOpen()) gAdoRs.close();

    const SqlStatement st = RunningJob::loadStatement(lblOp_seq_sub->text());

    // The labels are filled only when the read succeeds and returns at least one row; otherwise
    // every figure falls back to 0 below.
    if (gfEXISTS(st, gAdoCn, false, kCaption) && !gAdoRs.eof()) {
        auto f = [](const char *name) { return gAdoRs.field(QString::fromLatin1(name)); };
        // Read once and used both for the two count labels and for their sum.
        const QVariant ok = f("ps_qty"), bad = f("ps_bad_qty");
        lblseq->setText(text(f("jm_seq")));
        lbl_jakupjisi_num->setText(text(f("jm_seq")));
        lblJakupdate->setText(text(f("jm_jisi_date")));
        lblOp_seq_sub->setText(text(f("ps_op_seq_sub")));
        lblWC_code->setText(text(f("pr_process_code")));
        lblWC_name->setText(QStringLiteral("공정명 : ") + text(f("pr_process_name")));
        lblEquipment_code->setText(text(f("ps_equipment_code")));
        lblProduct_code->setText(text(f("jm_product_code")));
        lblProduct_Gubun->setText(text(f("pm_type")));
        lblPumbun->setText(text(f("pm_pumbun")));
        lblStandard->setText(text(f("pm_standard")));
        lblUnit_Code->setText(text(f("pm_unit_code")));
        lblColor->setText(text(f("jm_color")));
        lblJisi_Cnt->setText(qtyText(f("jm_order_qty")));
        lblOk_Cnt->setText(qtyText(ok, QStringLiteral("0")));
        lblBad_Cnt->setText(qtyText(bad, QStringLiteral("0")));
        lblJakup_Cnt->setText(numberText(ok.toDouble() + bad.toDouble()));
        lblJakupsu->setText(qtyText(f("ps_employee_su"), QStringLiteral("0")));
        lblemployee_no->setText(text(f("ps_employee_no")));
        lblEmployee_name->setText(text(f("em_employee_name")));
        lblStDate->setText(text(f("ps_sdate")));
        lblStTime->setText(text(f("ps_stime")));
        // A ps_step of 1 marks a step record. This decides which list screen follows the end and
        // the ended-elsewhere path.
        m_stepRecord = f("ps_step").toInt() == 1;
        // This stays invalid when the text is not yyyy-MM-dd, and clockTick then falls back to
        // lblStDate.
        m_startDay = QDate::fromString(text(f("ps_last_date")).trimmed(), QStringLiteral("yyyy-MM-dd"));
        gAdoRs.close();
        // Applied again because the grade column and the stock column depend on the
        // lblProduct_Gubun just loaded.
        lsSSInit();
    } else {
        for (Label *l : {lblseq, lblJakupdate, lblOp_seq_sub, lblWC_code, lblWC_name, lblEquipment_code,
                         lblProduct_code, lblProduct_Gubun, lblPumbun, lblStandard, lblUnit_Code, lblJisi_Cnt,
                         lblJakupsu, lblemployee_no, lblEmployee_name, lblStDate, lblStTime})
            l->setText(QString());
        lblOk_Cnt->setText(QStringLiteral("0"));
        lblBad_Cnt->setText(QStringLiteral("0"));
        lblJakup_Cnt->setText(QStringLiteral("0"));
        m_stepRecord = false;
        m_startDay = QDate();
        gAdoRs.close();
    }
    // Runs on both branches; it skips the query itself for a material.
    lsBottomQuery();
    // The load's own tick: the elapsed minutes, which the job end reads, show from the first moment.
    m_chrome->tick();
}

void frm_S_dayReport::lsSSInit()
{
    // The fifth column is the order's colour: locked "색상" for a finished product, an editable
    // "등급" otherwise; a material shows no stock.
    const bool finished = lblProduct_Gubun->text() == kFinished;
    // At Form_Load no record is loaded yet, so the kind is empty: the fifth column is an editable
    // grade and the stock is shown.
    const bool material = lblProduct_Gubun->text() == kMaterial;
    const QString grade = finished ? QStringLiteral("색상") : QStringLiteral("등급");
    using C = GridColumn;
    const ColumnTable table{{.rowHeight = 35, .fontSize = 12, .fontBold = true, .userColAction = false},
                            {
                                C{.header = QStringLiteral("제품코드"), .width = 6, .hidden = true},
                                C{.header = QStringLiteral("구분"), .width = 8},
                                C{.header = QStringLiteral("품번"), .width = 32},
                                C{.header = QStringLiteral("규격"), .width = 35},
                                C{.header = grade, .width = 12, .align = ColumnAlign::Center, .locked = finished},
                                C{.header = QStringLiteral("usage"), .width = 7, .hidden = true},
                                C{.header = QStringLiteral("LOT NO"), .width = 25, .hidden = true, .popup = true},
                                C{.header = QStringLiteral("재고수량"),
                                  .id = QStringLiteral("LOT재고"),
                                  .width = 12,
                                  .kind = ColumnKind::Number,
                                  .align = ColumnAlign::Right,
                                  .hidden = material},
                                C{.header = QStringLiteral("투입수량"),
                                  .width = 12,
                                  .kind = ColumnKind::Number,
                                  .align = ColumnAlign::Right,
                                  .locked = false},
                                C{.header = QStringLiteral("단위"), .width = 6, .align = ColumnAlign::Center},
                            }};
    // Replaces the columns through CS1; lsQuery then fills the rows through lsBottomQuery.
    table.applyTo(CS1);
    // An input quantity typed on a keyboard is held to the ledgers' column, as the keypad's is.
    holdToColumn(ss, QStringLiteral("투입수량"), kInputMax, [](const QString &typed) {
        return LabelNumber::columnNotice(QStringLiteral("투입수량"), typed, kInputColumn);
    });
}

void frm_S_dayReport::lsBottomQuery()
{
    // For a material the grid is not queried at all.
    if (lblProduct_Gubun->text() == kMaterial) return;
    glRowCnt = CS1->SetbindRS(bottomQueryStatement(), kName);
}

SqlStatement frm_S_dayReport::bottomQueryStatement() const
{
    // Components are selected by product, colour and today's date from Clock::now.
    return RunningJob::componentsStatement(lblProduct_code->text(), lblColor->text(), Clock::now().date());
}

// ---- clock

void frm_S_dayReport::Timer1_Timer() { m_chrome->tick(); }

void frm_S_dayReport::clockTick(const QDateTime &now)
{
    // Minute boundaries from the start to now.
    const QDate startDate = QDate::fromString(lblStDate->text().trimmed(), QStringLiteral("yyyy-MM-dd"));
    QTime startTime;
    // The formats are tried in order, and the first that parses wins.
    for (const char *form : {"HH:mm", "H:mm", "HH:mm:ss", "H:mm:ss"}) {
        startTime = QTime::fromString(lblStTime->text().trimmed(), QString::fromLatin1(form));
        if (startTime.isValid()) break;
    }
    // When either the date or the time fails to parse, lblMin keeps its previous text.
    if (startDate.isValid() && startTime.isValid()) {
        // A board start writes the order's date as Sdate: a job on an order of three days ago
        // would count three days it never ran. The record's write day is the day it really began.
        const QDate day = m_startDay.isValid() ? m_startDay : startDate;
        // Seconds are dropped on both sides, so whole minute boundaries are counted: a start at
        // 08:59:50 and a tick at 09:00:10 show 1 minute after 20 seconds.
        const QDateTime start(day, QTime(startTime.hour(), startTime.minute()));
        const QDateTime nowMinute(now.date(), QTime(now.time().hour(), now.time().minute()));
        lblMin->setText(QString::number(start.secsTo(nowMinute) / 60) + QStringLiteral("분"));
    }

    qint64 ok = 0, bad = 0;
    // The sum is written only when both labels read as whole 64-bit numbers; otherwise
    // lblJakup_Cnt keeps its last text.
    if (LabelNumber::whole64(lblOk_Cnt->text(), &ok) && LabelNumber::whole64(lblBad_Cnt->text(), &bad))
        lblJakup_Cnt->setText(QString::number(ok + bad));
}

// ---- figure entry

void frm_S_dayReport::refreshComponents()
{
    // The production quantity comes first, because lsTuip_Sum checks lblJakup_Cnt. The grid is
    // reloaded before the inputs are recomputed, since the reload replaces the rows.
    lblJakup_Cnt->setText(productionQty());
    if (lblProduct_Gubun->text() != kMaterial) {
        lsBottomQuery();
        lsTuip_Sum();
    }
}

void frm_S_dayReport::lblOk_Cnt_Click()
{
    if (!recordLoaded()) return;
    const QString typed = frmKey2::ask();
    // An empty answer from the keypad leaves the label as it was.
    if (typed.isEmpty()) return;
    // The record and the order hold 32 bits, and the job end reads the label the same way.
    const QString refused = LabelNumber::columnNotice(QStringLiteral("양품수량"), typed, LabelNumber::int32Column());
    if (!refused.isEmpty()) {
        notice(refused);
        return;
    }
    // The label's onChange recomputes lblProgress from the new good quantity.
    lblOk_Cnt->setText(typed);
    refreshComponents();
}

void frm_S_dayReport::lblOk_Cnt_Change()
{
    const QString jisi = lblJisi_Cnt->text(), ok = lblOk_Cnt->text();
    const double order = val(jisi);
    // Example: an order of 200 with 57 good gives 57 * 100 / 200 = 28.5, truncated to "28%". An
    // order text of "0.0" reads as 0 and shows "0%".
    if (jisi != QLatin1String("0") && !jisi.isEmpty() && !ok.isEmpty() && order != 0.0)
        // Times 100 before the division: 29 / 100 * 100 lands just below 29 and would be cut to 28.
        lblProgress->setText(QString::number(std::trunc(val(ok) * 100.0 / order), 'f', 0) + QStringLiteral("%"));
    else
        lblProgress->setText(QStringLiteral("0%"));
}

void frm_S_dayReport::lblBad_Cnt_Click()
{
    if (!recordLoaded()) return;
    // The defect entry saves the rows and writes the total into lblBad_Cnt; the figures follow
    // whether or not it saved.
    Modal::show(frm_S_badqty::instance());
    if (g_instance != this) return; // the job had ended elsewhere: back on the board
    refreshComponents();
}

void frm_S_dayReport::lblJakupsu_Click()
{
    if (!recordLoaded()) return;
    const QString typed = frmKey2::ask();
    if (typed.isEmpty()) return;
    // The record's column holds 16 bits, and the job end reads the label the same way.
    qint16 count = 0;
    const QString refused = LabelNumber::columnNotice(QStringLiteral("작업인원"), typed, LabelNumber::int16Column());
    // The column check and the 16-bit parse must both pass; a parse failure alone gets the
    // head-count notice naming the typed text.
    if (!refused.isEmpty() || !LabelNumber::whole16(typed, &count)) {
        notice(refused.isEmpty() ? JobStart::headCountNotice(typed) : refused);
        return;
    }
    // The label takes the typed count before the save is attempted.
    lblJakupsu->setText(typed);

    const QString key = lblOp_seq_sub->text();
    // The save runs only while the record is still running. Ended means another terminal finished
    // the job in the meantime.
    switch (RunningJob::saveWhileRunning(key, {RunningJob::headCountSQL(key, count)}, kCaption)) {
    case RunningJob::Save::Saved: break;
    case RunningJob::Save::Ended: jobEndedElsewhere(); break;
    case RunningJob::Save::Failed: notice(QStringLiteral("저장 실패")); break;
    }
}

void frm_S_dayReport::jobEndedElsewhere()
{
    notice(JobEnd::alreadyEndedNotice());
    // clearJob leaves m_stepRecord alone, so the branch below still sees the ended record's kind.
    // unload comes last because it only defers deletion.
    clearJob();
    if (m_stepRecord) {
        frm_S_jakupjisi_list *list = frm_S_jakupjisi_list::instance();
        bringToFront(list);
        list->btnFind_Click();
        unload();
        return;
    }
    frm_S_jakupjisi_list_Total *board = frm_S_jakupjisi_list_Total::instance();
    bringToFront(board);
    board->btnFind_Click();
    unload();
}

void frm_S_dayReport::lblEmployee_name_Click()
{
    if (!recordLoaded()) return;
    Modal::show(frm_S_employee::instance()); // saves the worker and fills the worker labels
}

void frm_S_dayReport::lsTuip_Sum()
{
    // A blank defect label is written as "0" before the sums read it.
    if (lblBad_Cnt->text().isEmpty()) lblBad_Cnt->setText(QStringLiteral("0"));
    const int rows = ss->maxRows();
    for (int r = 1; r <= rows; ++r) {
        if (!lblJakup_Cnt->text().isEmpty()) {
            // Each row's input is the production quantity times the row's usage: 100 good plus 4
            // defects with usage 2.5 gives 260.
            const double qty = val(lblOk_Cnt->text()) + val(lblBad_Cnt->text());
            CS1->ValueWithColID(QStringLiteral("투입수량"), r,
                                qty * val(CS1->TextWithColID(QStringLiteral("usage"), r)));
        } else {
            notice(QStringLiteral("작업수량이 없습니다."));
        }
    }
}

void frm_S_dayReport::ss_Click(int col, int row)
{
    // Clicks on headers (row or column 0) are ignored.
    if (col <= 0 || row <= 0) return;
    const QString id = CS1->GetColID(col);
    // True only when both the good and the defect figures read as 0.
    const bool noFigures = val(lblOk_Cnt->text()) == 0.0 && val(lblBad_Cnt->text()) == 0.0;
    if (id == QStringLiteral("투입수량")) {
        if (noFigures) {
            MsgBox::show(QStringLiteral("양품수량이나 불량수량을 먼저 입력 하십시오."), MsgBox::OkOnly,
                         MsgBox::Critical, QStringLiteral("입력순서 오류"));
            return;
        }
        const QString typed = frmKey2::ask();
        if (typed.isEmpty()) return;
        // Posted to the ledgers at the job end: a figure their column cannot hold is refused here
        // and the cell keeps its value.
        const QString refused = LabelNumber::columnNotice(QStringLiteral("투입수량"), typed, kInputColumn);
        if (!refused.isEmpty()) {
            notice(refused);
            return;
        }
        CS1->ValueWithColID(QStringLiteral("투입수량"), row, typed);
    } else if (id == QLatin1String("LOT NO")) {
        if (noFigures) {
            notice(QStringLiteral("양품수량이나 불량수량을 먼저 입력 하십시오."));
            return;
        }
        // Only a row whose lot reads exactly "0" can pick a lot. Any other text, empty included,
        // counts as registered.
        if (CS1->TextWithColID(QStringLiteral("LOT NO"), row) != QLatin1String("0")) {
            notice(QStringLiteral("등록한 LOT NO는 변경할 수 없습니다."));
            return;
        }
        // Lot picker: kind first (this loads it), then the row's values, then the showing. The
        // picker writes its choice into this row.
        frm_S_lot_select *picker = frm_S_lot_select::instance();
        picker->lblType->setText(CS1->TextWithColID(QStringLiteral("구분"), row));
        picker->lsProductCode(CS1->TextWithColID(QStringLiteral("제품코드"), row),
                              CS1->TextWithColID(QStringLiteral("LOT NO"), row), lblOp_seq_sub->text(),
                              lblEquipment_code->text(), row);
        Modal::show(picker);
    }
}

void frm_S_dayReport::btnRowadd_Click()
{
    // Both row buttons work only on that process code; elsewhere the grid keeps its rows.
    if (lblProcess_code->text() != kInProcessStep) {
        notice(QStringLiteral("세빙공정이 아닙니다."));
        return;
    }
    // The empty row is appended at maxRows + 1 before the product picker is shown, so the picker
    // has a last row to fill.
    CS1->OneAddRow(ss->maxRows() + 1);
    Modal::show(frm_S_Product::instance()); // fills the new last row on confirm
}

void frm_S_dayReport::btnCancel_Click()
{
    if (lblProcess_code->text() != kInProcessStep) {
        notice(QStringLiteral("세빙공정이 아닙니다."));
        return;
    }
    CS1->CancelRow();
}

void frm_S_dayReport::btnJakupJisi_Click()
{
    // The board is brought forward and refreshed while this screen stays loaded.
    frm_S_jakupjisi_list_Total *board = frm_S_jakupjisi_list_Total::instance();
    bringToFront(board);
    board->btnFind_Click();
}

void frm_S_dayReport::btnExit_Click()
{
    ScreenChrome::confirmQuit(); // ends the program at once on "Exit", saving nothing more
}

JobEnd::ScreenValues frm_S_dayReport::jobEndValues() const
{
    JobEnd::ScreenValues v;
    // A snapshot of the labels, so JobEnd works on fixed values even if a label changes later.
    v.seq = lblseq->text();
    v.opSeqSub = lblOp_seq_sub->text();
    v.jakupDate = lblJakupdate->text();
    v.processCode = lblProcess_code->text();
    v.okCnt = lblOk_Cnt->text();
    v.badCnt = lblBad_Cnt->text();
    v.jakupsu = lblJakupsu->text();
    v.employeeNo = lblemployee_no->text();
    v.stTime = lblStTime->text();
    v.minText = lblMin->text();
    v.productCode = lblProduct_code->text();
    v.productGubun = lblProduct_Gubun->text();
    v.wcCode = lblWC_code->text();
    v.stepRecord = m_stepRecord;
    const int rows = ss->maxRows(); // taken once, before the rows are read
    for (int r = 1; r <= rows; ++r) {
        // Read strictly: a cell showing an error mark is named at the check, never posted as 0.
        JobEnd::GridRow row{CS1->TextWithColID(QStringLiteral("제품코드"), r)};
        const QString cell = CS1->ValueWithColID(QStringLiteral("투입수량"), r).toString();
        // The unreadable text is kept so that JobEnd::check can name the cell, with inputQty left
        // as read.
        if (!LabelNumber::cellFigure(cell, &row.inputQty)) row.unreadable = cell;
        v.rows << row;
    }
    return v;
}

void frm_S_dayReport::clearJob()
{
    // lblProgress is blanked here, and the "0" written to lblOk_Cnt afterwards fires its onChange.
    // Because lblJisi_Cnt is already "0", that shows "0%".
    for (Label *l : {lblJakupdate, lblEmployee_name, lblJakupsu, lbl_jakupjisi_num, lblOp_seq_sub, lblWC_code,
                     lblWC_name, lblProduct_code, lblPumbun, lblStDate, lblStTime, lblMin, lblProgress, lblemployee_no,
                     lblseq, lblJakup_Cnt, lblEquipment_code, lblProduct_Gubun, lblLotno})
        l->setText(QString());
    lblJisi_Cnt->setText(QStringLiteral("0"));
    lblBad_Cnt->setText(QStringLiteral("0"));
    lblOk_Cnt->setText(QStringLiteral("0"));
    // m_stepRecord and m_startDay are not reset here; the next lsQuery sets them.
    ss->setMaxRows(0);
}

void frm_S_dayReport::btnEnd_Click()
{
    const JobEnd::ScreenValues v = jobEndValues();
    JobEnd::Figures f;
    QString refusal;
    // The NoJob and Unreadable verdicts return without a notice from this screen.
    switch (JobEnd::check(v, &f, &refusal)) {
    case JobEnd::Verdict::Proceed: break;
    case JobEnd::Verdict::Refused: notice(refusal); return;
    case JobEnd::Verdict::NoJob:
    case JobEnd::Verdict::Unreadable: return;
    }

    const SqlStatementArray batch = JobEnd::build(v, f, JobEnd::Stamp::from(Clock::now()), gsMemberCode);
    qint32 storedBad = 0;
    // The batch is run against the defect total as checked. BadChanged returns the stored total in
    // storedBad when it differs.
    switch (JobEnd::execute(batch, v.seq, v.opSeqSub, v.stepRecord, f.badQty, &storedBad)) {
    case JobEnd::Outcome::Ended: break;
    case JobEnd::Outcome::BadChanged:
        // The operator sees the stored total, and the inputs that follow it, before ending again.
        lblBad_Cnt->setText(QString::number(storedBad));
        refreshComponents();
        notice(JobEnd::badChangedNotice(storedBad));
        return;
    case JobEnd::Outcome::AlreadyEnded: // another terminal ended this job first
        notice(JobEnd::alreadyEndedNotice());
        return;
    case JobEnd::Outcome::Failed: notice(QStringLiteral("저장 실패")); return;
    }

    notice(QStringLiteral("저장이 완료되었습니다."));
    clearJob();
    // v was taken before clearJob, so its stepRecord still belongs to the ended record.
    if (v.stepRecord) {
        // The board lists no steps: the next step starts from the older list, refreshed.
        frm_S_jakupjisi_list *list = frm_S_jakupjisi_list::instance();
        bringToFront(list);
        list->btnFind_Click();
    } else {
        frm_S_jakupjisi_list_Total *board = frm_S_jakupjisi_list_Total::instance();
        board->show();
        board->btnFind_Click();
    }
    // Unloads last, after the next screen has been shown and refreshed.
    unload();
}

// Walks runs of rows of one product and compares each run's input, divided by its usage, with
// the production quantity; true when any run disagrees. The cells' values are read, never their
// shown texts ("2,400", or 4.5 shown as "5").
bool frm_S_dayReport::lsTuip_Check()
{
    // Rows are read once up front, and a run is a stretch of consecutive rows with the same
    // product code.
    const int rows = ss->maxRows();
    double sum = 0;
    bool differs = false;
    for (int r = 1; r <= rows; ++r) {
        sum += val(CS1->ValueWithColID(QStringLiteral("투입수량"), r).toString());
        const QString code = CS1->TextWithColID(QStringLiteral("제품코드"), r);
        // The sum keeps growing while the next row has the same product; the comparison runs at a
        // run's last row.
        if (r < rows && CS1->TextWithColID(QStringLiteral("제품코드"), r + 1) == code) continue;
        // The usage is taken from the run's last row; a usage of 0 gives a quotient of 0.
        const double usage = val(CS1->ValueWithColID(QStringLiteral("usage"), r).toString());
        const double quotient = usage != 0.0 ? sum / usage : 0.0;
        // Example: a run of inputs 100 and 60 with usage 2 gives 80, and the "ea" unit compares
        // "80" with the label's text exactly. Other units compare both values rounded to whole
        // numbers.
        if (CS1->TextWithColID(QStringLiteral("단위"), r) == QLatin1String("ea")) {
            if (numberText(quotient) != lblJakup_Cnt->text()) differs = true;
        } else if (LabelNumber::roundWhole(quotient) != LabelNumber::roundWhole(val(lblJakup_Cnt->text()))) {
            differs = true;
        }
        // The sum is reset for the next run, so the same product appearing again after another
        // product is checked as a separate run.
        sum = 0;
    }
    return differs;
}
