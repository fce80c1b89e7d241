/*
 * Builds the frame the report screens share, laid out in twips, and runs its query and highlight
 * cycle. A derived screen calls finishConstruction once its own controls exist, and Form_Load then
 * runs that screen's first lsQuery. The view-all button clears lvFilterSQL and a process button
 * sets it to the button's Tag. Either path reruns lsQuery, recolours the buttons from lvFilterSQL,
 * sets the title and calls afterQuery. lvFilterSQL is the state that the buttons, the screen's
 * query and applyHighlight share.
 */
#include "reports/ReportFrame.h"

#include "production/frm_S_dayReport.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "reports/frm_S_Report_badqty.h"
#include "reports/frm_S_Report_bigadong.h"
#include "reports/frm_S_Report_Sangsan.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/Palette.h"
#include "ui/ScreenChrome.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>

namespace {

// A coloured child panel that serves as a band or bar for the controls placed on it.
QWidget *bar(QWidget *parent, const char *name, const QRect &r, const QColor &c)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(r);
    setBackColor(w, c);
    return w;
}

} // namespace

ReportFrame::ReportFrame(const QString &formName, const QString &viewAllCaption, const QColor &background)
    : m_formName(formName)
{
    setObjectName(formName);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepOffTaskBar(this);
    resize(twipsSize(19200, 15360));
    setBackColor(this, background);

    const QPalette pal = QApplication::palette();
    const QFont btnFont = formFont(QStringLiteral("굴림"), 15.75, true);
    // `b` is a reference to the member pointer, so each call fills the member it names. btnFont is
    // captured by reference, which works because the lambda runs only inside this constructor.
    auto button = [&](QWidget *parent, fpBtn *&b, const QString &name, const QString &caption, const QRect &r) {
        b = new fpBtn(parent, name, caption, r);
        b->setFont(btnFont);
        b->setBackColor(plainColor());
    };

    // 1. Navigation bar with the clock.
    QWidget *nav = bar(this, "picNav", twipsRect(0, 0, 19200, 1080), pal.color(QPalette::Highlight));
    // Navigation buttons are 2200 twips wide with 120-twip gaps, so button k starts at 120 +
    // k·2320. The fifth (k = 4) spans 9400 to 11600, just left of the date label at 11700.
    const double nw = 2200, ny = 90, nh = 900;
    button(nav, btnJakupJisi, QStringLiteral("btnJakupJisi"), QStringLiteral("작업지시목록"),
           twipsRect(120, ny, nw, nh));
    button(nav, btnDayReport, QStringLiteral("btnDayReport"), QStringLiteral("생산작업현황"),
           twipsRect(120 + 1 * (nw + 120), ny, nw, nh));
    button(nav, btnBadList, QStringLiteral("btnBadList"), QStringLiteral("불량내역"),
           twipsRect(120 + 2 * (nw + 120), ny, nw, nh));
    button(nav, btnBigadongList, QStringLiteral("btnBigadongList"), QStringLiteral("비가동내역"),
           twipsRect(120 + 3 * (nw + 120), ny, nw, nh));
    button(nav, btnJakupList, QStringLiteral("btnJakupList"), QStringLiteral("실적내역"),
           twipsRect(120 + 4 * (nw + 120), ny, nw, nh));
    const QFont clockFont = formFont(QStringLiteral("맑은 고딕"), 21.75, true);
    lblDate = newLabel(nav, QStringLiteral("lblDate"), QString(), twipsRect(11700, 180, 2800, 720), clockFont,
                       Qt::AlignCenter);
    lblTime = newLabel(nav, QStringLiteral("lblTime"), QString(), twipsRect(14550, 180, 2400, 720), clockFont,
                       Qt::AlignCenter);
    for (QLabel *l : {lblDate, lblTime}) setForeColor(l, QColor(255, 255, 0));
    // Anchored at the right edge: 19200 − 120 − 2000 = 17080.
    button(nav, btnExit, QStringLiteral("btnExit"), QStringLiteral("종료"),
           twipsRect(19200 - 120 - 2000, ny, 2000, nh));

    // 2. Title band.
    bar(this, "shpTitle", twipsRect(0, 1140, 19200, 960), Palette::TitleBlue);
    lblWC_name = newLabel(this, QStringLiteral("lblWC_name"), QString(), twipsRect(3300, 1170, 12600, 900),
                          formFont(QStringLiteral("맑은 고딕"), 26.25, true), Qt::AlignCenter);
    setForeColor(lblWC_name, Palette::PaleYellow);

    // 3. The grid.
    ss = new fpSpread(this);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setGeometry(twipsRect(0, 2160, 19200, 10740));

    // 4. Action bar.
    QWidget *action = bar(this, "picAction", twipsRect(0, 12960, 19200, 1020), pal.color(QPalette::Highlight));
    button(action, btnFind, QStringLiteral("btnFind"), viewAllCaption, twipsRect(120, 60, 3600, 900));
    btnFind->hide(); // made visible at load

    // 5. Process bar.
    QWidget *proc = bar(this, "picProcess", twipsRect(0, 14040, 19200, 1320), pal.color(QPalette::ToolTipBase));
    // The bar width minus two 120-twip margins and six 120-twip gaps, split over seven buttons:
    // 18240 / 7 ≈ 2605.7 twips each.
    const double pw = (19200 - 240 - 6 * 120) / 7.0;
    for (int i = 0; i < 7; ++i) {
        button(proc, btnEquipment[size_t(i)], QStringLiteral("btnEquipment_%1").arg(i), QStringLiteral("설비명"),
               twipsRect(120 + i * (pw + 120), 120, pw, 1080));
        btnEquipment[size_t(i)]->hide();
        // `i` is captured by value, so each button reports its own index.
        connect(btnEquipment[size_t(i)], &QAbstractButton::clicked, this, [this, i] { btnEquipment_Click(i); });
    }

    connect(btnFind, &QAbstractButton::clicked, this, [this] { btnFind_Click(); });
    connect(btnJakupJisi, &QAbstractButton::clicked, this, [this] { btnJakupJisi_Click(); });
    connect(btnDayReport, &QAbstractButton::clicked, this, [this] { btnDayReport_Click(); });
    connect(btnBadList, &QAbstractButton::clicked, this, [this] { btnBadList_Click(); });
    connect(btnBigadongList, &QAbstractButton::clicked, this, [this] { btnBigadongList_Click(); });
    connect(btnJakupList, &QAbstractButton::clicked, this, [this] { btnJakupList_Click(); });
    connect(btnExit, &QAbstractButton::clicked, this, [this] { btnExit_Click(); });

    m_chrome = new ScreenChrome(this, lblDate, lblTime);
    Timer1 = m_chrome->Timer1;
    CS = new clsSpread(this);
}

