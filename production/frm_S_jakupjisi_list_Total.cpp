/*
 * Runs the full-screen work-order board: the constructor lays out buttons, clock labels, a title
 * band and the grid in twips, wires each button to its handler, then calls Form_Load. Form_Load
 * binds the grid wrapper to the grid, applies the column table, lists every order and starts the
 * clock chrome. The filter buttons each store a condition in lvFilterSQL and call lsQuery, which
 * rebuilds the list statement with today's date, binds it and recolours the rows. The start and
 * day-report buttons read the active row's cells. Both check its completion cell first, then
 * either start a job or open the running one on the day-report screen.
 */
#include "production/frm_S_jakupjisi_list_Total.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "production/BoardRows.h"
#include "production/DayReportHandOver.h"
#include "production/RunningJob.h"
#include "production/WorkOrderList.h"
#include "ui/clsSpread.h"
#include "ui/ColumnTable.h"
#include "ui/fpSpread.h"
#include "ui/Modal.h"
#include "ui/Palette.h"
#include "ui/ScreenChrome.h"

namespace {

const QString kFormName = QStringLiteral("frm_S_jakupjisi_list_Total");

} // namespace

frm_S_jakupjisi_list_Total::frm_S_jakupjisi_list_Total()
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("작업지시목록"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepOffTaskBar(this);
    // The form is 19200 by 11505 twips, and the right-hand positions below are measured back from
    // that 19200-twip width.
    resize(twipsSize(19200, 11505));
    setBackColor(this, QColor(0, 0, 64));

    const QFont btnFont = formFont(QStringLiteral("굴림"), 18, true);
    // Each button is created as a child of the form with the shared bold font and stored through
    // the reference, so the member pointer is set before the connects below use it.
    auto button = [&](fpBtn *&b, const char *name, const QString &caption, const QRect &r) {
        b = new fpBtn(this, QString::fromLatin1(name), caption, r);
        b->setFont(btnFont);
    };

    // Top strip.
    button(btnDayReport, "btnDayReport", QStringLiteral("생산작업현황"), twipsRect(120, 90, 3600, 900));
    const QFont clockFont = formFont(QStringLiteral("굴림"), 21.75, true);
    lblDate = newLabel(this, QStringLiteral("lblDate"), QString(), twipsRect(6600, 180, 3000, 720), clockFont,
                       Qt::AlignCenter);
    lblTime = newLabel(this, QStringLiteral("lblTime"), QString(), twipsRect(9700, 180, 2600, 720), clockFont,
                       Qt::AlignCenter);
    for (QLabel *l : {lblDate, lblTime}) setForeColor(l, QColor(255, 255, 0));
    // The exit button is right-aligned with the same 120-twip margin as the left edge: 19200 - 120
    // - 2400 = 16680.
    button(btnExit, "btnExit", QStringLiteral("종료"), twipsRect(19200 - 120 - 2400, 90, 2400, 900));

    // Title band.
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("shpTitle"));
    band->setGeometry(twipsRect(0, 1080, 19200, 960));
    setBackColor(band, Palette::TitleBlue);
    // The label is created after the band, so as a later sibling it is drawn on top of the band's
    // colour; it spans the full width with its text centred.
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

    // The chrome is handed the two clock labels and owns the timer; Timer1 only exposes that timer
    // to other screens.
    m_chrome = new ScreenChrome(this, lblDate, lblTime);
    Timer1 = m_chrome->Timer1;

    connect(btnFind, &QAbstractButton::clicked, this, [this] { btnFind_Click(); });
    connect(btnReady, &QAbstractButton::clicked, this, [this] { btnReady_Click(); });
    connect(btnColor, &QAbstractButton::clicked, this, [this] { btnColor_Click(); });
    connect(btnDry, &QAbstractButton::clicked, this, [this] { btnDry_Click(); });
    connect(btnPaint, &QAbstractButton::clicked, this, [this] { btnPaint_Click(); });
    connect(btnExit, &QAbstractButton::clicked, this, [this] { btnExit_Click(); });
    connect(btnStart, &QAbstractButton::clicked, this, [this] { btnStart_Click(); });
    connect(btnDayReport, &QAbstractButton::clicked, this, [this] { btnDayReport_Click(); });

    // The sizer is created and captured only after every control has been placed.
    m_sizer = new Sizer(this);
    m_sizer->capture();

    // CS must exist before Form_Load, which binds it to ss and applies the columns through it.
    CS = new clsSpread(this);
    // Dialogs place themselves from the board.
    setMainBoard(this);
    // Form_Load comes last because it uses CS, ss, the clock labels and the chrome, all created
    // above.
    Form_Load();
}

