/*
 * Builds and runs the self-inspection entry screen: header labels for the job, verdict and
 * completion options, the product picture, and a grid of inspection items with three visible
 * readings each. lsQuery fills the grid through JajuData, keyed by the product code, seq and shift
 * held in header labels, and restores the inspector, completion mark and stored verdict. Touching
 * a reading cell opens the keypad, and each change rejudges its row with JajuJudge, then
 * recomputes the completion mark and the overall verdict. Saving gathers the labels and grid into
 * SaveValues and rebuilds the screen on success. Deleting asks frm_MSG_004, which answers through
 * lbldelete_type.
 */
#include "inspection/frm_S_jajutest.h"

#include "foundation/Clock.h"
#include "foundation/ModBas.h"
#include "foundation/ModFN.h"
#include "inspection/frm_MSG_004.h"
#include "inspection/frm_S_jaju_employee.h"
#include "inspection/frmKey2_jaju.h"
#include "inspection/JajuData.h"
#include "inspection/JajuJudge.h"
#include "inspection/PictureShare.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/frm_MSG_001.h"
#include "ui/frmImgShow.h"
#include "ui/Modal.h"
#include "ui/Palette.h"
#include "ui/ScreenChrome.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QPixmap>
#include <QRadioButton>
#include <QTimer>

namespace {

const QString kCaption = QStringLiteral("자주검사등록");
const QColor kHeadBack(Palette::CaptionNavy);
const QColor kHeadFore(255, 255, 0);
const QColor kShape(255, 255, 192);

QLabel *heading(QWidget *parent, const QString &text, const QRect &g)
{
    QLabel *l = newLabel(parent, QString(), text, g, formFont(QStringLiteral("맑은 고딕"), 14, true), Qt::AlignCenter);
    setBackColor(l, kHeadBack);
    setForeColor(l, kHeadFore);
    return l;
}

QLabel *value(QWidget *parent, const char *name, const QRect &g)
{
    QLabel *l = newLabel(parent, QString::fromLatin1(name), QString(), g,
                         formFont(QStringLiteral("맑은 고딕"), 16, true), Qt::AlignLeft | Qt::AlignVCenter);
    setBackColor(l, QColor(255, 255, 255));
    l->setIndent(8);
    return l;
}

QDateEdit *datePicker(QWidget *parent, const char *name, const QRect &g)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setGeometry(g);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setFont(formFont(QStringLiteral("맑은 고딕"), 16, true));
    return d;
}

QRadioButton *option(QWidget *parent, const char *name, const QString &caption, const QRect &g)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(QString::fromLatin1(name));
    o->setGeometry(g);
    o->setFont(formFont(QStringLiteral("맑은 고딕"), 18, true));
    return o;
}

// Unchecks an option button of an exclusive group (a group lets the user only move the mark).
void uncheck(QRadioButton *o)
{
    // The flag is kept and restored, so afterwards the option still moves the mark within its
    // group.
    const bool exclusive = o->autoExclusive();
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(exclusive);
}

// head is the caption shown and id is the key that col() and TextWithColID find the column by;
// editable is handed to SetColType inverted.
struct Column {
    const char16_t *head;
    const char16_t *id;
    double width;
    bool hidden;
    bool editable;
    int halign; // SpreadHAlign::
    bool multiLine;
};

