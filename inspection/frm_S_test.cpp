/*
 * Builds and runs the moulding-condition sheet: a grid of tappable value boxes, each a
 * MoldValueLabel that shrinks or splits its text to fit. Form_Load copies the job's key, product
 * and date from the running-job screen when it is open, and lsQuery then fills every box through
 * valueLabel, which maps a column name to its box. A tap opens the inspection keypad, and
 * valueEntry vets the typed value against that box's column before showing it. btnSave_Click
 * gathers every box's text under the same column names and hands it to MoldTest::save. The
 * m_keyUnread flag, set in Form_Load, stops both loading and saving.
 */
#include "inspection/frm_S_test.h"

#include "inspection/frmKey2_jaju.h"
#include "inspection/MoldTest.h"
#include "production/frm_S_dayReport.h"
#include "ui/frm_MSG_001.h"
#include "ui/Modal.h"
#include "ui/Palette.h"

#include <QPainter>

namespace {

const QString kCaption = QStringLiteral("성형검사 등록");
const QColor kRowHead(Palette::CaptionNavy);
const QColor kColHead(Palette::GridLine);
const QColor kShiftHead(0, 192, 0);
const QColor kYellow(255, 255, 0);

// Builds a heading cell with centred bold yellow text on the given back colour; it is returned so
// a caller can turn on word wrap or hide it.
QLabel *head(QWidget *parent, const QString &text, const QRect &g, const QColor &back)
{
    QLabel *l = newLabel(parent, QString(), text, g, formFont(QStringLiteral("맑은 고딕"), 18, true), Qt::AlignCenter);
    setBackColor(l, back);
    setForeColor(l, kYellow);
    return l;
}

// Builds a value cell named "<name>_<index>", such as "lbl_sacul_3": white, boxed, and drawn by
// MoldValueLabel so long text still fits.
TouchLabel *valueCell(QWidget *parent, const QString &name, int index, const QRect &g, double points)
{
    auto *l = new MoldValueLabel(parent, QStringLiteral("%1_%2").arg(name).arg(index), QString(), g,
                                 formFont(QStringLiteral("맑은 고딕"), points, true));
    setBackColor(l, QColor(255, 255, 255));
    l->setFrameShape(QFrame::Box);
    return l;
}

// Five-wide rows: heading column and five value columns.
constexpr int kHeadX = 1200, kHeadW = 3480, kColX = 4800, kColW = 2400;
// Three-reading blocks: two value columns beside the shift heading.
constexpr int kBlockW = 4800;

} // namespace

// Tries the text on one line, from the font's own pixel size down to the least size, and then
// split in two over the same range. It returns the first layout whose every line fits the box's
// width and whose stacked lines fit its height. If none fits, it falls back to two lines at the
// least size, which may still overflow.
MoldValueLabel::Fitted MoldValueLabel::fit(const QFont &font, const QString &text, const QSize &box)
{
    // QFontInfo gives the pixel size the font actually resolves to, even when the font was set in
    // points.
    const int start = QFontInfo(font).pixelSize();
    // The floor never exceeds the starting size, so a font already below it is tried only at its
    // own size.
    const int least = qMin(kLeastTextPx, start);
    QFont g = font;
    // fits writes each tried size into g, so when it succeeds g already holds the font to return.
    const auto fits = [&](const QStringList &lines, int px) {
        g.setPixelSize(px);
        const QFontMetrics fm(g);
        if (fm.height() * lines.size() > box.height()) return false;
        for (const QString &l : lines)
            if (fm.horizontalAdvance(l) > box.width()) return false;
        return true;
    };
    // The split rounds up, so "12345" gives half 3, with "123" on the first line and "45" on the
    // second.
    const int half = int((text.size() + 1) / 2);
    const QStringList one{text}, two{text.left(half), text.mid(half)};
    for (const QStringList *lines : {&one, &two}) {
        // A single character cannot be split, so only the one-line pass runs for it. If that pass
        // fails, the fallback still returns two lines, the second one empty.
        if (lines->size() > 1 && text.size() < 2) break;
        for (int px = start; px >= least; --px)
            if (fits(*lines, px)) return {*lines, g};
    }
    g.setPixelSize(least);
    return {two, g};
}

