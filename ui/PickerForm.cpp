/*
 * Builds the picker skeleton from a PickerLayout, converting each twips rectangle to a widget
 * geometry, and wires the query, confirm and close keys to handlers that call the subclass's
 * virtual functions. The subclass calls Form_Load after placing its own controls. Form_Load
 * captures the sizer once, binds CS1 to ss, empties the grid, applies columns() and lists when
 * listOnLoad() is true. The confirm key closes the picker only when the subclass's confirm returns
 * true. The close key and a modal cancel both go through closePicker, which Picker<T> turns into
 * an unload of the single instance.
 */
#include "ui/PickerForm.h"

#include "ui/clsSpread.h"
#include "ui/fpSpread.h"

namespace {

QRect placed(const QRect &t) { return twipsRect(t.x(), t.y(), t.width(), t.height()); }

} // namespace

PickerForm::PickerForm(const PickerLayout &layout) : QWidget(nullptr)
{
    setObjectName(layout.name);
    setWindowTitle(layout.name);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepOffTaskBar(this);
    setBackColor(this, layout.back);
    resize(twipsSize(layout.formTwips.width(), layout.formTwips.height()));
    // Where the system would put it, kept on the board: its middle.
    centreInBoard(this);

    const QFont captionFont = formFont(QStringLiteral("굴림"), layout.captionPoints, true);
    const QFont editFont = formFont(QStringLiteral("굴림"), layout.editPoints, true);
    const QFont buttonFont = formFont(QStringLiteral("굴림"), layout.buttonPoints, true);

    // One caption and one edit are made per layout entry, so captions and m_searches keep the
    // layout's order and the same index.
    for (const PickerSearchBox &s : layout.searches) {
        QLabel *c = newLabel(this, s.captionName, s.caption, placed(s.captionTwips), captionFont, Qt::AlignCenter);
        setBackColor(c, layout.captionBack);
        setForeColor(c, layout.captionFore);
        captions << c;
        auto *e = new FlatEdit(this, s.editName, placed(s.editTwips));
        e->setFont(editFont);
        m_searches << e;
    }

    if (layout.hasQuery) {
        cmd_query = new fpBtn(this, QStringLiteral("cmd_query"), layout.queryCaption, placed(layout.queryTwips));
        cmd_query->setFont(buttonFont);
        connect(cmd_query, &QAbstractButton::clicked, this, [this] { cmd_query_Click(0); });
    }

    ss = new fpSpread(this);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setGeometry(placed(layout.gridTwips));

    cmdSave = new fpBtn(this, QStringLiteral("cmdSave"), layout.saveCaption, placed(layout.saveTwips));
    cmdSave->setFont(buttonFont);
    Command14 = new fpBtn(this, QStringLiteral("Command14"), layout.closeCaption, placed(layout.closeTwips));
    Command14->setFont(buttonFont);
    connect(cmdSave, &QAbstractButton::clicked, this, [this] { cmdSave_Click(); });
    connect(Command14, &QAbstractButton::clicked, this, [this] { Command14_Click(); });

    CS1 = new clsSpread(this);
}

PickerForm::~PickerForm() = default;

QString PickerForm::searchText(int i) const
{
    // QList::value gives null for an index out of range, so asking a one-box picker for
    // searchText(1) returns an empty text.
    const FlatEdit *e = m_searches.value(i);
    return e ? e->text() : QString();
}

void PickerForm::Form_Load()
{
    // The sizer is created and captures the layout only on the first call; later calls reuse that
    // first capture.
    if (!m_sizer) {
        m_sizer = new Sizer(this);
        m_sizer->capture();
    }
    CS1->Spr(ss);
    // The grid is emptied before the columns are applied, so a relisting never shows rows left
    // from an earlier list.
    ss->setMaxRows(0);
    lsSSInit();
    if (listOnLoad()) lsQuery();
}

void PickerForm::lsSSInit() { columns().applyTo(CS1); }

// The form's object name goes with the statement as the location of any error; the row count the
// bind returns becomes glRowCnt.
void PickerForm::lsQuery() { glRowCnt = CS1->SetbindRS(listStatement(), objectName()); }

int PickerForm::selectedRow() const
{
    const int row = ss->activeRow();
    // A row outside 1..maxRows counts as no selection: with 5 rows and the active row at 7, the
    // result is 0.
    return row >= 1 && row <= ss->maxRows() ? row : 0;
}

void PickerForm::cmd_query_Click(int Index)
{
    Q_UNUSED(Index);
    lsQuery();
}

void PickerForm::cmdSave_Click()
{
    // Row 0 is passed through as well; the subclass decides whether having no selection closes the
    // picker.
    if (confirm(selectedRow())) closePicker();
}

void PickerForm::Command14_Click() { closePicker(); }