ReportFrame::~ReportFrame() = default;

void ReportFrame::finishConstruction()
{
    // The sizer records the layout as built, including the derived screen's controls, before
    // Form_Load moves the form.
    m_sizer = new Sizer(this);
    m_sizer->capture();
    Form_Load();
}

void ReportFrame::Form_Load()
{
    fitInBoard(this, QPoint(0, 0)); // taller than the board: the sizer scales it in
    CS->Spr(ss);
    btnFind->show();
    lsSSInit();
    // m_loading is true only around this first query, so a screen's lsQuery can tell its load
    // query from later ones.
    m_loading = true;
    lsQuery();
    m_loading = false;
    // A screen whose ownBarButton returns null gets no navigation highlight.
    if (fpBtn *own = ownBarButton()) own->setBackColor(highlightColor());
    m_chrome->start();
}

QString ReportFrame::tagOf(int index) const
{
    // An out-of-range index gives the same empty code as a button without a Tag.
    if (index < 0 || index >= 7) return QString();
    return btnEquipment[size_t(index)]->property("Tag").toString();
}

void ReportFrame::lsFilterClear() { lvFilterSQL.clear(); }

void ReportFrame::btnFind_Click()
{
    // The filter is cleared before the query, so lsQuery builds without a process condition.
    lsFilterClear();
    lsQuery();
    applyHighlight();
    lblWC_name->setText(btnFind->caption());
    afterQuery();
}