// Grid columns run in this order from 1: x1 is column 11, x9 is column 19 and 검사확인 is column 20.
// ss_Click and ss_Change test these by range, so the readings must stay contiguous with 검사확인 right
// after x9. x4 to x9 are hidden but still saved.
const Column kColumns[] = {
    {u"세부출하검사번호", u"세부출하검사번호", 20, true, false, SpreadHAlign::Left, false},
    {u"유형명", u"유형명", 12, false, false, SpreadHAlign::Left, false},
    {u"검사항목코드", u"검사항목코드", 10, true, false, SpreadHAlign::Center, false},
    {u"항목명", u"항목명", 15, false, false, SpreadHAlign::Left, false},
    {u"기준", u"기준", 25, false, false, SpreadHAlign::Center, true},
    {u"MAX", u"MAX", 7, false, false, SpreadHAlign::Center, false},
    {u"MIN", u"MIN", 7, false, false, SpreadHAlign::Center, false},
    {u"단위", u"단위", 5, false, false, SpreadHAlign::Center, false},
    {u"검사구", u"검사구", 6, true, false, SpreadHAlign::Center, false},
    {u"시료수", u"시료수", 8, false, false, SpreadHAlign::Center, false},
    {u"1회", u"x1", 15, false, true, SpreadHAlign::Center, false},
    {u"2회", u"x2", 15, false, true, SpreadHAlign::Center, false},
    {u"3회", u"x3", 15, false, true, SpreadHAlign::Center, false},
    {u"1회", u"x4", 7, true, true, SpreadHAlign::Center, false},
    {u"2회", u"x5", 7, true, true, SpreadHAlign::Center, false},
    {u"3회", u"x6", 7, true, true, SpreadHAlign::Center, false},
    {u"1회", u"x7", 7, true, true, SpreadHAlign::Center, false},
    {u"2회", u"x8", 7, true, true, SpreadHAlign::Center, false},
    {u"3회", u"x9", 7, true, true, SpreadHAlign::Center, false},
    {u"검사확인", u"검사확인", 15, false, true, SpreadHAlign::Center, false},
    {u"판정", u"판정", 8, false, false, SpreadHAlign::Center, false},
    {u"비고", u"비고", 13, true, true, SpreadHAlign::Center, false},
    {u"검사자사번", u"검사자사번", 13, true, true, SpreadHAlign::Center, false},
    {u"등록완료유무", u"등록완료유무", 13, true, true, SpreadHAlign::Center, false},
    {u"검사자", u"검사자", 13, true, true, SpreadHAlign::Center, false},
};

// Only the three visible readings are judged and checked for completeness.
const char *const kReadings[3] = {"x1", "x2", "x3"};

} // namespace

