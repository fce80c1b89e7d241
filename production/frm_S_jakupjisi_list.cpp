/*
 * Older work-order list screen. The constructor lays out the top strip, title band, grid and
 * bottom strip in twips, connects each button to its handler, and then Form_Load attaches the
 * grid, sets its columns, runs the first query and starts the clock. Each query binds StepList's
 * statement for lvSeq and today, sorts the rows into step order and colours them by their 완료여부
 * text. The row handlers read the active row by column id. Start and open pass a StepList::Step to
 * openDayReport, and stale outcomes query again so the list matches the database.
 */
#include "production/frm_S_jakupjisi_list.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "production/BoardRows.h"
#include "production/DayReportHandOver.h"
#include "production/frm_S_Jakup.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "production/ReportOpener.h"
#include "production/WorkOrderList.h"
#include "ui/clsSpread.h"
#include "ui/ColumnTable.h"
#include "ui/fpSpread.h"
#include "ui/Palette.h"
#include "ui/ScreenChrome.h"
#include "ui/SpreadModel.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>

namespace {

const QString kFormName = QStringLiteral("frm_S_jakupjisi_list");

const ColumnTable &stepColumns()
{
    using namespace Qt::StringLiterals;
    using K = ColumnKind;
    using A = ColumnAlign;
    // Static, so the table is built once. The ids given here (작업지시번호, 작업지시수량, 양품수량, 완료여부) are what
    // the reads below look up. Columns without an id, such as 공정명 or 전체작업지시번호, are read below by
    // their header text. Hidden columns still carry the keys that rowStep reads.
    static const ColumnTable table{
        {.rowHeight = 35, .fontSize = 12, .fontBold = true, .userColAction = false},
        {
            {.header = u"지시일자"_s, .width = 10, .hidden = true},
            {.header = u"작업번호"_s, .id = u"작업지시번호"_s, .width = 13, .align = A::Center, .hidden = true},
            {.header = u"작업순서"_s, .width = 12},
            {.header = u"공정코드"_s, .width = 6, .hidden = true},
            {.header = u"공정명"_s, .width = 14, .align = A::Center},
            {.header = u"제품코드"_s, .width = 6, .hidden = true},
            {.header = u"구분"_s, .width = 8, .align = A::Center},
            {.header = u"품번"_s, .width = 32},
            {.header = u"품명"_s, .id = u"제품명"_s, .width = 34},
            {.header = u"규격"_s, .width = 14, .hidden = true},
            {.header = u"단위"_s, .width = 6, .align = A::Center},
            {.header = u"지시\n수량"_s, .id = u"작업지시수량"_s, .width = 7, .kind = K::Number, .align = A::Right},
            {.header = u"양품\n수량"_s, .id = u"양품수량"_s, .width = 7, .kind = K::Number, .align = A::Right},
            {.header = u"작업인원"_s, .width = 5, .kind = K::Number, .align = A::Center},
            {.header = u"작업자코드"_s, .width = 10, .hidden = true},
            {.header = u"작업자"_s, .width = 10},
            {.header = u"수주번호"_s, .width = 13, .align = A::Center, .hidden = true},
            {.header = u"No"_s, .width = 13, .align = A::Center, .hidden = true},
            {.header = u"전체작업지시번호"_s, .width = 13, .align = A::Center, .hidden = true},
            {.header = u"LastNo"_s, .width = 13, .align = A::Center, .hidden = true},
            {.header = u"완제품유무"_s, .width = 10, .align = A::Center, .hidden = true},
            {.header = u"완료\n여부"_s, .id = u"완료여부"_s, .width = 7, .align = A::Center},
        }};
    return table;
}

} // namespace

