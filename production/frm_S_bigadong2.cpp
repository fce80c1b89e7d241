/*
 * Downtime entry window for the running job. On construction it copies the production record's
 * keys from the running-job screen; when that screen has no record loaded, it marks itself
 * refused, shows a notice, and unloads itself on the first attempt to show. The grid lists
 * downtime reasons with their minutes, and m_loaded keeps each row's minutes as read so the save
 * can tell which rows changed. cmdSave_Click reads every row strictly and stops at the first
 * unreadable cell. It builds one batch through Downtime::build and runs it with gfEXEC_BATCH,
 * closing only when nothing changed or the batch succeeded.
 */
#include "production/frm_S_bigadong2.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "production/Downtime.h"
#include "production/FigureCells.h"
#include "production/frm_S_dayReport.h"
#include "production/LabelNumber.h"
#include "ui/clsSpread.h"
#include "ui/ColumnTable.h"
#include "ui/fpSpread.h"
#include "ui/frm_MSG_001.h"

#include <limits>

namespace {

const QString kName = QStringLiteral("frm_S_bigadong2");
const QString kMin = QStringLiteral("분");

// Built once, on first call, and shared by every opening. Only the minutes column sets locked to
// false. The hidden idx, record, product and code columns are still read by the save through their
// headers.
const ColumnTable &downtimeColumns()
{
    static const ColumnTable t{
        {.rowHeight = 40,
         .operationMode = SpreadMode::Normal,
         .fontSize = 16,
         .fontBold = true,
         .userColAction = false},
        {
            {.header = QStringLiteral("idx"), .width = 0, .hidden = true},
            {.header = QStringLiteral("생산실적순번"), .width = 15, .hidden = true},
            {.header = QStringLiteral("제품코드"), .width = 8, .hidden = true},
            {.header = QStringLiteral("비가동코드"), .width = 10, .align = ColumnAlign::Center, .hidden = true},
            {.header = QStringLiteral("비가동명"), .width = 25},
            {.header = kMin, .width = 15, .kind = ColumnKind::Number, .align = ColumnAlign::Right, .locked = false},
        }};
    return t;
}

} // namespace

frm_S_bigadong2::frm_S_bigadong2()
    : GridEntryForm(kName,
                    {.form = QSize(7815, 9060),
                     .grid = QRect(120, 240, 7575, 6840),
                     .saveCaption = QStringLiteral("확인"),
                     .save = QRect(3000, 7320, 2220, 1500),
                     .close = QRect(5475, 7320, 2220, 1500)},
                    kMin)
{
    // The labels must exist before Form_Load runs, because it writes the running job's values into
    // them.
    lblProduct_code = newHiddenLabel(this, QStringLiteral("lblProduct_code"));
    lblOp_seq_sub = newHiddenLabel(this, QStringLiteral("lblOp_seq_sub"));
    lblprocess_code = newHiddenLabel(this, QStringLiteral("lblprocess_code"));
    lblEquipment_code = newHiddenLabel(this, QStringLiteral("lblEquipment_code"));
    lblEmployee_su = newHiddenLabel(this, QStringLiteral("lblEmployee_su"));

    captureLayout();
    Form_Load();
}

frm_S_bigadong2::~frm_S_bigadong2() = default;

void frm_S_bigadong2::Form_Load()
{
    // Binds the grid helper to ss before lsBigadongSSInit applies the columns through CS1.
    CS1->Spr(ss);
    // Minutes belong to a production record: without one the entry does not open.
    frm_S_dayReport *day = frm_S_dayReport::exists() ? frm_S_dayReport::instance() : nullptr;
    // A missing running-job screen and one with an empty record key are treated alike. The columns
    // are still applied, and m_refused makes setVisible unload the form instead of showing it.
    if (!day || day->lblOp_seq_sub->text().isEmpty()) {
        m_refused = true;
        lsBigadongSSInit();
        frm_MSG_001::showMessage(Downtime::noRecordNotice());
        return;
    }
    lblProduct_code->setText(day->lblProduct_code->text());
    lblOp_seq_sub->setText(day->lblOp_seq_sub->text());
    // lblprocess_code takes the running screen's lblWC_code, and lblEmployee_su takes its head
    // count lblJakupsu, which the save parses.
    lblprocess_code->setText(day->lblWC_code->text());
    lblEquipment_code->setText(day->lblEquipment_code->text());
    lblEmployee_su->setText(day->lblJakupsu->text());
    lsBigadongSSInit();
    lsBigadongQuery();
}

