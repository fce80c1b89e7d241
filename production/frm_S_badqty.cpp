/*
 * Defect quantity entry for the running job's record. The grid is loaded from
 * Defects::listStatement using the running-job screen's lblOp_seq_sub, lblWC_code and
 * lblProduct_code. m_loaded keeps each row's quantity and remark as loaded, while m_shown keeps
 * the quantity each cell last showed. Keypad and keyboard entries are both checked by
 * Defects::entryRefusal. The save first refuses through Defects::refusal, then writes a batch
 * whose outcome closes the pop-up, keeps it, or hands the job's end to the running-job screen. The
 * hidden counters compare the entered total with the screen's defect count.
 */
#include "production/frm_S_badqty.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "production/FigureCells.h"
#include "production/frm_S_dayReport.h"
#include "production/LabelNumber.h"
#include "ui/clsSpread.h"
#include "ui/ColumnTable.h"
#include "ui/fpSpread.h"
#include "ui/frm_MSG_001.h"

#include <limits>

namespace {

const QString kName = QStringLiteral("frm_S_badqty");
const QString kQty = QStringLiteral("수량");

} // namespace

frm_S_badqty::frm_S_badqty()
    : GridEntryForm(kName,
                    {.form = QSize(13335, 9060),
                     .grid = QRect(120, 240, 12840, 6840),
                     .saveCaption = QStringLiteral("저장"),
                     .save = QRect(8280, 7320, 2220, 1500),
                     .close = QRect(10740, 7320, 2220, 1500)},
                    kQty)
{
    // The counters are laid out but kept out of sight.
    const QFont counterFont = formFont(QStringLiteral("굴림"), 14, true);
    QLabel *c1 = newLabel(this, QStringLiteral("lblBad_cnt"), QStringLiteral("미입력 불량"),
                          twipsRect(120, 7320, 1800, 600), counterFont, Qt::AlignCenter);
    // The counters are created here and then hidden, yet fillCounters still fills them on every
    // load.
    txtBad_cnt = new FlatEdit(this, QStringLiteral("txtBad_cnt"), twipsRect(2040, 7320, 1800, 600));
    QLabel *c2 = newLabel(this, QStringLiteral("lblBad_Total_cnt"), QStringLiteral("입력 불량"),
                          twipsRect(120, 8040, 1800, 600), counterFont, Qt::AlignCenter);
    txtBad_Total_cnt = new FlatEdit(this, QStringLiteral("txtBad_Total_cnt"), twipsRect(2040, 8040, 1800, 600));
    for (QWidget *w : {static_cast<QWidget *>(c1), static_cast<QWidget *>(txtBad_cnt), static_cast<QWidget *>(c2),
                       static_cast<QWidget *>(txtBad_Total_cnt)}) {
        w->setFont(counterFont);
        w->setVisible(false);
    }

    connect(ss, &fpSpread::Change, this, [this](int col, int row) { ss_Change(col, row); });
    captureLayout();
    Form_Load();
}

frm_S_badqty::~frm_S_badqty() = default;

void frm_S_badqty::Form_Load()
{
    // The helper is bound to the grid before the columns are applied and the rows bound. keepShown
    // runs last, so m_shown mirrors the freshly loaded quantities that ss_Change compares against.
    CS1->Spr(ss);
    lsBadSSInit();
    lsBadQuery();
    fillCounters();
    keepShown();
}

void frm_S_badqty::lsBadSSInit()
{
    using C = GridColumn;
    static const ColumnTable table{
        {.rowHeight = 40, .fontSize = 16, .fontBold = true, .userColAction = false},
        {
            C{.header = QStringLiteral("idx"), .width = 0, .hidden = true},
            C{.header = QStringLiteral("생산실적순번"), .width = 15, .hidden = true},
            C{.header = QStringLiteral("공정코드"), .width = 15, .hidden = true},
            C{.header = QStringLiteral("제품코드"), .width = 8, .hidden = true},
            C{.header = QStringLiteral("부적합코드"), .width = 10, .align = ColumnAlign::Center, .hidden = true},
            C{.header = QStringLiteral("부적합명"), .width = 30},
            C{.header = kQty, .width = 15, .kind = ColumnKind::Number, .align = ColumnAlign::Right, .locked = false},
            C{.header = QStringLiteral("비고"), .width = 40, .locked = false},
        }};
    table.applyTo(CS1);
    // A row's quantity is a 32-bit whole number on the record: a typed figure beyond it is refused
    // by name.
    holdToColumn(ss, kQty, double(std::numeric_limits<qint32>::max()), [](const QString &typed) {
        return LabelNumber::columnNotice(QStringLiteral("불량수량"), typed, LabelNumber::int32Column());
    });
}

SqlStatement frm_S_badqty::badQueryStatement() const
{
    frm_S_dayReport *day = frm_S_dayReport::instance();
    return Defects::listStatement(day->lblOp_seq_sub->text(), day->lblWC_code->text(), day->lblProduct_code->text());
}

void frm_S_badqty::lsBadQuery()
{
    glRowCnt = CS1->SetbindRS(badQueryStatement(), kName);
    // What was loaded tells the save which types this screen changed.
    m_loaded.clear();
    for (int r = 1; r <= ss->maxRows(); ++r)
        m_loaded.append({CS1->ValueWithColID(kQty, r), CS1->TextWithColID(QStringLiteral("비고"), r)});
}