// Measuring and drawing both use this box, 3 pixels in from each side, so the layout fit()
// approved is exactly what gets painted.
QRect MoldValueLabel::textBox() const { return contentsRect().adjusted(3, 0, -3, 0); }

MoldValueLabel::Fitted MoldValueLabel::fitted() const { return fit(font(), text(), textBox().size()); }

void MoldValueLabel::paintEvent(QPaintEvent *e)
{
    // QFrame::paintEvent draws only the frame and skips the label's own text painting, so the text
    // is drawn once, in its fitted form.
    QFrame::paintEvent(e);
    if (text().isEmpty()) return;
    const Fitted f = fitted();
    QPainter p(this);
    p.setFont(f.font);
    p.setPen(palette().color(foregroundRole()));
    // Joining with a newline lets drawText stack a two-line layout, placed by the label's
    // alignment.
    p.drawText(textBox(), int(alignment()), f.lines.join(QLatin1Char('\n')));
}

frm_S_test::frm_S_test() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frm_S_test"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepOffTaskBar(this);
    setBackColor(this, Palette::FormGrey);
    // All sizes and positions on this form go through twipsSize and twipsRect in one shared unit,
    // which the layout arithmetic below relies on.
    resize(twipsSize(18465, 15000));

    QLabel *title = newLabel(this, QStringLiteral("lblCaption"), kCaption, twipsRect(120, 120, 6000, 780),
                             formFont(QStringLiteral("맑은 고딕"), 21.75, true), Qt::AlignLeft | Qt::AlignVCenter);
    setForeColor(title, kRowHead);
    lblDate = newLabel(this, QStringLiteral("lblDate"), QString(), twipsRect(14400, 120, 3900, 780),
                       formFont(QStringLiteral("맑은 고딕"), 20.25, true), Qt::AlignRight | Qt::AlignVCenter);
    head(this, QStringLiteral("품번"), twipsRect(kHeadX, 1020, 1800, 600), kRowHead);
    lblPumbun = newLabel(this, QStringLiteral("lblPumbun"), QString(), twipsRect(3060, 1020, 4800, 600),
                         formFont(QStringLiteral("맑은 고딕"), 18, true), Qt::AlignLeft | Qt::AlignVCenter);
    head(this, QStringLiteral("품명"), twipsRect(8040, 1020, 1800, 600), kRowHead);
    lblProduct_name = newLabel(this, QStringLiteral("lblProduct_name"), QString(), twipsRect(9900, 1020, 7300, 600),
                               formFont(QStringLiteral("맑은 고딕"), 18, true), Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel *l : {lblPumbun, lblProduct_name}) setBackColor(l, QColor(255, 255, 255));
    // The work order's key and the product code sit in hidden labels, so lsQuery and btnSave_Click
    // read them the same way as the visible fields.
    lblOp_Seq_Sub = newLabel(this, QStringLiteral("lblOp_Seq_Sub"), QString(), twipsRect(0, 0, 100, 100));
    lblProduct_code = newLabel(this, QStringLiteral("lblProduct_code"), QString(), twipsRect(0, 0, 100, 100));
    lblOp_Seq_Sub->hide();
    lblProduct_code->hide();

    // The band runs from 1800 to 12480, covering the four five-wide rows, the times and both shift
    // blocks; the night block ends at 10650 + 1800 = 12450.
    QLabel *band = newLabel(this, QStringLiteral("lblBand"), QStringLiteral("성\n형\n조\n건"),
                            twipsRect(120, 1800, 960, 10680), formFont(QStringLiteral("맑은 고딕"), 24, true),
                            Qt::AlignCenter);
    setBackColor(band, kShiftHead);
    setForeColor(band, kYellow);

    struct FiveRow {
        const char *name;
        QString heading;
        QStringList columns;
        QVector<TouchLabel *> *labels;
    };
    const FiveRow five[] = {
        {"lbl_cylinder",
         QStringLiteral(" 실린더 온도 (℃)"),
         {QStringLiteral("HN"), QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3"),
          QStringLiteral("쿠션량")},
         &lbl_cylinder},
        {"lbl_sacul",
         QStringLiteral(" 사 출  압 력 (kgf/cm², %)"),
         {QStringLiteral("1차"), QStringLiteral("2차"), QStringLiteral("3차"), QStringLiteral("보압1차"),
          QStringLiteral("보압2차")},
         &lbl_sacul},
        {"lbl_speed",
         QStringLiteral(" 속       도 (mm/s, %)"),
         {QStringLiteral("1차"), QStringLiteral("2차"), QStringLiteral("3차"), QStringLiteral("4차"),
          QStringLiteral("-")},
         &lbl_speed},
        {"lbl_mm",
         QStringLiteral(" 계 량  거 리 (mm)"),
         {QStringLiteral("1차"), QStringLiteral("2차"), QStringLiteral("3차"), QStringLiteral("4차"),
          QStringLiteral("석백")},
         &lbl_mm},
    };
    // Each five-wide row is 1140 tall, a 450 column heading over a 690 value cell, and rows step
    // by 1200. They start at 1800, 3000, 4200 and 5400, which puts the times at 6600. Value column
    // i starts at 4800 + i * 2400, so the fifth column ends at 16800.
    int y = 1800;
    for (const FiveRow &r : five) {
        head(this, r.heading, twipsRect(kHeadX, y, kHeadW, 1140), kRowHead)->setWordWrap(true);
        for (int i = 0; i < 5; ++i) {
            head(this, r.columns.at(i), twipsRect(kColX + i * kColW, y, kColW, 450), kColHead);
            *r.labels << valueCell(this, QString::fromLatin1(r.name), i,
                                   twipsRect(kColX + i * kColW, y + 450, kColW, 690), 20.25);
        }
        y += 1200;
    }

    // Times: day and night rows, three columns.
    head(this, QStringLiteral("시 간"), twipsRect(kHeadX, y, 2280, 1650), kRowHead);
    const QStringList timeHeads{QStringLiteral("사 출"), QStringLiteral("냉 각"), QStringLiteral("행 정")};
    // Each times array holds two boxes: index 0 is the day row and index 1 the night row, matching
    // how valueLabel reads "_ju" against any other ending.
    QVector<TouchLabel *> *times[] = {&lbltime_s, &lbltime_n, &lbltime_h};
    const char *timeNames[] = {"lbltime_s", "lbltime_n", "lbltime_h"};
    head(this, QStringLiteral("주"), twipsRect(3480, y + 450, 1320, 600), kShiftHead);
    head(this, QStringLiteral("야"), twipsRect(3480, y + 1050, 1320, 600), kShiftHead);
    for (int c = 0; c < 3; ++c) {
        head(this, timeHeads.at(c), twipsRect(kColX + c * kColW, y, kColW, 450), kColHead);
        for (int s = 0; s < 2; ++s)
            *times[c] << valueCell(this, QString::fromLatin1(timeNames[c]), s,
                                   twipsRect(kColX + c * kColW, y + 450 + s * 600, kColW, 600), 18);
    }
    // The times take a 450 heading plus two 600 rows, 1650 in all, so the shot headings start at
    // 8400 with a 150 gap.
    y += 1800;

    // Shots, operating time and cavities: three readings per shift.
    head(this, QStringLiteral("생산 SHOT수"), twipsRect(kColX, y, kBlockW, 450), kColHead);
    head(this, QStringLiteral(" 가 동 시 간"), twipsRect(kColX + kBlockW, y, kBlockW, 450), kColHead);
    // The cavity heading sits at x 14400 and stays hidden, as the cavity cells do.
    head(this, QStringLiteral("생산 C/V 수"), twipsRect(kColX + 2 * kBlockW, y, kColW, 450), kColHead)->hide();
    struct Block {
        QString shift;
        QVector<TouchLabel *> *shot, *gadong, *cv;
        const char *shotName, *gadongName, *cvName;
    };
    const Block blocks[] = {
        {QStringLiteral("주"), &lbl_shot_ju, &lbl_gadong_ju, &lbl_cv_ju, "lbl_shot_ju", "lbl_gadong_ju", "lbl_cv_ju"},
        {QStringLiteral("야"), &lbl_shot_ya, &lbl_gadong_ya, &lbl_cv_ya, "lbl_shot_ya", "lbl_gadong_ya", "lbl_cv_ya"},
    };
    // Shift blocks start below the 450 heading, day at 8850 and night at 10650, each with three
    // 600 rows.
    int by = y + 450;
    for (const Block &b : blocks) {
        head(this, b.shift, twipsRect(kHeadX, by, kHeadW, 1770), kShiftHead);
        for (int i = 0; i < 3; ++i) {
            const int ry = by + i * 600;
            *b.shot << valueCell(this, QString::fromLatin1(b.shotName), i, twipsRect(kColX, ry, kBlockW, 600), 20.25);
            *b.gadong << valueCell(this, QString::fromLatin1(b.gadongName), i,
                                   twipsRect(kColX + kBlockW, ry, kBlockW, 600), 20.25);
            *b.cv << valueCell(this, QString::fromLatin1(b.cvName), i, twipsRect(kColX + 2 * kBlockW, ry, kColW, 600),
                               20.25);
        }
        by += 1800;
    }
    // The cavity labels are laid out hidden, all but the third night one, which lies over the
    // third night shot label.
    for (TouchLabel *l : lbl_cv_ju) l->hide();
    for (TouchLabel *l : lbl_cv_ya) l->hide();
    lbl_cv_ya[2]->setGeometry(lbl_shot_ya[2]->geometry());
    lbl_cv_ya[2]->show();
    // Raising the box keeps the cavity box above the shot box that shares its geometry, so its
    // text shows and it takes the taps.
    lbl_cv_ya[2]->raise();

    const QFont buttonFont = formFont(QStringLiteral("맑은 고딕"), 20, true);
    btnCancel = new fpBtn(this, QStringLiteral("btnCancel"), QStringLiteral("취      소"),
                          twipsRect(14700, 12300, 3480, 1200));
    btnSave = new fpBtn(this, QStringLiteral("btnSave"), QStringLiteral("등     록"),
                        twipsRect(14700, 13620, 3480, 1200));
    for (fpBtn *b : {btnCancel, btnSave}) b->setFont(buttonFont);

    // wire connects each box's click to the handler with the box's own index, captured by value at
    // connect time, as a control array reports its Index.
    const auto wire = [this](QVector<TouchLabel *> &labels, void (frm_S_test::*handler)(int)) {
        for (int i = 0; i < labels.size(); ++i)
            connect(labels[i], &TouchLabel::clicked, this, [this, handler, i] { (this->*handler)(i); });
    };
    wire(lbl_cylinder, &frm_S_test::lbl_cylinder_Click);
    wire(lbl_sacul, &frm_S_test::lbl_sacul_Click);
    wire(lbl_speed, &frm_S_test::lbl_speed_Click);
    wire(lbl_mm, &frm_S_test::lbl_mm_Click);
    wire(lbltime_s, &frm_S_test::lbltime_s_Click);
    wire(lbltime_n, &frm_S_test::lbltime_n_Click);
    wire(lbltime_h, &frm_S_test::lbltime_h_Click);
    wire(lbl_shot_ju, &frm_S_test::lbl_shot_ju_Click);
    wire(lbl_shot_ya, &frm_S_test::lbl_shot_ya_Click);
    wire(lbl_gadong_ju, &frm_S_test::lbl_gadong_ju_Click);
    wire(lbl_gadong_ya, &frm_S_test::lbl_gadong_ya_Click);
    wire(lbl_cv_ju, &frm_S_test::lbl_cv_ju_Click);
    wire(lbl_cv_ya, &frm_S_test::lbl_cv_ya_Click);
    connect(btnSave, &QAbstractButton::clicked, this, [this] { btnSave_Click(); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { btnCancel_Click(); });

    // Form_Load runs only after every value box exists, because lsQuery writes into them.
    m_sizer = new Sizer(this);
    m_sizer->capture();
    Form_Load();
}

