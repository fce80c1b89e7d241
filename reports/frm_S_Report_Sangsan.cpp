/*
 * Runs the production report screen. It adds a work-order date picker and a route-card button to
 * the report frame, and lays out a 23-column grid in the order sangsanSQL selects. Each query
 * first takes this terminal's address. That address filters both the process buttons and the grid,
 * and the label counts are recomputed after each query. Box labels print from the grid's button
 * columns, using counts that can be typed in by double-click. The route card takes its source from
 * the active row through RouteCard::prepare and shows the result in DataReport1.
 */
#include "reports/frm_S_Report_Sangsan.h"

#include "foundation/Clock.h"
#include "foundation/ModFN.h"
#include "foundation/MsgBox.h"
#include "reports/DataReport1.h"
#include "reports/RouteCard.h"
#include "ui/clsSpread.h"
#include "ui/ColumnTable.h"
#include "ui/fpSpread.h"
#include "ui/frmKey2.h"
#include "ui/Modal.h"
#include "ui/Palette.h"

#include <QDateEdit>

using namespace Qt::StringLiterals;

namespace {
const QString kError = u"오류"_s;
} // namespace

frm_S_Report_Sangsan::frm_S_Report_Sangsan()
    : ReportFrame(u"frm_S_Report_Sangsan"_s, u"실적내역 전체조회"_s, Palette::PaleYellow)
{
    setWindowTitle(u"실적내역"_s);

    dtpSt_date = new QDateEdit(this);
    dtpSt_date->setObjectName(u"dtpSt_date"_s);
    dtpSt_date->setGeometry(twipsRect(120, 1230, 3000, 780));
    dtpSt_date->setCalendarPopup(true);
    dtpSt_date->setDisplayFormat(u"yyyy-MM-dd"_s);
    dtpSt_date->setFont(formFont(u"맑은 고딕"_s, 15.75, true));
    dtpSt_date->setDate(Clock::now().date());

    // The button sits in the same parent as the find button and copies that button's font.
    btn_gongjung = new fpBtn(btnFind->parentWidget(), u"btn_gongjung"_s, u"공정이동표 출력"_s,
                             twipsRect(3840, 60, 3600, 900));
    btn_gongjung->setFont(btnFind->font());
    btn_gongjung->setBackColor(plainColor());

    connect(btn_gongjung, &QAbstractButton::clicked, this, [this] { btn_gongjung_Click(); });
    connect(ss, &fpSpread::DblClick, this, [this](int c, int r) { ss_DblClick(c, r); });
    connect(ss, &fpSpread::ButtonClicked, this, [this](int c, int r, int d) { ss_ButtonClicked(c, r, d); });

    finishConstruction();
    dtpSt_date->setDate(Clock::now().date());
}

void frm_S_Report_Sangsan::lsSSInit_Sangsan()
{
    // Number columns get an explicit id because several headers contain a line break. The code
    // looks these columns up by the unbroken id.
    const auto num = [](const QString &h, const QString &id, double w, ColumnAlign a, bool hidden, bool locked) {
        return GridColumn{.header = h,
                          .id = id,
                          .width = w,
                          .kind = ColumnKind::Number,
                          .align = a,
                          .hidden = hidden,
                          .locked = locked,
                          .maxLength = 10};
    };
    // The box-label print button of one packing size (laid out hidden).
    const auto labelButton = [](const QString &h, const QString &id) {
        return GridColumn{.header = h,
                          .id = id,
                          .width = 8,
                          .kind = ColumnKind::Button,
                          .align = ColumnAlign::Center,
                          .hidden = true,
                          .locked = false,
                          .buttonText = u"출력"_s};
    };
    // Columns must stay in sangsanSQL's select order; the ids are what lsSum, printLabel and
    // btn_gongjung_Click look columns up by. The print-count columns are not locked, so
    // double-clicking can change them.
    static const ColumnTable table{
        {.rowHeight = 35,
         .operationMode = SpreadMode::Normal,
         .fontSize = 13,
         .fontBold = true,
         .userColAction = false},
        {
            {.header = u"작업지시번호"_s, .width = 15},
            {.header = u"생산실적순번"_s, .width = 14, .hidden = true},
            {.header = u"공정코드"_s, .width = 6, .hidden = true},
            {.header = u"공정명"_s, .width = 10},
            {.header = u"설비명"_s, .width = 23},
            {.header = u"product_code"_s, .width = 15, .align = ColumnAlign::Center, .hidden = true},
            {.header = u"품번"_s, .width = 33},
            {.header = u"Rev.No"_s, .width = 8, .hidden = true},
            {.header = u"품명"_s, .width = 30},
            num(u"계획수량"_s, u"계획수량"_s, 10, ColumnAlign::Right, false, true),
            num(u"생산수량"_s, u"생산수량"_s, 10, ColumnAlign::Right, false, true),
            num(u"양품수량"_s, u"양품수량"_s, 10, ColumnAlign::Right, false, true),
            num(u"불량수량"_s, u"불량수량"_s, 10, ColumnAlign::Right, false, true),
            num(u"소포장\n수량"_s, u"소포장수량"_s, 8, ColumnAlign::Center, true, true),
            num(u"소포장\n출력수"_s, u"소출력수"_s, 8, ColumnAlign::Center, true, false),
            labelButton(u"바코드\n소포장"_s, u"바코드소포장"_s),
            num(u"대포장\n수량"_s, u"대포장수량"_s, 8, ColumnAlign::Center, true, true),
            num(u"대포장\n출력수"_s, u"대출력수"_s, 8, ColumnAlign::Center, true, false),
            labelButton(u"바코드\n대포장"_s, u"바코드대포장"_s),
            {.header = u"사번"_s, .width = 8, .hidden = true},
            {.header = u"성명"_s, .width = 15, .hidden = true},
            {.header = u"차종명"_s, .width = 15, .hidden = true},
            {.header = u"종료날짜"_s, .width = 15, .hidden = true},
        }};
    table.applyTo(CS);
}