frm_S_jajutest::frm_S_jajutest() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frm_S_jajutest"));
    setWindowTitle(kCaption);
    // The screen is a frameless top-level window kept off the task bar, 19200 by 15000 twips
    // before the sizer scales it.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepOffTaskBar(this);
    setBackColor(this, Palette::FormGrey);
    resize(twipsSize(19200, 15000));

    QLabel *band = newLabel(this, QStringLiteral("lblCaption"), kCaption, twipsRect(0, 0, 19200, 900),
                            formFont(QStringLiteral("맑은 고딕"), 21.75, true), Qt::AlignLeft | Qt::AlignVCenter);
    setBackColor(band, kHeadBack);
    setForeColor(band, QColor(255, 255, 255));
    band->setIndent(20);
    const QFont clockFont = formFont(QStringLiteral("맑은 고딕"), 21.75, true);
    lblDate = newLabel(this, QStringLiteral("lblDate"), QString(), twipsRect(12480, 120, 3200, 660), clockFont,
                       Qt::AlignRight | Qt::AlignVCenter);
    lblTime = newLabel(this, QStringLiteral("lblTime"), QString(), twipsRect(15840, 120, 3000, 660), clockFont,
                       Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *l : {lblDate, lblTime}) setForeColor(l, QColor(255, 255, 255));

    // Each row holds two heading/value pairs: h* are heading lefts and v* are value lefts. Rows
    // step 660 twips, a 600-twip field plus 60.
    constexpr int hx1 = 120, vx1 = 2280, hx2 = 5400, vx2 = 7560, hw = 2100, vw = 2960, rh = 600;
    constexpr int y1 = 1080, y2 = 1740, y3 = 2400, y4 = 3060, y5 = 3720;
    heading(this, QStringLiteral("작업일자"), twipsRect(hx1, y1, hw, rh));
    dtpSt_date = datePicker(this, "dtpSt_date", twipsRect(vx1, y1, vw, rh));
    heading(this, QStringLiteral("작업번호"), twipsRect(hx2, y1, hw, rh));
    lbl_seq = value(this, "lbl_seq", twipsRect(vx2, y1, vw, rh));
    heading(this, QStringLiteral("품    번"), twipsRect(hx1, y2, hw, rh));
    lblpumbun = value(this, "lblpumbun", twipsRect(vx1, y2, vw, rh));
    heading(this, QStringLiteral("품    명"), twipsRect(hx2, y2, hw, rh));
    lblproduct_name = value(this, "lblproduct_name", twipsRect(vx2, y2, vw, rh));
    heading(this, QStringLiteral("초중종검사번호"), twipsRect(hx1, y3, hw, rh));
    lbl_jaju_num = value(this, "lbl_jaju_num", twipsRect(vx1, y3, vw, rh));
    heading(this, QStringLiteral("기준서번호"), twipsRect(hx2, y3, hw, rh));
    lbltest_num = value(this, "lbltest_num", twipsRect(vx2, y3, vw, rh));
    heading(this, QStringLiteral("검사일"), twipsRect(hx1, y4, hw, rh));
    dtptest_date = datePicker(this, "dtptest_date", twipsRect(vx1, y4, vw, rh));
    heading(this, QStringLiteral("주/야"), twipsRect(hx2, y4, hw, rh));
    lbljuya = value(this, "lbljuya", twipsRect(vx2, y4, vw, rh));
    heading(this, QStringLiteral("검사자"), twipsRect(hx1, y5, hw, rh));
    lbl_employee = new TouchLabel(this, QStringLiteral("lbl_employee"), QString(), twipsRect(vx1, y5, vw, rh),
                                  formFont(QStringLiteral("맑은 고딕"), 16, true));
    setBackColor(lbl_employee, kShape);
    // The quantity caption and four hidden labels share the last value cell. They hold the
    // quantity, product code, inspector number and delete answer that lsQuery, saveValues and
    // btn_deletejaju_Click read.
    QLabel *qtyCaption = heading(this, QStringLiteral("지시수량"), twipsRect(hx2, y5, hw, rh));
    qtyCaption->hide();
    lblipha_su = value(this, "lblipha_su", twipsRect(vx2, y5, vw, rh));
    lblipha_su->hide();
    lblproduct_code = value(this, "lblproduct_code", twipsRect(vx2, y5, vw, rh));
    lblproduct_code->hide();
    lblemployee_no = value(this, "lblemployee_no", twipsRect(vx2, y5, vw, rh));
    lblemployee_no->hide();
    // frm_MSG_004 writes "OK" here on yes and empties it on no.
    lbldelete_type = value(this, "lbldelete_type", twipsRect(vx2, y5, vw, rh));
    lbldelete_type->hide();

    auto *judgeFrame = new QGroupBox(QStringLiteral("판정"), this);
    judgeFrame->setObjectName(QStringLiteral("fraJudge"));
    judgeFrame->setGeometry(twipsRect(10680, 1020, 4200, 3300));
    judgeFrame->setFont(formFont(QStringLiteral("맑은 고딕"), 14, true));
    // Option buttons exclude only siblings of the same parent. Pass and fail share verdictFrame,
    // while optCheck stands alone in judgeFrame, so a click can never clear it and only uncheck
    // can.
    auto *verdictFrame = new QGroupBox(judgeFrame);
    verdictFrame->setObjectName(QStringLiteral("fraVerdict"));
    verdictFrame->setGeometry(twipsRect(120, 360, 3960, 1620));
    optPass = option(verdictFrame, "optPass", QStringLiteral(" 합  격"), twipsRect(240, 120, 3600, 660));
    optNotpass = option(verdictFrame, "optNotpass", QStringLiteral(" 불 합 격"), twipsRect(240, 840, 3600, 660));
    optNotpass->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    optCheck = option(judgeFrame, "optCheck", QStringLiteral("입력완료"), twipsRect(360, 2220, 3600, 780));

    imgProduct = new TouchLabel(this, QStringLiteral("imgProduct"), QString(), twipsRect(15120, 1080, 3885, 3240));
    imgProduct->setFrameShape(QFrame::Box);
    imgProduct->setScaledContents(true);
    setBackColor(imgProduct, QColor(255, 255, 255));

    ss = new fpSpread(this);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setGeometry(twipsRect(120, 4440, 18960, 8700));

    const QFont buttonFont = formFont(QStringLiteral("맑은 고딕"), 20, true);
    btn_deletejaju = new fpBtn(this, QStringLiteral("btn_deletejaju"), QStringLiteral("초중종검사삭제"),
                               twipsRect(120, 13380, 3600, 1400));
    btn_Savejaju = new fpBtn(this, QStringLiteral("btn_Savejaju"), QStringLiteral("등     록"),
                             twipsRect(12480, 13380, 3120, 1400));
    btnExit = new fpBtn(this, QStringLiteral("btnExit"), QStringLiteral("취      소"),
                        twipsRect(15960, 13380, 3120, 1400));
    for (fpBtn *b : {btn_deletejaju, btn_Savejaju, btnExit}) b->setFont(buttonFont);
    btn_deletejaju->hide();

    // ScreenChrome runs the date and time labels, and its timer is exposed as Timer1.
    m_chrome = new ScreenChrome(this, lblDate, lblTime);
    Timer1 = m_chrome->Timer1;

    connect(imgProduct, &TouchLabel::clicked, this, [this] { imgProduct_Click(); });
    connect(lbl_employee, &TouchLabel::clicked, this, [this] { lbl_employee_Click(); });
    connect(btnExit, &QAbstractButton::clicked, this, [this] { btnExit_Click(); });
    connect(btn_Savejaju, &QAbstractButton::clicked, this, [this] { btn_Savejaju_Click(); });
    connect(btn_deletejaju, &QAbstractButton::clicked, this, [this] { btn_deletejaju_Click(0); });
    connect(ss, &fpSpread::Click, this, [this](int c, int r) { ss_Click(c, r); });
    connect(ss, &fpSpread::Change, this, [this](int c, int r) { ss_Change(c, r); });

    // CS1 must exist before Form_Load, which binds it to the grid and lays out its columns.
    CS1 = new clsSpread(this);
    m_sizer = new Sizer(this);
    Form_Load();
    m_sizer->capture();
    fitInBoard(this, twipsPoint(120, 120)); // taller than the board: the sizer scales it in
}