frm_S_test::~frm_S_test() = default;

// Maps a column name to its box. "time_s_ju" gives lbltime_s[0] and "time_h_ya" gives
// lbltime_h[1]. Any other name is split into a base and a one-digit number counted from 1, so
// "shot_ju3" gives lbl_shot_ju[2]. An unknown base or an out-of-range index gives nullptr.
TouchLabel *frm_S_test::valueLabel(const QString &column) const
{
    const auto at = [](const QVector<TouchLabel *> &v, int i) { return i >= 0 && i < v.size() ? v[i] : nullptr; };
    // Only the last character counts as the number. A non-digit reads as 0, which becomes index -1
    // and so nullptr through at().
    const int n = column.right(1).toInt();
    if (column.startsWith(QLatin1String("time_"))) {
        const int i = column.endsWith(QLatin1String("_ju")) ? 0 : 1;
        if (column.startsWith(QLatin1String("time_s"))) return at(lbltime_s, i);
        if (column.startsWith(QLatin1String("time_n"))) return at(lbltime_n, i);
        if (column.startsWith(QLatin1String("time_h"))) return at(lbltime_h, i);
        return nullptr;
    }
    // Dropping the last character leaves the base: "cylinder1" gives "cylinder" and "gadong_ya2"
    // gives "gadong_ya".
    const QString base = column.left(column.size() - 1);
    // The table holds member pointers rather than label pointers, so this single static table
    // serves any instance through this->*.
    static const QHash<QString, QVector<TouchLabel *> frm_S_test::*> arrays{
        {QStringLiteral("cylinder"), &frm_S_test::lbl_cylinder},
        {QStringLiteral("sacul"), &frm_S_test::lbl_sacul},
        {QStringLiteral("speed"), &frm_S_test::lbl_speed},
        {QStringLiteral("mm"), &frm_S_test::lbl_mm},
        {QStringLiteral("shot_ju"), &frm_S_test::lbl_shot_ju},
        {QStringLiteral("shot_ya"), &frm_S_test::lbl_shot_ya},
        {QStringLiteral("gadong_ju"), &frm_S_test::lbl_gadong_ju},
        {QStringLiteral("gadong_ya"), &frm_S_test::lbl_gadong_ya},
        {QStringLiteral("cv_ju"), &frm_S_test::lbl_cv_ju},
        {QStringLiteral("cv_ya"), &frm_S_test::lbl_cv_ya}};
    const auto it = arrays.constFind(base);
    return it == arrays.constEnd() ? nullptr : at(this->*(it.value()), n - 1);
}