void frm_S_Report_Sangsan::lsProcessBtn_Sangsan()
{
    // Passes m_ip, so only this terminal's machines give buttons. m_ip is only current after
    // lsQuery_Sangsan has set it.
    fillProcessButtons(ReportQueries::processButtons(dtpSt_date->date(), &m_ip, windowTitle()));
}

void frm_S_Report_Sangsan::lsQuery_Sangsan()
{
    // The address is read again on every query, and the same value feeds the process buttons and
    // the grid.
    m_ip = gfGET_LOCAL_IP();
    if (m_ip.isEmpty()) {
        // An empty address would match machines recorded without one: list nothing. The address
        // routine has said why with its own box.
        fillProcessButtons({});
        ss->setMaxRows(0);
        glRowCnt = 0;
        return;
    }
    lsProcessBtn_Sangsan();
    // lvFilterSQL is the process filter passed as the process code; an empty one lists every
    // process.
    bindGrid(ReportQueries::sangsanSQL(dtpSt_date->date(), m_ip, lvFilterSQL));
}

void frm_S_Report_Sangsan::lsRefresh_Sangsan()
{
    // Clearing the filter first makes the refresh list every process of the date.
    lsFilterClear();
    lsQuery_Sangsan();
}

void frm_S_Report_Sangsan::lsSum()
{
    struct Kind {
        const char *pack, *count;
    };
    static const Kind kinds[] = {{"소포장수량", "소출력수"}, {"대포장수량", "대출력수"}};
    const QString good = u"양품수량"_s;
    // Rows are 1-based. For both packing sizes, a pack quantity that is zero or not a number sets
    // the count to 0; otherwise the count comes from BoxLabel::labelCount of the good quantity and
    // the pack size.
    for (int row = 1; row <= ss->maxRows(); ++row) {
        for (const Kind &k : kinds) {
            const QString pack = QString::fromUtf8(k.pack), count = QString::fromUtf8(k.count);
            const double p = CS->ValueWithColID(pack, row).toDouble();
            if (p == 0) {
                CS->ValueWithColID(count, row, 0);
                continue;
            }
            const double g = CS->ValueWithColID(good, row).toDouble();
            CS->ValueWithColID(count, row, BoxLabel::labelCount(g, p));
        }
    }
}

QString frm_S_Report_Sangsan::lsNextBarcodeNo(const QDate &date)
{
    return ReportQueries::lsNextBarcodeNo(date, windowTitle());
}

void frm_S_Report_Sangsan::ss_DblClick(int Col, int Row)
{
    const QString id = CS->GetColID(Col);
    // Only the two print-count columns of a data row react to a double-click.
    if (Row < 1 || (id != u"소출력수"_s && id != u"대출력수"_s)) return;
    const QString typed = frmKey2::ask();
    // An empty entry leaves the cell unchanged.
    if (typed.isEmpty()) return;
    // A count ^PQ cannot carry is refused where it is typed; the cell keeps its count.
    if (BoxLabel::checkCount(typed) == BoxLabel::CountCheck::Invalid) {
        const auto kind = id == u"대출력수"_s ? BoxLabel::Kind::Large : BoxLabel::Kind::Small;
        MsgBox::show(BoxLabel::typedCountNotice(kind, typed), MsgBox::OkOnly, MsgBox::Critical, kError);
        return;
    }
    CS->TextWithColID(id, Row, typed);
}