frm_S_jajutest::~frm_S_jajutest() = default;

int frm_S_jajutest::col(const char *id) const { return ss->colFromId(QString::fromUtf8(id)); }

void frm_S_jajutest::Form_Load()
{
    placeInBoard(this, twipsPoint(120, 120));
    // Both dates take today from Clock and are disabled, so the operator cannot change the
    // inspection date that saveValues sends.
    const QDate today = Clock::now().date();
    for (QDateEdit *d : {dtpSt_date, dtptest_date}) {
        d->setDate(today);
        d->setEnabled(false);
    }
    CS1->Spr(ss);
    // On Windows the share log-on starts in the background and is not awaited; a picture that
    // cannot yet be read falls back to the stock one.
    PictureShare::connect();
    lsJajuSSInit();
    m_chrome->start();
}

void frm_S_jajutest::lsJajuSSInit()
{
    CS1->SetInit(0, 25, 40, SpreadMode::Normal, 15, false, true, false, QStringLiteral("2"), true);
    int n = 1;
    for (const Column &c : kColumns) {
        CS1->SetColType(n, QString::fromUtf16(c.head), QString::fromUtf16(c.id), c.width, QString(), SpreadType::Edit,
                        60, 2, true, c.halign, SpreadVAlign::Center, c.hidden, !c.editable, false, c.multiLine,
                        QColor(255, 255, 255), QString::number(SpreadHeaderRow::address(1)));
        ++n;
    }
    // A span starts at the first header row. rows 1 leaves the second row's captions showing under
    // the span, while rows 2 runs over both header rows.
    const auto span = [this](int column, int cols, const QString &text, int rows) {
        CS1->SPCellSpan(QString::number(column), cols, text, QString::number(SpreadHeaderRow::First),
                        QString::number(rows));
    };
    // Columns 2 to 4 (유형명, 검사항목코드, 항목명) share one caption above their own, and columns 5 to 8 (기준,
    // MAX, MIN, 단위) sit under SPEC.
    span(2, 3, QStringLiteral("검사항목"), 1);
    span(5, 4, QStringLiteral("SPEC"), 1);
    span(9, 1, QStringLiteral("검사구"), 2);
    span(10, 1, QStringLiteral("시료수"), 2);
    // The readings x1, x2 and x3 are headed 초물, 중물 and 종물 over both header rows.
    span(11, 1, QStringLiteral("초물"), 2);
    span(12, 1, QStringLiteral("중물"), 2);
    span(13, 1, QStringLiteral("종물"), 2);
    span(20, 1, QStringLiteral("검사확인"), 2);
    span(21, 1, QStringLiteral("판정"), 2);
    span(22, 1, QStringLiteral("비고"), 2);
}