void frm_S_test::Form_Load()
{
    fitInBoard(this, QPoint(0, 0)); // taller than the board: the sizer scales it in
    // The job is the one on the running-job screen; without one the key is empty, a key like any
    // other.
    m_keyUnread = false;
    // Without the running-job screen, the key, product code, date and part number stay empty.
    if (frm_S_dayReport::exists()) {
        frm_S_dayReport *day = frm_S_dayReport::instance();
        QString key;
        // A key that could not be read is no key at all: the empty one belongs to "no job".
        m_keyUnread = !MoldTest::orderKey(day->lblseq->text(), day->lblOp_seq_sub->text(), &key, kCaption);
        lblOp_Seq_Sub->setText(key);
        lblProduct_code->setText(day->lblProduct_code->text());
        lblDate->setText(day->lblDate->text());
        lblPumbun->setText(day->lblPumbun->text());
    }
    lsQuery();
}

void frm_S_test::lsQuery()
{
    MoldTest::Values values;
    // When the key could not be read, nothing is loaded, and every box is set from the untouched
    // Values rather than keeping its old text.
    if (!m_keyUnread) MoldTest::load(lblOp_Seq_Sub->text(), &values, kCaption);
    // Columns that have no box are skipped.
    for (const QString &c : MoldTest::columns())
        if (TouchLabel *l = valueLabel(c)) l->setText(values.value(c));
}