void frm_S_Report_Sangsan::ss_ButtonClicked(int Col, int Row, int ButtonDown)
{
    // Only events with ButtonDown 0 on a data row print; the column decides the packing size.
    if (ButtonDown != 0 || Row < 1) return;
    if (Col == ss->colFromId(u"바코드대포장"_s))
        printLabel(BoxLabel::Kind::Large, Row);
    else if (Col == ss->colFromId(u"바코드소포장"_s))
        printLabel(BoxLabel::Kind::Small, Row);
}

void frm_S_Report_Sangsan::printLabel(BoxLabel::Kind kind, int row)
{
    const bool large = kind == BoxLabel::Kind::Large;
    BoxLabel::Request r;
    r.kind = kind;
    // The row whose button was pressed, whichever row is active.
    r.countText = ss->valueText(ss->colFromId(large ? u"대출력수"_s : u"소출력수"_s), row);
    r.productCode = CS->TextWithColID(u"product_code"_s, row);
    r.packQty = CS->TextWithColID(large ? u"대포장수량"_s : u"소포장수량"_s, row);
    r.recordNo = CS->TextWithColID(u"생산실적순번"_s, row);

    using BoxLabel::Outcome;
    QString badText;
    // badText is filled for the Unencodable case, which names the text in its message.
    switch (BoxLabel::print(r, windowTitle(), BoxLabel::portName(), &badText)) {
    case Outcome::Printed: break;
    case Outcome::CountZero:
        MsgBox::show(BoxLabel::zeroCountMessage(kind), MsgBox::OkOnly, MsgBox::Critical, kError);
        break;
    case Outcome::CountInvalid:
        MsgBox::show(BoxLabel::invalidCountMessage(kind), MsgBox::OkOnly, MsgBox::Critical, kError);
        break;
    case Outcome::Unencodable:
        MsgBox::show(BoxLabel::unencodableMessage(badText), MsgBox::OkOnly, MsgBox::Critical, kError);
        break;
    // Product, read, open and write failures all give the same printer-connection notice, with an
    // information icon and no caption.
    case Outcome::ProductMissing:
    case Outcome::ReadFailed:
    case Outcome::OpenFailed:
    case Outcome::WriteFailed: // a printer that stopped reading or went away mid-label
        MsgBox::show(u"프린터의 연결상태를 확인하세요!!"_s, MsgBox::OkOnly, MsgBox::Information);
        break;
    }
}

void frm_S_Report_Sangsan::btn_gongjung_Click()
{
    // An empty grid gives row 0, so the source stays empty and the empty-key check below refuses
    // it.
    const int row = ss->maxRows() > 0 ? ss->activeRow() : 0;
    RouteCard::Source s;
    if (row >= 1) {
        s.processName = CS->TextWithColID(u"공정명"_s, row);
        s.carName = CS->TextWithColID(u"차종명"_s, row);
        s.goodQty = CS->TextWithColID(u"양품수량"_s, row);
        s.endDate = CS->TextWithColID(u"종료날짜"_s, row);
        s.productCode = CS->TextWithColID(u"product_code"_s, row);
        s.pumbun = CS->TextWithColID(u"품번"_s, row);
        s.productName = CS->TextWithColID(u"품명"_s, row);
        s.employeeName = CS->TextWithColID(u"성명"_s, row);
        s.recordKey = CS->TextWithColID(u"생산실적순번"_s, row);
    }
    // No record key gives the same notice as a record that prepare finds not completed.
    if (s.recordKey.isEmpty()) {
        MsgBox::show(u"생산이 완료된 품번이 아닙니다. 확인후 다시 출력하세요."_s, MsgBox::OkOnly, MsgBox::Critical,
                     kError);
        return;
    }
    RouteCard::Card card;
    switch (RouteCard::prepare(s, windowTitle(), &card)) {
    // Only a card that was written and read back is shown.
    case RouteCard::Outcome::Ready: DataReport1::instance()->showCard(card); break;
    case RouteCard::Outcome::NotCompleted:
        MsgBox::show(u"생산이 완료된 품번이 아닙니다. 확인후 다시 출력하세요."_s, MsgBox::OkOnly, MsgBox::Critical,
                     kError);
        break;
    case RouteCard::Outcome::NoLot:
        MsgBox::show(u"LOT NO가 없습니다."_s, MsgBox::OkOnly, MsgBox::Critical, kError);
        break;
    case RouteCard::Outcome::WriteFailed: MsgBox::show(u"저장실패"_s, MsgBox::OkOnly, MsgBox::Critical, kError); break;
    }
}