void frm_S_jajutest::lsQuery()
{
    // The shift code from the day/night label, together with the product code and seq, keys both
    // the grid query and the stored header read below.
    const int shift = JajuData::shiftCode(lbljuya->text());
    glRowCnt = CS1->SetbindRS(JajuData::queryStatement(lblproduct_code->text(), lbl_seq->text(), shift), kCaption);

    if (ss->maxRows() >= 1) {
        // Inspector and completion come from row 1's hidden columns only. "1" in 등록완료유무 means
        // complete, and anything else clears the mark.
        lbl_employee->setText(CS1->TextWithColID(QStringLiteral("검사자"), 1));
        lblemployee_no->setText(CS1->TextWithColID(QStringLiteral("검사자사번"), 1));
        setCheck(CS1->TextWithColID(QStringLiteral("등록완료유무"), 1) == QLatin1String("1"));
    } else {
        setCheck(false);
    }

    // The overall verdict as stored, so a save without changes stores it again.
    bool read = false;
    const JajuData::StoredHeader h = JajuData::readHeader(lblproduct_code->text(), lbl_seq->text(), shift, kCaption,
                                                          &read);
    // A stored header whose result is "1" checks pass, and any other found result, "0" for
    // example, checks fail. An unread or missing header clears both options.
    if (read && h.found)
        setVerdictOptions(h.result == QLatin1String("1"), h.result != QLatin1String("1"));
    else
        setVerdictOptions(false, false);
    // Stored verdicts are shown as stored, uncoloured: rows are judged as readings are entered.

    if (ss->maxRows() >= 1 && ss->activeRow() < 1) ss->setActiveCell(1, 1);
    // When there are rows but no active row, row 1 was made active just before, because
    // lsJajuImage loads nothing without an active row.
    lsJajuImage(lbltest_num->text());
}

// optCheck is alone in its group, so setChecked(false) would not clear it; uncheck does.
void frm_S_jajutest::setCheck(bool on)
{
    if (on)
        optCheck->setChecked(true);
    else
        uncheck(optCheck);
}

void frm_S_jajutest::setVerdictOptions(bool pass, bool fail)
{
    if (pass)
        optPass->setChecked(true);
    else if (fail)
        optNotpass->setChecked(true);
    else {
        uncheck(optPass);
        uncheck(optNotpass);
    }
}

void frm_S_jajutest::lsJajuImage(const QString &testNum)
{
    // With no active row the current picture is left as it is.
    if (ss->activeRow() < 1) return;
    // The standard's picture path is read by test number. An empty path, or one pictureAllowed
    // refuses for this machine's IP, falls through to the stock picture.
    const QString path = gfGET_VALUE(JajuData::picturePathStatement(testNum), gAdoCn, QString()).toString();
    QPixmap picture;
    if (JajuData::pictureAllowed(path, gfGET_LOCAL_IP())) {
        // Off Windows, localPath maps a UNC path onto the mount folder and gives empty for a path
        // that leads out of it, in which case nothing is loaded.
        const QString local = PictureShare::localPath(path);
        if (!local.isEmpty()) picture.load(local);
    }
    // A picture that cannot be read shows the stock picture, and that failing, an empty frame.
    if (picture.isNull()) picture.load(PictureShare::stockPicture());
    imgProduct->setPixmap(picture);
}

