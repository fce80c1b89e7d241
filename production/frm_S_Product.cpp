#include "production/frm_S_Product.h"

#include "foundation/ModDB.h"
#include "production/PickerLists.h"
#include "production/frm_S_dayReport.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"

namespace {

const QString kName = QStringLiteral("frm_S_Product");

// Column ids shared by the picker's grid and the running-job grid, in grid order.
const QStringList &productColumns()
{
    static const QStringList ids{QStringLiteral("제품코드"), QStringLiteral("구분"), QStringLiteral("품번"),
                                 QStringLiteral("규격"), QStringLiteral("단위")};
    return ids;
}

} // namespace

frm_S_Product::frm_S_Product() : QWidget(nullptr)
{
    setObjectName(kName);
    setWindowTitle(kName);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    setBackColor(this, QColor(224, 224, 224));
    resize(twipsSize(13935, 11460));

    const QFont captionFont = formFont(QStringLiteral("굴림"), 18, true);
    const QFont editFont = formFont(QStringLiteral("굴림"), 20, true);
    const QFont buttonFont = formFont(QStringLiteral("굴림"), 20, true);

    QLabel *c1 = newLabel(this, QStringLiteral("lblCaptionPumbun"), QStringLiteral("품번"),
                          twipsRect(120, 360, 1800, 720), captionFont, Qt::AlignCenter);
    setBackColor(c1, QColor(0, 0, 128));
    setForeColor(c1, QColor(255, 255, 0));
    txtPumbun = new FlatEdit(this, QStringLiteral("txtPumbun"), twipsRect(2010, 360, 8535, 720));
    txtPumbun->setFont(editFont);

    cmd_query = new fpBtn(this, QStringLiteral("cmd_query"), QStringLiteral("조회"),
                          twipsRect(11370, 180, 2445, 1320));
    cmd_query->setFont(buttonFont);

    ss = new fpSpread(this);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setGeometry(twipsRect(120, 1680, 13695, 8160));

    cmdSave = new fpBtn(this, QStringLiteral("cmdSave"), QStringLiteral("등록"),
                        twipsRect(8850, 9990, 2400, 1320));
    cmdSave->setFont(buttonFont);
    Command14 = new fpBtn(this, QStringLiteral("Command14"), QStringLiteral("닫기"),
                          twipsRect(11415, 9990, 2400, 1320));
    Command14->setFont(buttonFont);

    CS1 = new clsSpread(this);
    m_sizer = new Sizer(this);
    m_sizer->capture();

    connect(cmd_query, &QAbstractButton::clicked, this, [this] { cmd_query_Click(0); });
    connect(cmdSave, &QAbstractButton::clicked, this, [this] { cmdSave_Click(); });
    connect(Command14, &QAbstractButton::clicked, this, [this] { Command14_Click(); });

    Form_Load();
}

frm_S_Product::~frm_S_Product() = default;

void frm_S_Product::Form_Load()
{
    CS1->Spr(ss);
    ss->setMaxRows(0);
    lsProductSSInit();
    lsProductQuery();
}

void frm_S_Product::lsProductSSInit()
{
    const QString none;
    CS1->SetInit(0, 5, 45, 0, 18, true, true, false, QStringLiteral("1"), true);
    CS1->SetColType(1, QStringLiteral("제품코드"), QStringLiteral("제품코드"), 6, none, 1, 60, 2, true, 0, 2, true, true, false);
    CS1->SetColType(2, QStringLiteral("구분"), QStringLiteral("구분"), 8, none, 1, 60, 2, true, 0, 2, true, true, false);
    CS1->SetColType(3, QStringLiteral("품번"), QStringLiteral("품번"), 50, none, 1, 60, 2, true, 0, 2, false, true, false);
    CS1->SetColType(4, QStringLiteral("규격"), QStringLiteral("규격"), 40, none, 1, 60, 2, true, 0, 2, false, true, false);
    CS1->SetColType(5, QStringLiteral("단위"), QStringLiteral("단위"), 8, none, 1, 60, 2, true, 2, 2, false, true, false);
}

SqlStatement frm_S_Product::productQueryStatement() const
{
    return PickerLists::semiFinishedProducts(txtPumbun->text());
}

void frm_S_Product::lsProductQuery()
{
    glRowCnt = CS1->SetbindRS(productQueryStatement(), kName);
}

void frm_S_Product::cmd_query_Click(int Index)
{
    Q_UNUSED(Index);
    lsProductQuery();
}

void frm_S_Product::cmdSave_Click()
{
    // An empty list chooses nothing: the new row gets empty texts.
    const int row = ss->activeRow();
    const bool chosen = row >= 1 && row <= ss->maxRows();
    frm_S_dayReport *day = frm_S_dayReport::instance();
    const int target = day->ss->maxRows(); // the row "공정품 추가" has just appended
    if (target >= 1) {
        for (const QString &id : productColumns())
            day->CS1->TextWithColID(id, target, chosen ? CS1->TextWithColID(id, row) : QString());
    }
    unloadSelf(this);
}

void frm_S_Product::Command14_Click()
{
    unloadSelf(this);
}
