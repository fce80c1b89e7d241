/*
 * Base of the grid entry pop-ups. The constructor builds the window from a GridEntryLayout given
 * in twips, and ss_Click turns a tap on a data row of the number column into a keypad entry.
 * Subclasses supply save and close and may refuse an entry in acceptEntry.
 */
#include "ui/GridEntryForm.h"

#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/frmKey2.h"
#include "ui/Palette.h"

namespace {

// For example, twips QRect(1500, 300, 3000, 600) becomes pixels 100,20, sized 200 x 40.
QRect pixels(const QRect &twips) { return twipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

} // namespace

GridEntryForm::GridEntryForm(const QString &name, const GridEntryLayout &layout, const QString &numberColumn)
    : QWidget(nullptr), m_numberColumn(numberColumn)
{
    setObjectName(name);
    setWindowTitle(name);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepOffTaskBar(this);
    setBackColor(this, Palette::DialogBlue);
    resize(twipsSize(layout.form.width(), layout.form.height()));
    // Centred after the resize, so the window is placed at its final size.
    centreInBoard(this);

    ss = new fpSpread(this);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setGeometry(pixels(layout.grid));

    const QFont buttonFont = formFont(QStringLiteral("굴림"), 24, true);
    cmdSave = new fpBtn(this, QStringLiteral("cmdSave"), layout.saveCaption, pixels(layout.save));
    cmdSave->setFont(buttonFont);
    Command14 = new fpBtn(this, QStringLiteral("Command14"), QStringLiteral("닫기"), pixels(layout.close));
    Command14->setFont(buttonFont);

    CS1 = new clsSpread(this);

    connect(ss, &fpSpread::Click, this, [this](int col, int row) { ss_Click(col, row); });
    connect(cmdSave, &QAbstractButton::clicked, this, [this] { cmdSave_Click(); });
    connect(Command14, &QAbstractButton::clicked, this, [this] { Command14_Click(); });
}

GridEntryForm::~GridEntryForm() = default;

void GridEntryForm::captureLayout()
{
    // The sizer is made on the first call; later calls only take the layout again.
    if (!m_sizer) m_sizer = new Sizer(this);
    m_sizer->capture();
}

void GridEntryForm::ss_Click(int Col, int Row)
{
    // Rows below 1 or past maxRows, and taps in any other column, are ignored.
    if (Row < 1 || Row > ss->maxRows() || CS1->GetColID(Col) != m_numberColumn) return;
    const QString typed = frmKey2::ask();
    // An empty keypad result leaves the cell as it was; a typed value is written only when
    // acceptEntry agrees.
    if (!typed.isEmpty() && acceptEntry(Row, typed)) CS1->ValueWithColID(m_numberColumn, Row, typed);
}