void frm_S_jajutest::Timer1_Timer() { m_chrome->tick(); }

void frm_S_jajutest::imgProduct_Click()
{
    const QPixmap p = imgProduct->pixmap();
    gfIMG_SHOW(p);
}

// The picker's confirm writes the chosen name and number into lbl_employee and lblemployee_no.
void frm_S_jajutest::lbl_employee_Click() { Modal::show(frm_S_jaju_employee::instance()); }

void frm_S_jajutest::btnExit_Click() { unloadSelf(this); }

void frm_S_jajutest::ss_Click(int Col, int Row)
{
    // Rows outside 1..maxRows are ignored, and only columns x1 through 검사확인 open the keypad; the
    // range includes the hidden x4..x9.
    if (Row < 1 || Row > ss->maxRows()) return;
    if (Col < col("x1") || Col > col("검사확인")) return;
    const QString typed = frmKey2_jaju::ask();
    // An empty answer leaves the cell as it was, so the keypad cannot clear a reading.
    if (typed.isEmpty()) return;
    CS1->TextWithColID(ss->colId(Col), Row, typed);
    // ss_Change is called directly so the new value is judged at once.
    ss_Change(Col, Row);
}

void frm_S_jajutest::judgeRow(int row)
{
    // The verdict comes from the row's MAX and MIN and its three visible readings; the hidden
    // x4..x9 play no part.
    const JajuJudge::Verdict v = JajuJudge::judge(
        CS1->TextWithColID(QStringLiteral("MAX"), row), CS1->TextWithColID(QStringLiteral("MIN"), row),
        CS1->TextWithColID(QStringLiteral("x1"), row), CS1->TextWithColID(QStringLiteral("x2"), row),
        CS1->TextWithColID(QStringLiteral("x3"), row));
    // The verdict text goes to 판정, and Verdict also gives the colours for 판정 and for each reading.
    CS1->TextWithColID(QStringLiteral("판정"), row, v.text());
    CS1->SetForeColor(col("판정"), row, v.verdictColor());
    for (int i = 0; i < 3; ++i) CS1->SetForeColor(col(kReadings[i]), row, v.readingColor(i));
}

void frm_S_jajutest::ss_Change(int Col, int Row)
{
    if (Row < 1 || Row > ss->maxRows()) return;
    // Only the reading columns x1..x9 go on to judging; a 검사확인 entry stops here.
    if (Col < col("x1") || Col > col("x9")) return;
    judgeRow(Row);

    // Complete exactly while every first, middle and last reading is there: a cleared reading
    // clears the mark, so a save never stores "complete" over a gap.
    bool complete = ss->maxRows() > 0;
    // For example, with two rows where row 2 has no x3, the loop ends at row 2 with complete
    // false, and the mark is cleared.
    for (int r = 1; r <= ss->maxRows() && complete; ++r)
        for (const char *x : kReadings)
            if (CS1->TextWithColID(QString::fromLatin1(x), r).isEmpty()) complete = false;
    setCheck(complete);

    CS1->KeyUpdateChk(0, Row, this);
    // After each change the overall verdict is recomputed from every row, replacing the one
    // lsQuery restored.
    lsJajuTotalJudge();
}

void frm_S_jajutest::lsJajuTotalJudge()
{
    // Any row whose 판정 equals JajuJudge::kFail checks 불합격. Otherwise 합격 is checked, even when some
    // rows have no verdict yet.
    bool failed = false;
    for (int r = 1; r <= ss->maxRows(); ++r)
        if (CS1->TextWithColID(QStringLiteral("판정"), r) == JajuJudge::kFail) failed = true;
    if (failed)
        optNotpass->setChecked(true);
    else
        optPass->setChecked(true);
}