void ReportFrame::btnEquipment_Click(int index)
{
    if (index < 0 || index >= 7) return;
    fpBtn *b = btnEquipment[size_t(index)];
    // Caption and Tag are read before lsQuery, because the refill may give this button another
    // process.
    const QString caption = b->caption();
    lvFilterSQL = tagOf(index);
    lsQuery();
    if (!showsFilteredProcess()) {
        // The process left the bar with the refill: no button could be orange, so the screen
        // falls back to view-all.
        btnFind_Click();
        return;
    }
    // The refill may have moved the process to another position: the code decides the colour.
    applyHighlight();
    lblWC_name->setText(caption);
    afterQuery();
}

bool ReportFrame::showsFilteredProcess() const
{
    for (int i = 0; i < 7; ++i)
        if (btnEquipment[size_t(i)]->isVisibleTo(this) && tagOf(i) == lvFilterSQL) return true;
    return false;
}

void ReportFrame::applyHighlight()
{
    // View-all is orange only without a filter. Otherwise every shown button whose code equals the
    // filter is orange. Hidden buttons can keep stale tags, which is why visibility is checked.
    btnFind->setBackColor(lvFilterSQL.isEmpty() ? highlightColor() : plainColor());
    for (int i = 0; i < 7; ++i) {
        const bool on = !lvFilterSQL.isEmpty() && btnEquipment[size_t(i)]->isVisibleTo(this) && tagOf(i) == lvFilterSQL;
        btnEquipment[size_t(i)]->setBackColor(on ? highlightColor() : plainColor());
    }
}

void ReportFrame::fillProcessButtons(const QVector<ReportQueries::ProcessPair> &pairs)
{
    for (int i = 0; i < 7; ++i) {
        fpBtn *b = btnEquipment[size_t(i)];
        // Pairs past the seventh get no button. A hidden button keeps its old caption and Tag.
        if (i < pairs.size()) {
            b->setCaption(pairs.at(i).name);
            b->setProperty("Tag", pairs.at(i).code);
            b->show();
        } else {
            b->hide();
        }
    }
}

void ReportFrame::bindGrid(const SqlStatement &sql)
{
    // A zero or negative count covers both an empty result and a failed bind.
    glRowCnt = CS->SetbindRS(sql, m_formName);
    // A failed fill keeps no rows of an earlier query.
    if (glRowCnt <= 0) ss->setMaxRows(0);
}

void ReportFrame::btnJakupJisi_Click()
{
    // The work-order board is refreshed as well as raised.
    auto *board = frm_S_jakupjisi_list_Total::instance();
    bringToFront(board);
    board->btnFind_Click();
}

// The day report is only raised, not requeried.
void ReportFrame::btnDayReport_Click() { bringToFront(frm_S_dayReport::instance()); }

void ReportFrame::btnBadList_Click()
{
    // Clicking the current screen's own button does nothing, so it does not requery.
    if (btnBadList == ownBarButton()) return;
    auto *f = frm_S_Report_badqty::instance();
    bringToFront(f);
    f->btnFind_Click();
}

void ReportFrame::btnBigadongList_Click()
{
    if (btnBigadongList == ownBarButton()) return;
    auto *f = frm_S_Report_bigadong::instance();
    bringToFront(f);
    f->btnFind_Click();
}

void ReportFrame::btnJakupList_Click()
{
    if (btnJakupList == ownBarButton()) return;
    auto *f = frm_S_Report_Sangsan::instance();
    bringToFront(f);
    f->btnFind_Click();
}

void ReportFrame::btnExit_Click() { ScreenChrome::confirmQuit(); }