void frm_S_bigadong2::setVisible(bool visible)
{
    // Only showing is intercepted; hiding a refused form passes straight to QWidget.
    if (visible && m_refused) {
        unloadSelf(this);
        return;
    }
    QWidget::setVisible(visible);
}

void frm_S_bigadong2::lsBigadongSSInit()
{
    downtimeColumns().applyTo(CS1);
    // Minutes typed on a keyboard are held to their column at entry, as the keypad's are.
    holdToColumn(ss, kMin, double(std::numeric_limits<qint32>::max()), Downtime::minutesEntryNotice);
}

void frm_S_bigadong2::lsBigadongQuery()
{
    // The key and product come from the running-job screen itself, not from the copies.
    frm_S_dayReport *day = frm_S_dayReport::instance();
    // Form_Load calls this only after it has found a loaded record on the running screen.
    glRowCnt = CS1->SetbindRS(Downtime::listStatement(day->lblOp_seq_sub->text(), day->lblProduct_code->text()), kName);
    // Rebuilt on every query with one entry per grid row in order, so row r's loaded minutes are
    // at index r - 1. m restarts at 0 for each row.
    m_loaded.clear();
    for (int r = 1; r <= ss->maxRows(); ++r) {
        qint32 m = 0;
        Downtime::minutesValue(CS1->ValueWithColID(kMin, r), &m);
        m_loaded << m;
    }
}

void frm_S_bigadong2::cmdSave_Click()
{
    // Leaves edit mode first, so every cell is read as committed and not in mid-edit.
    ss->setEditMode(false);
    QVector<Downtime::Entry> entries;
    for (int r = 1; r <= ss->maxRows(); ++r) {
        Downtime::Entry e;
        e.key = CS1->TextWithColID(QStringLiteral("생산실적순번"), r);
        e.code = CS1->TextWithColID(QStringLiteral("비가동코드"), r);
        // A row with an idx is already stored; a row without one is a reason with no saved
        // minutes.
        e.stored = !CS1->TextWithColID(QStringLiteral("idx"), r).isEmpty();
        // QVector::value returns 0 for an index outside the vector, so a row added after the load
        // counts as having had 0 minutes.
        e.oldMinutes = m_loaded.value(r - 1);
        // A cell showing an error mark stops the save by row; minutes stored by others that the
        // column cannot hold are named.
        const QString minutes = CS1->ValueWithColID(kMin, r).toString();
        double figure = 0;
        if (!LabelNumber::cellFigure(minutes, &figure)) {
            frm_MSG_001::showMessage(LabelNumber::cellNotice(Downtime::minutesField(), r, minutes));
            return;
        }
        if (!Downtime::minutesValue(minutes, &e.newMinutes)) {
            frm_MSG_001::showMessage(Downtime::minutesEntryNotice(minutes));
            return;
        }
        // Separates a blank cell from one holding 0, which the row's minutes alone cannot show.
        e.shownEmpty = CS1->TextWithColID(kMin, r).trimmed().isEmpty();
        entries << e;
    }
    // Nothing changed: nothing to write.
    if (!Downtime::anyChange(entries)) {
        unloadSelf(this);
        return;
    }
    // A head count that does not read refuses the whole save, its deletes too.
    qint32 headCount = 0;
    // Checked only after a change is found, so an unchanged grid closes even when the head count
    // does not read.
    if (!Downtime::headCountValue(lblEmployee_su->text(), &headCount)) {
        const QString label = lblEmployee_su->text();
        frm_MSG_001::showMessage(label.trimmed().isEmpty() ? Downtime::headCountNotice()
                                                           : Downtime::headCountNotice(label));
        return;
    }
    gsSQLArr = Downtime::build(entries, lblEquipment_code->text(), headCount, Downtime::Stamp::from(Clock::now()),
                               gsMemberCode);
    // On failure the form keeps the grid as typed, so the operator can retry.
    if (!gfEXEC_BATCH(gsSQLArr, gAdoCn, kName)) return; // reported; stays open
    unloadSelf(this);
}

bool frm_S_bigadong2::acceptEntry(int row, const QString &typed)
{
    // The check depends only on the typed text; the row plays no part.
    Q_UNUSED(row);
    const QString refused = Downtime::minutesEntryNotice(typed);
    // An empty notice from Downtime::minutesEntryNotice means the text is accepted.
    if (refused.isEmpty()) return true;
    frm_MSG_001::showMessage(refused);
    return false;
}

// Closes the form without saving; m_loaded and the grid are discarded with it.
void frm_S_bigadong2::Command14_Click() { unloadSelf(this); }