frm_S_jakupjisi_list_Total::~frm_S_jakupjisi_list_Total() = default;

void frm_S_jakupjisi_list_Total::Form_Load()
{
    move(0, 0);
    // The grid is bound to the wrapper before the column table is applied, because applyTo
    // configures the grid through CS.
    CS->Spr(ss);
    lsBoardSSInit();
    // The first listing is the unfiltered one; the clock starts only after the first query has
    // filled the grid.
    btnFind_Click();
    m_chrome->start();
}

void frm_S_jakupjisi_list_Total::lsBoardSSInit()
{
    using C = GridColumn;
    // Static, so the table is built on the first call only. The handlers read cells through these
    // names, and where an .id is given it is the key instead of the header: "지시\n수량" is read as
    // "작업지시수량". The hidden code columns carry what rowOrder hands to a started job.
    static const ColumnTable table{
        {.rowHeight = 35, .fontSize = 12, .fontBold = true, .userColAction = false},
        {
            C{.header = QStringLiteral("지시일자"), .width = 10},
            C{.header = QStringLiteral("작업번호"), .width = 13, .align = ColumnAlign::Center, .hidden = true},
            C{.header = QStringLiteral("품번코드"), .width = 6, .hidden = true},
            C{.header = QStringLiteral("구분"), .width = 8, .align = ColumnAlign::Center},
            C{.header = QStringLiteral("품번"), .width = 32},
            C{.header = QStringLiteral("품명"), .width = 34},
            C{.header = QStringLiteral("규격"), .width = 15},
            C{.header = QStringLiteral("색상"), .width = 15},
            C{.header = QStringLiteral("지시\n수량"),
              .id = QStringLiteral("작업지시수량"),
              .width = 7,
              .kind = ColumnKind::Number,
              .align = ColumnAlign::Right},
            C{.header = QStringLiteral("단위"), .width = 6, .align = ColumnAlign::Center},
            C{.header = QStringLiteral("공정코드"), .width = 10, .hidden = true},
            C{.header = QStringLiteral("작업공정"), .id = QStringLiteral("공정"), .width = 12},
            C{.header = QStringLiteral("설비코드"), .width = 10, .hidden = true},
            C{.header = QStringLiteral("작업설비"), .id = QStringLiteral("설비"), .width = 12},
            C{.header = QStringLiteral("작업인원"), .width = 10},
            C{.header = QStringLiteral("작업자코드"), .width = 12},
            C{.header = QStringLiteral("작업자"), .width = 12},
            C{.header = QStringLiteral("완료\n여부"),
              .id = QStringLiteral("완료여부"),
              .width = 7,
              .align = ColumnAlign::Center},
        }};
    table.applyTo(CS);
}

void frm_S_jakupjisi_list_Total::btnFind_Click()
{
    // An empty filter gives the full list, as lvFilterSQL is documented.
    lvFilterSQL.clear();
    lsQuery();
}

void frm_S_jakupjisi_list_Total::btnReady_Click()
{
    lvFilterSQL = WorkOrderList::materialFilter();
    lsQuery();
}

void frm_S_jakupjisi_list_Total::btnColor_Click()
{
    // Each process button passes its own code to the same filter builder; the filter then stays in
    // force for every later lsQuery until another button replaces it.
    lvFilterSQL = WorkOrderList::productProcessFilter(QStringLiteral("004"));
    lsQuery();
}

void frm_S_jakupjisi_list_Total::btnDry_Click()
{
    lvFilterSQL = WorkOrderList::productProcessFilter(QStringLiteral("005"));
    lsQuery();
}

void frm_S_jakupjisi_list_Total::btnPaint_Click()
{
    lvFilterSQL = WorkOrderList::productProcessFilter(QStringLiteral("006"));
    lsQuery();
}

SqlStatement frm_S_jakupjisi_list_Total::lsListSQL() const
{
    // The date is read at each query, so a board left running past midnight uses the new day on
    // its next refresh.
    return WorkOrderList::listStatement(lvFilterSQL, Clock::now().date());
}