void frm_S_test::valueEntry(QLabel *label)
{
    if (!label) return;
    const QString typed = frmKey2_jaju::ask();
    // Closing the keypad empties the value: a first save stores none, an update keeps the stored one.
    if (!typed.isEmpty()) {
        QString column;
        // The box's column is found by scanning all columns. If none matches, the column stays
        // empty, and entryNotice judges the value under that empty name.
        for (const QString &c : MoldTest::columns())
            if (valueLabel(c) == label) column = c;
        // What the column cannot hold is refused here, by name; the value shown stays.
        const QString refused = MoldTest::entryNotice(column, typed);
        if (!refused.isEmpty()) {
            frm_MSG_001::showMessage(refused);
            return;
        }
    }
    // This line is also reached with empty text, which clears the box.
    label->setText(typed);
}

// An out-of-range Index gives nullptr through QVector::value, and valueEntry ignores that.
void frm_S_test::lbl_cylinder_Click(int Index) { valueEntry(lbl_cylinder.value(Index)); }
void frm_S_test::lbl_sacul_Click(int Index) { valueEntry(lbl_sacul.value(Index)); }
void frm_S_test::lbl_speed_Click(int Index) { valueEntry(lbl_speed.value(Index)); }
void frm_S_test::lbl_mm_Click(int Index) { valueEntry(lbl_mm.value(Index)); }
void frm_S_test::lbltime_s_Click(int Index) { valueEntry(lbltime_s.value(Index)); }
void frm_S_test::lbltime_n_Click(int Index) { valueEntry(lbltime_n.value(Index)); }
void frm_S_test::lbltime_h_Click(int Index) { valueEntry(lbltime_h.value(Index)); }
void frm_S_test::lbl_shot_ju_Click(int Index) { valueEntry(lbl_shot_ju.value(Index)); }
void frm_S_test::lbl_shot_ya_Click(int Index) { valueEntry(lbl_shot_ya.value(Index)); }
void frm_S_test::lbl_gadong_ju_Click(int Index) { valueEntry(lbl_gadong_ju.value(Index)); }
void frm_S_test::lbl_gadong_ya_Click(int Index) { valueEntry(lbl_gadong_ya.value(Index)); }
void frm_S_test::lbl_cv_ju_Click(int Index) { valueEntry(lbl_cv_ju.value(Index)); }
void frm_S_test::lbl_cv_ya_Click(int Index) { valueEntry(lbl_cv_ya.value(Index)); }