// Collects everything the save needs from the labels, options and grid. pass and complete are the
// options' checked states, and the test date is written as yyyy-MM-dd.
JajuData::SaveValues frm_S_jajutest::saveValues() const
{
    JajuData::SaveValues v;
    v.productCode = lblproduct_code->text();
    v.seq = lbl_seq->text();
    v.testNum = lbltest_num->text();
    v.juya = lbljuya->text();
    v.pass = optPass->isChecked();
    v.complete = optCheck->isChecked();
    v.quantity = lblipha_su->text();
    v.inspector = lblemployee_no->text();
    v.testDate = dtptest_date->date().toString(QStringLiteral("yyyy-MM-dd"));
    v.jajuNum = lbl_jaju_num->text();
    // Each grid row gives its item number, all nine readings (the hidden ones too), check, verdict
    // and remark, in grid order.
    for (int r = 1; r <= ss->maxRows(); ++r) {
        JajuData::Row row;
        row.itemNo = CS1->GetCellText(QStringLiteral("세부출하검사번호"), r);
        for (int i = 0; i < 9; ++i) row.x[std::size_t(i)] = CS1->GetCellText(QStringLiteral("x%1").arg(i + 1), r);
        row.check = CS1->GetCellText(QStringLiteral("검사확인"), r);
        row.verdict = CS1->GetCellText(QStringLiteral("판정"), r);
        row.remark = CS1->GetCellText(QStringLiteral("비고"), r);
        v.rows << row;
    }
    return v;
}

void frm_S_jajutest::btn_Savejaju_Click()
{
    // An empty grid saves nothing and shows no message.
    if (ss->maxRows() < 1) return;
    gsSQLArr.clear();
    const JajuData::SaveValues values = saveValues();
    const JajuData::SaveResult r = JajuData::save(values, Clock::now(), gsMemberCode, kCaption);
    if (r.outcome == JajuData::SaveOutcome::Saved) {
        frm_MSG_001::showMessage(QStringLiteral("저장이 완료되었습니다."));
        lsJajuReload();
        return;
    }
    // A bad quantity gets a notice naming the value, and other outcomes take JajuData's notice; an
    // empty notice shows no message.
    const QString why = r.outcome == JajuData::SaveOutcome::BadQuantity ? JajuData::quantityNotice(values.quantity)
                                                                        : JajuData::notice(r.outcome);
    if (!why.isEmpty()) frm_MSG_001::showMessage(why);
}

void frm_S_jajutest::lsJajuReload()
{
    // unload drops this screen, so instance() builds a new one whose constructor runs Form_Load
    // again.
    unload();
    instance();
}

void frm_S_jajutest::btn_deletejaju_Click(int Index)
{
    Q_UNUSED(Index);
    // Without a standard number there is nothing to delete, and no dialog is shown.
    if (lbltest_num->text().isEmpty()) return;
    Modal::show(frm_MSG_004::instance());
    // frm_MSG_004 leaves "OK" in lbldelete_type only on yes.
    if (lbldelete_type->text() != QLatin1String("OK")) {
        frm_MSG_001::showMessage(QStringLiteral("삭제가 취소되었습니다."));
        return;
    }
    // The deletion is keyed by product code, seq and shift, the same keys lsQuery reads with;
    // Failed shows no message here.
    switch (
        JajuData::remove(lblproduct_code->text(), lbl_seq->text(), JajuData::shiftCode(lbljuya->text()), kCaption)) {
    case JajuData::DeleteOutcome::Deleted:
        frm_MSG_001::showMessage(QStringLiteral("초중종검사가 삭제되었습니다."));
        unloadSelf(this);
        break;
    case JajuData::DeleteOutcome::NothingToDelete:
        frm_MSG_001::showMessage(QStringLiteral("삭제할 초중종검사가 없습니다."));
        break;
    case JajuData::DeleteOutcome::Failed: break;
    }
}
