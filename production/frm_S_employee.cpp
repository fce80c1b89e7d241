#include "production/frm_S_employee.h"

#include "foundation/ModDB.h"
#include "production/PickerLists.h"
#include "production/RunningJob.h"
#include "production/frm_S_dayReport.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/frm_MSG_001.h"

namespace {

const QString kName = QStringLiteral("frm_S_employee");

} // namespace

frm_S_employee::frm_S_employee() : QWidget(nullptr)
{
    setObjectName(kName);
    setWindowTitle(kName);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    setBackColor(this, QColor(224, 224, 224));
    resize(twipsSize(8805, 11460));

    const QFont captionFont = formFont(QStringLiteral("굴림"), 18, true);
    const QFont editFont = formFont(QStringLiteral("굴림"), 20, true);
    const QFont buttonFont = formFont(QStringLiteral("굴림"), 20, true);

    QLabel *c1 = newLabel(this, QStringLiteral("lblCaptionName"), QStringLiteral("작 업 자"),
                          twipsRect(120, 180, 1800, 600), captionFont, Qt::AlignCenter);
    setBackColor(c1, QColor(0, 0, 128));
    setForeColor(c1, QColor(255, 255, 0));
    txtemployee_name = new FlatEdit(this, QStringLiteral("txtemployee_name"), twipsRect(2010, 180, 4080, 600));
    txtemployee_name->setFont(editFont);

    QLabel *c2 = newLabel(this, QStringLiteral("lblCaptionNo"), QStringLiteral("사     번"),
                          twipsRect(120, 900, 1800, 600), captionFont, Qt::AlignCenter);
    setBackColor(c2, QColor(0, 0, 128));
    setForeColor(c2, QColor(255, 255, 0));
    txtemployee_no = new FlatEdit(this, QStringLiteral("txtemployee_no"), twipsRect(2010, 900, 4080, 600));
    txtemployee_no->setFont(editFont);

    cmd_query = new fpBtn(this, QStringLiteral("cmd_query"), QStringLiteral("조회"),
                          twipsRect(6240, 180, 2445, 1320));
    cmd_query->setFont(buttonFont);

    ss = new fpSpread(this);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setGeometry(twipsRect(120, 1680, 8565, 8160));

    cmdSave = new fpBtn(this, QStringLiteral("cmdSave"), QStringLiteral("등록"),
                        twipsRect(3720, 9990, 2400, 1320));
    cmdSave->setFont(buttonFont);
    Command14 = new fpBtn(this, QStringLiteral("Command14"), QStringLiteral("닫기"),
                          twipsRect(6285, 9990, 2400, 1320));
    Command14->setFont(buttonFont);

    CS1 = new clsSpread(this);
    m_sizer = new Sizer(this);
    m_sizer->capture();

    connect(cmd_query, &QAbstractButton::clicked, this, [this] { cmd_query_Click(0); });
    connect(cmdSave, &QAbstractButton::clicked, this, [this] { cmdSave_Click(); });
    connect(Command14, &QAbstractButton::clicked, this, [this] { Command14_Click(); });

    Form_Load();
}

frm_S_employee::~frm_S_employee() = default;

void frm_S_employee::Form_Load()
{
    CS1->Spr(ss);
    ss->setMaxRows(0);
    lsEmpSSInit();
    lsEmpQuery();
}

void frm_S_employee::lsEmpSSInit()
{
    const QString none;
    CS1->SetInit(0, 3, 45, 0, 18, true, true, false, QStringLiteral("1"), true);
    CS1->SetColType(1, QStringLiteral("idx"), QStringLiteral("idx"), 0, none, 1, 60, 2, true, 0, 2, true, true, false);
    CS1->SetColType(2, QStringLiteral("사번"), QStringLiteral("사번"), 25, none, 1, 60, 2, true, 0, 2, false, true, false);
    CS1->SetColType(3, QStringLiteral("작업자명"), QStringLiteral("작업자명"), 25, none, 1, 60, 2, true, 0, 2, false, true, false);
}

SqlStatement frm_S_employee::empQueryStatement() const
{
    return PickerLists::employees(txtemployee_name->text(), txtemployee_no->text());
}

void frm_S_employee::lsEmpQuery()
{
    glRowCnt = CS1->SetbindRS(empQueryStatement(), kName);
}

void frm_S_employee::cmd_query_Click(int Index)
{
    Q_UNUSED(Index);
    lsEmpQuery();
}

void frm_S_employee::cmdSave_Click()
{
    // Without rows nobody is chosen: the press is ignored and the record keeps its worker.
    const int row = ss->activeRow();
    if (row < 1 || row > ss->maxRows()) return;
    const QString name = CS1->TextWithColID(QStringLiteral("작업자명"), row);
    const QString no = CS1->TextWithColID(QStringLiteral("사번"), row);

    frm_S_dayReport *day = frm_S_dayReport::instance();
    const QString key = day->lblOp_seq_sub->text();
    switch (RunningJob::saveWhileRunning(key, {RunningJob::workerSQL(key, no)}, windowTitle())) {
    case RunningJob::Save::Saved: break;
    case RunningJob::Save::Ended: // nothing written: the screen goes back to the board
        unloadSelf(this);
        day->jobEndedElsewhere();
        return;
    case RunningJob::Save::Failed: frm_MSG_001::showMessage(QStringLiteral("저장 실패")); break;
    }

    day->lblEmployee_name->setText(name);
    day->lblemployee_no->setText(no);
    unloadSelf(this);
}

void frm_S_employee::Command14_Click()
{
    unloadSelf(this);
}