void frm_S_badqty::fillCounters()
{
    qint64 sum = 0;
    // Each cell goes through Defects::quantity, and the sum is kept in 64 bits, so adding 32-bit
    // row figures does not wrap.
    for (int r = 1; r <= ss->maxRows(); ++r) sum += Defects::quantity(CS1->ValueWithColID(kQty, r));
    txtBad_Total_cnt->setText(QString::number(sum));

    QString shown = frm_S_dayReport::instance()->lblBad_Cnt->text();
    // An empty count on the running-job screen reads as 0. For example, a count of 10 with rows of
    // 4 and 3 gives a black 3, while rows of 8 and 5 give a red -3.
    if (shown.isEmpty()) shown = QStringLiteral("0");
    const qint64 rest = Defects::quantity(shown) - sum;
    txtBad_cnt->setText(QString::number(rest));
    setForeColor(txtBad_cnt, rest < 0 ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

QVector<Defects::Row> frm_S_badqty::gridRows() const
{
    QVector<Defects::Row> rows;
    for (int r = 1; r <= ss->maxRows(); ++r) {
        Defects::Row row;
        row.opSeqSub = CS1->TextWithColID(QStringLiteral("생산실적순번"), r);
        row.productCode = CS1->TextWithColID(QStringLiteral("제품코드"), r);
        row.processCode = CS1->TextWithColID(QStringLiteral("공정코드"), r);
        row.badCode = CS1->TextWithColID(QStringLiteral("부적합코드"), r);
        row.qtyValue = CS1->ValueWithColID(kQty, r);
        row.qtyText = CS1->TextWithColID(kQty, r);
        row.bigo = CS1->TextWithColID(QStringLiteral("비고"), r);
        row.idx = CS1->TextWithColID(QStringLiteral("idx"), r);
        // value() returns an empty pair for a row that m_loaded lacks, so such a row has empty
        // loaded figures.
        row.loadedQty = m_loaded.value(r - 1).first;
        row.loadedBigo = m_loaded.value(r - 1).second;
        rows << row;
    }
    return rows;
}

bool frm_S_badqty::acceptEntry(int row, const QString &typed)
{
    // The check gets every row and the 0-based index of the row being entered, converted from the
    // grid's 1-based row.
    const QString refused = Defects::entryRefusal(gridRows(), row - 1, typed);
    if (refused.isEmpty()) {
        // m_shown takes the accepted figure, so a later keyboard change is compared from it. A row
        // outside m_shown is accepted but not remembered.
        if (row >= 1 && row <= m_shown.size()) m_shown[row - 1] = typed;
        return true;
    }
    frm_MSG_001::showMessage(refused);
    return false;
}

void frm_S_badqty::keepShown()
{
    m_shown.clear();
    for (int r = 1; r <= ss->maxRows(); ++r) m_shown << CS1->ValueWithColID(kQty, r);
}

// A quantity typed into the cell on a keyboard is held to the same rule as the keypad's: the
// total must still fit, or the cell takes back what it showed.
void frm_S_badqty::ss_Change(int col, int row)
{
    // Only a quantity cell within the rows m_shown covers is checked. Other columns, and rows
    // outside that range, pass untouched.
    if (CS1->GetColID(col) != kQty || row < 1 || row > m_shown.size()) return;
    const QVariant typed = CS1->ValueWithColID(kQty, row);
    QVector<Defects::Row> rows = gridRows();
    // In this copy the changed row gets back its previous figure, so the check sees the grid as it
    // was, with typed as the candidate.
    rows[row - 1].qtyValue = m_shown[row - 1];
    // An emptied cell is accepted without a check, and m_shown then holds the empty value.
    const QString refused = typed.toString().isEmpty() ? QString()
                                                       : Defects::entryRefusal(rows, row - 1, typed.toString());
    if (refused.isEmpty()) {
        m_shown[row - 1] = typed;
        return;
    }
    // The cell gets back its last shown figure before the message, so the refused value does not
    // stay in the grid.
    CS1->ValueWithColID(kQty, row, m_shown[row - 1]);
    frm_MSG_001::showMessage(refused);
}

void frm_S_badqty::cmdSave_Click()
{
    ss->setEditMode(false); // a remark still being typed counts

    const QVector<Defects::Row> rows = gridRows();
    // Figures stored earlier may already be beyond the record: nothing is written then.
    const QString refused = Defects::refusal(rows);
    if (!refused.isEmpty()) {
        frm_MSG_001::showMessage(refused);
        return;
    }
    // The batch is built from the checked rows, the current time and gsMemberCode. Defects::save
    // returns the outcome and fills notice and total.
    const Defects::Batch batch = Defects::saveStatements(rows, Clock::now(), gsMemberCode);
    QString notice;
    qint64 total = 0;
    switch (Defects::save(batch, &notice, &total)) {
    case Defects::Outcome::Failed: return; // reported; the pop-up stays as it was
    case Defects::Outcome::Refused:        // nothing written; the pop-up stays as it was
        frm_MSG_001::showMessage(notice);
        return;
    // On Ended, the pop-up is closed first, and then the running-job screen is told that the job
    // has ended.
    case Defects::Outcome::Ended:
        unloadSelf(this);
        frm_S_dayReport::instance()->jobEndedElsewhere();
        return;
    case Defects::Outcome::Saved: break;
    }
    // What is stored for the record, other terminals' rows included.
    frm_S_dayReport::instance()->lblBad_Cnt->setText(QString::number(total));
    unloadSelf(this);
}

// Close writes nothing and leaves the running-job screen's defect count as it was.
void frm_S_badqty::Command14_Click() { unloadSelf(this); }