frm_S_jakupjisi_list::frm_S_jakupjisi_list()
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("작업지시목록"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepOffTaskBar(this);
    resize(twipsSize(19200, 11505));
    setBackColor(this, QColor(0, 0, 64));

    const QFont btnFont = formFont(QStringLiteral("굴림"), 18, true);
    auto button = [&](fpBtn *&b, const char *name, const QString &caption, const QRect &r) {
        b = new fpBtn(this, QString::fromLatin1(name), caption, r);
        b->setFont(btnFont);
    };
    auto strip = [&](const char *name, const QRect &r, const QColor &c) {
        auto *w = new QWidget(this);
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(r);
        setBackColor(w, c);
    };

    // Top strip in the system highlight colour.
    strip("picTop", twipsRect(0, 0, 19200, 1080), QApplication::palette().color(QPalette::Highlight));
    button(btnJakupJisi, "btnJakupJisi", QStringLiteral("작업목록"), twipsRect(120, 90, 2700, 900));
    button(btnDayReport, "btnDayReport", QStringLiteral("생산작업현황"), twipsRect(2940, 90, 3300, 900));
    button(btnBadList, "btnBadList", QStringLiteral("불량내역"), twipsRect(6360, 90, 2040, 900));
    button(btnBigadongList, "btnBigadongList", QStringLiteral("비가동내역"), twipsRect(8520, 90, 2040, 900));
    button(btnJakupList, "btnJakupList", QStringLiteral("실적내역"), twipsRect(10680, 90, 2040, 900));
    // The three report buttons are built and connected but hidden here, as 작업등록 and 작업취소 are in
    // the bottom strip.
    for (fpBtn *b : {btnBadList, btnBigadongList, btnJakupList}) b->hide();
    const QFont clockFont = formFont(QStringLiteral("맑은 고딕"), 21.75, true);
    lblDate = newLabel(this, QStringLiteral("lblDate"), QString(), twipsRect(12840, 180, 2500, 720), clockFont,
                       Qt::AlignCenter);
    lblTime = newLabel(this, QStringLiteral("lblTime"), QString(), twipsRect(15400, 180, 2000, 720), clockFont,
                       Qt::AlignCenter);
    for (QLabel *l : {lblDate, lblTime}) setForeColor(l, QColor(255, 255, 0));
    // Right-aligned with a 120-twip margin inside the 19200-twip width: x = 19200 - 120 - 1560 =
    // 17520.
    button(btnExit, "btnExit", QStringLiteral("종료"), twipsRect(19200 - 120 - 1560, 90, 1560, 900));

    // Title band.
    strip("shpTitle", twipsRect(0, 1080, 19200, 960), Palette::TitleBlue);
    lblWC_name = newLabel(this, QStringLiteral("lblWC_name"), QString(), twipsRect(0, 1140, 19200, 840),
                          formFont(QStringLiteral("맑은 고딕"), 26.25, true), Qt::AlignCenter);
    setForeColor(lblWC_name, Palette::PaleYellow);
    setBackColor(lblWC_name, Palette::TitleBlue);

    // An empty strip in the tooltip colour, then the list.
    strip("picGap", twipsRect(0, 2040, 19200, 360), QApplication::palette().color(QPalette::ToolTipBase));
    ss = new fpSpread(this);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setGeometry(twipsRect(0, 2400, 19200, 7920));

    // Bottom strip.
    button(btnFind, "btnFind", QStringLiteral("작업 전체조회"), twipsRect(120, 10440, 3600, 960));
    button(btnJakup, "btnJakup", QStringLiteral("작업등록"), twipsRect(3840, 10440, 3000, 960));
    button(btnCancel, "btnCancel", QStringLiteral("작업취소"), twipsRect(6960, 10440, 3000, 960));
    for (fpBtn *b : {btnJakup, btnCancel}) b->hide();
    // Same right margin: x = 19200 - 120 - 3600 = 15480.
    button(btnStart, "btnStart", QStringLiteral("작업시작"), twipsRect(19200 - 120 - 3600, 10440, 3600, 960));

    // The chrome is given the two clock labels. Timer1 is its timer, exposed on this form, and
    // Form_Load starts the chrome only after the first query.
    m_chrome = new ScreenChrome(this, lblDate, lblTime);
    Timer1 = m_chrome->Timer1;

    connect(btnFind, &QAbstractButton::clicked, this, [this] { btnFind_Click(); });
    connect(btnStart, &QAbstractButton::clicked, this, [this] { btnStart_Click(); });
    connect(btnDayReport, &QAbstractButton::clicked, this, [this] { btnDayReport_Click(); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { btnCancel_Click(); });
    connect(btnJakupJisi, &QAbstractButton::clicked, this, [this] { btnJakupJisi_Click(); });
    connect(btnBadList, &QAbstractButton::clicked, this, [this] { btnBadList_Click(); });
    connect(btnBigadongList, &QAbstractButton::clicked, this, [this] { btnBigadongList_Click(); });
    connect(btnJakupList, &QAbstractButton::clicked, this, [this] { btnJakupList_Click(); });
    connect(btnJakup, &QAbstractButton::clicked, this, [this] { btnJakup_Click(); });
    connect(btnExit, &QAbstractButton::clicked, this, [this] { btnExit_Click(); });
    connect(ss, &fpSpread::Click, this, [this](int c, int r) { ss_Click(c, r); });

    m_sizer = new Sizer(this);
    m_sizer->capture();
    // CS is created bare; Form_Load attaches it to ss before anything reads the grid.
    CS = new clsSpread(this);
    Form_Load();
}

frm_S_jakupjisi_list::~frm_S_jakupjisi_list() = default;

void frm_S_jakupjisi_list::Form_Load()
{
    // The order matters: attach the wrapper, set the columns, then query, so the rows are bound
    // into the configured columns.
    move(0, 0);
    CS->Spr(ss);
    lsListSSInit();
    btnFind_Click();
    m_chrome->start();
}

void frm_S_jakupjisi_list::lsListSSInit() { stepColumns().applyTo(CS); }

// The date is taken from Clock on each query, so a list left open across midnight moves to the new
// day on the next search.
SqlStatement frm_S_jakupjisi_list::lsListSQL() const { return StepList::listStatement(lvSeq, Clock::now().date()); }

void frm_S_jakupjisi_list::btnFind_Click() { lsQuery(); }

void frm_S_jakupjisi_list::lsQuery()
{
    glRowCnt = CS->SetbindRS(lsListSQL(), kFormName);
    // Rows are sorted before painting, so the colours land on their final positions. The title is
    // reset to the search button's caption, replacing any 공정명 set by a row click.
    orderSteps();
    lblWC_name->setText(btnFind->caption());
    BoardRows::paintByStatus(CS, QStringLiteral("완료여부"));
}

void frm_S_jakupjisi_list::orderSteps()
{
    // Freshly bound rows carry values only, so moving them keeps everything they show.
    SpreadModel *sheet = ss->sheet();
    const int rows = sheet->maxRows();
    const int orderCol = sheet->colFromId(QStringLiteral("전체작업지시번호"));
    const int numberCol = sheet->colFromId(QStringLiteral("작업순서"));
    QStringList orders, numbers;
    orders.reserve(rows);
    numbers.reserve(rows);
    for (int r = 1; r <= rows; ++r) {
        orders << sheet->valueText(orderCol, r);
        numbers << sheet->valueText(numberCol, r);
    }
    // order[i] is the zero-based source row for display position i. For example, {1,0,2} puts
    // sheet row 2 first, row 1 second and row 3 third.
    const QVector<int> order = StepList::stepOrder(orders, numbers);
    bool moved = false;
    // An identity order means there is nothing to move, so the sheet is left untouched.
    for (int i = 0; i < order.size() && !moved; ++i) moved = order.at(i) != i;
    if (!moved) return;
    std::vector<SpreadRow> sorted(static_cast<size_t>(rows));
    // Each new row takes only its source row's values, moved rather than copied; the other
    // SpreadRow fields stay default.
    for (int i = 0; i < rows; ++i) sorted[size_t(i)].values = std::move(sheet->rowAt(order.at(i) + 1)->values);
    sheet->replaceRows(std::move(sorted));
}

int frm_S_jakupjisi_list::activeRow() const
{
    const int row = ss->activeRow();
    // Both the row count and the active row are checked. An active row left past the end after a
    // shorter query therefore gives 0, the "no row" value every handler tests.
    return ss->maxRows() >= 1 && row >= 1 && row <= ss->maxRows() ? row : 0;
}

void frm_S_jakupjisi_list::ss_Click(int Col, int Row)
{
    Q_UNUSED(Col);
    Q_UNUSED(Row);
    // The clicked column and row are ignored; the grid's active row is read instead.
    const int row = activeRow();
    if (row < 1) return;
    lblWC_name->setText(QStringLiteral("공정명 : ") + CS->TextWithColID(QStringLiteral("공정명"), row));
}

StepList::Step frm_S_jakupjisi_list::rowStep(int row) const
{
    StepList::Step s;
    s.seq = CS->TextWithColID(QStringLiteral("전체작업지시번호"), row);
    s.seqSub = CS->TextWithColID(QStringLiteral("작업지시번호"), row);
    s.processCode = CS->TextWithColID(QStringLiteral("공정코드"), row);
    s.productCode = CS->TextWithColID(QStringLiteral("제품코드"), row);
    s.orderQty = CS->ValueWithColID(QStringLiteral("작업지시수량"), row).toDouble(); // 0 when empty
    s.goodQty = CS->ValueWithColID(QStringLiteral("양품수량"), row).toDouble();
    s.jisiDate = CS->TextWithColID(QStringLiteral("지시일자"), row);
    s.employeeNo = CS->TextWithColID(QStringLiteral("작업자코드"), row);
    // The head count goes through a double printed with up to 15 significant digits, so 3 becomes
    // "3" and 2.5 becomes "2.5", with no trailing zeros.
    s.employeeSu = QString::number(CS->ValueWithColID(QStringLiteral("작업인원"), row).toDouble(), 'g', 15);
    s.wanYn = CS->TextWithColID(QStringLiteral("완제품유무"), row);
    s.orderNo = CS->TextWithColID(QStringLiteral("수주번호"), row);
    s.no = CS->TextWithColID(QStringLiteral("No"), row);
    return s;
}

void frm_S_jakupjisi_list::btnStart_Click()
{
    const int row = activeRow();
    if (row < 1) return; // nothing to start on an empty list

    // An empty refusal means starting is allowed. Otherwise the text is shown and nothing is
    // written.
    const QString refusal = WorkOrderList::startRefusal(CS->TextWithColID(QStringLiteral("완료여부"), row));
    if (!refusal.isEmpty()) {
        ScreenChrome::notice(refusal);
        return;
    }

    const StepList::Step step = rowStep(row);
    const StepList::Result r = StepList::start(step);
    switch (r.outcome) {
    // The new production record key, r.opSeqSub, goes into the hand-over for the running-job
    // screen.
    case StepList::Outcome::Started: openDayReport(StepList::handOverOnStart(step, r.opSeqSub)); return;
    case StepList::Outcome::SaveFailed:
        // A failed save gets a modal error, then the list is queried again.
        MsgBox::show(QStringLiteral("저장실패"), MsgBox::OkOnly, MsgBox::Critical, QStringLiteral("오류"));
        btnFind_Click();
        return;
    case StepList::Outcome::AlreadyRunning:
    case StepList::Outcome::AlreadyFinished:
    case StepList::Outcome::StepMissing:
        // The list was stale: say so, then show what the database holds.
        ScreenChrome::notice(StepList::notice(r.outcome, step));
        btnFind_Click();
        return;
    // Any other outcome is only announced; the list keeps its rows.
    default: ScreenChrome::notice(StepList::notice(r.outcome, step)); return;
    }
}

void frm_S_jakupjisi_list::btnDayReport_Click()
{
    const int row = activeRow();
    if (row < 1) return;

    const QString refusal = WorkOrderList::openRefusal(CS->TextWithColID(QStringLiteral("완료여부"), row));
    if (!refusal.isEmpty()) {
        ScreenChrome::notice(refusal);
        return;
    }
    openDayReport(StepList::handOverOnOpen(rowStep(row)));
}

void frm_S_jakupjisi_list::btnCancel_Click()
{
    const int row = activeRow();
    if (row < 1) return;

    // Only a step still showing the open text can be cancelled. It is deleted by its 작업지시번호, the
    // hidden 작업번호 column, and only a successful delete queries again.
    if (CS->TextWithColID(QStringLiteral("완료여부"), row) != WorkOrderList::openText()) {
        ScreenChrome::notice(QStringLiteral("이미 진행,완료 된 품번입니다."));
        return;
    }
    if (StepList::deleteStep(CS->TextWithColID(QStringLiteral("작업지시번호"), row))) {
        ScreenChrome::notice(QStringLiteral("작업취소가 완료되었습니다."));
        btnFind_Click();
    } else {
        ScreenChrome::notice(QStringLiteral("취소 실패"));
    }
}

void frm_S_jakupjisi_list::btnJakupJisi_Click()
{
    frm_S_jakupjisi_list_Total *board = frm_S_jakupjisi_list_Total::instance();
    // The board is raised and queried again so it shows the current state; this list is not
    // closed.
    bringToFront(board);
    board->lsQuery();
}

void frm_S_jakupjisi_list::btnBadList_Click() { ReportOpener::open(ReportOpener::Report::Badqty); }

void frm_S_jakupjisi_list::btnBigadongList_Click() { ReportOpener::open(ReportOpener::Report::Bigadong); }

void frm_S_jakupjisi_list::btnJakupList_Click() { ReportOpener::open(ReportOpener::Report::Sangsan); }

void frm_S_jakupjisi_list::btnJakup_Click()
{
    frm_S_Jakup *f = frm_S_Jakup::instance();
    bringToFront(f);
    // The registration form gets the process and machine the opener left in the lv fields, then
    // runs its own query.
    f->txtprocess_code->setText(lvJakup_procode);
    f->txtprocess_name->setText(lvJakup_proname);
    f->txtequipment_code->setText(lvJakup_equipcode);
    f->txtequipment_name->setText(lvJakup_equipname);
    f->lsQuery();
}

void frm_S_jakupjisi_list::btnExit_Click() { ScreenChrome::confirmQuit(); }