void frm_S_test::btnSave_Click()
{
    // The check runs before anything is gathered, so a job whose key could not be read is never
    // saved under the empty key.
    if (m_keyUnread) {
        frm_MSG_001::showMessage(MoldTest::keyUnreadNotice());
        return;
    }
    MoldTest::SaveInput in;
    in.key = lblOp_Seq_Sub->text();
    in.productCode = lblProduct_code->text();
    in.date = lblDate->text();
    // Every box's text goes in under its column, empty text included.
    for (const QString &c : MoldTest::columns())
        if (TouchLabel *l = valueLabel(c)) in.values.insert(c, l->text());
    const MoldTest::SaveResult r = MoldTest::save(in, kCaption);
    // Only an insert or an update counts as success and closes the form. Any other outcome leaves
    // the form open with the typed values still in place.
    if (r.outcome == MoldTest::SaveOutcome::Inserted || r.outcome == MoldTest::SaveOutcome::Updated) {
        frm_MSG_001::showMessage(QStringLiteral("저장이 완료되었습니다."));
        unloadSelf(this);
        return;
    }
    const QString why = MoldTest::notice(r, in.values);
    // An empty notice shows no message, and the form stays open.
    if (!why.isEmpty()) frm_MSG_001::showMessage(why);
}

// Closing here discards the typed values without saving.
void frm_S_test::btnCancel_Click() { unloadSelf(this); }