void frm_S_jakupjisi_list_Total::lsQuery()
{
    // The statement is rebuilt on every call; SetbindRS returns the number of bound rows, which is
    // kept in glRowCnt.
    glRowCnt = CS->SetbindRS(lsListSQL(), kFormName);

    // The title always shows btnFind's caption, whichever filter is in force.
    lblWC_name->setText(btnFind->caption());
    // Row colours follow the 완료여부 cells, so this must run after the bind has filled them.
    BoardRows::paintByStatus(CS, QStringLiteral("완료여부"));
}

void frm_S_jakupjisi_list_Total::Timer1_Timer() { m_chrome->tick(); }

void frm_S_jakupjisi_list_Total::btnExit_Click() { ScreenChrome::confirmQuit(); }

// Copies nine cells of one row into an order. Callers pass a row from 1 to maxRows, and an empty
// quantity cell becomes 0.
JobStart::Order frm_S_jakupjisi_list_Total::rowOrder(int row) const
{
    JobStart::Order o;
    o.seq = CS->TextWithColID(QStringLiteral("작업번호"), row);
    o.processCode = CS->TextWithColID(QStringLiteral("공정코드"), row);
    o.equipmentCode = CS->TextWithColID(QStringLiteral("설비코드"), row);
    o.color = CS->TextWithColID(QStringLiteral("색상"), row);
    o.productCode = CS->TextWithColID(QStringLiteral("품번코드"), row);
    o.orderQty = CS->ValueWithColID(QStringLiteral("작업지시수량"), row).toDouble(); // 0 when empty
    o.jisiDate = CS->TextWithColID(QStringLiteral("지시일자"), row);
    o.employeeSu = CS->TextWithColID(QStringLiteral("작업인원"), row);
    o.employeeNo = CS->TextWithColID(QStringLiteral("작업자코드"), row);
    return o;
}

void frm_S_jakupjisi_list_Total::btnStart_Click()
{
    // Grid rows are numbered from 1; an active row below 1, or a grid with no rows, means there is
    // nothing to act on.
    fpSpread *grid = CS->cSPR();
    const int row = grid->activeRow();
    // Nothing to start on an empty list.
    if (grid->maxRows() < 1 || row < 1) return;

    // The refusal text comes from the row's completion cell; an empty text means the row may be
    // started.
    const QString refusal = WorkOrderList::startRefusal(CS->TextWithColID(QStringLiteral("완료여부"), row));
    if (!refusal.isEmpty()) {
        ScreenChrome::notice(refusal);
        return;
    }

    const JobStart::Order order = rowOrder(row);
    // A failed save gets a critical box. Any other outcome but Started gets the notice JobStart
    // words for it. Only Started goes on to the running-job screen.
    const JobStart::Result r = JobStart::start(order);
    if (r.outcome == JobStart::Outcome::SaveFailed) {
        MsgBox::show(QStringLiteral("저장실패"), MsgBox::OkOnly, MsgBox::Critical, QStringLiteral("오류"));
        return;
    }
    if (r.outcome != JobStart::Outcome::Started) {
        ScreenChrome::notice(JobStart::notice(r.outcome, order));
        return;
    }
    // The hand-over carries the row's 구분 cell and the record key that the start returned.
    openDayReport(JobStart::handOver(order, CS->TextWithColID(QStringLiteral("구분"), row), r.key));
}

void frm_S_jakupjisi_list_Total::btnDayReport_Click()
{
    fpSpread *grid = CS->cSPR();
    const int row = grid->activeRow();
    // Same empty-grid and no-selection guard as btnStart_Click.
    if (grid->maxRows() < 1 || row < 1) return;

    const QString refusal = WorkOrderList::openRefusal(CS->TextWithColID(QStringLiteral("완료여부"), row));
    if (!refusal.isEmpty()) {
        ScreenChrome::notice(refusal);
        return;
    }
    // Opens an already running job without starting anything, so only the work number, 구분, process
    // code and equipment code are passed.
    openDayReport(RunningJob::handOverOnOpen(
        CS->TextWithColID(QStringLiteral("작업번호"), row), CS->TextWithColID(QStringLiteral("구분"), row),
        CS->TextWithColID(QStringLiteral("공정코드"), row), CS->TextWithColID(QStringLiteral("설비코드"), row)));
}
