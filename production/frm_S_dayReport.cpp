#include "production/frm_S_dayReport.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {
frm_S_dayReport *g_instance = nullptr;
}

void frm_S_dayReport::Label::setText(const QString &text)
{
    if (text == QLabel::text()) return;
    QLabel::setText(text);
    if (onChange) onChange();
}

void frm_S_dayReport::Label::mousePressEvent(QMouseEvent *e)
{
    QLabel::mousePressEvent(e);
    if (onClick) onClick();
}

frm_S_dayReport *frm_S_dayReport::instance()
{
    if (!g_instance) {
        g_instance = new frm_S_dayReport();
        g_instance->Form_Load();
    }
    return g_instance;
}

bool frm_S_dayReport::exists() { return g_instance != nullptr; }

void frm_S_dayReport::unload()
{
    if (!g_instance) return;
    frm_S_dayReport *f = g_instance;
    g_instance = nullptr;
    f->hide();
    f->deleteLater();
}

frm_S_dayReport::frm_S_dayReport(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("작업지시목록"));
    lblJakupdate = new Label(this);
    lblEmployee_name = new Label(this);
    lblJakupsu = new Label(this);
    lblStDate = new Label(this);
    lblStTime = new Label(this);
    lblMin = new Label(this);
    lblProgress = new Label(this);
    lbl_jakupjisi_num = new Label(this);
    lblJisi_Cnt = new Label(this);
    lblJakup_Cnt = new Label(this);
    lblPumbun = new Label(this);
    lblStandard = new Label(this);
    lblOk_Cnt = new Label(this);
    lblBad_Cnt = new Label(this);
    lblWC_name = new Label(this);
    lblDate = new Label(this);
    lblTime = new Label(this);
    lblseq = new Label(this);
    lblOp_seq_sub = new Label(this);
    lblProcess_code = new Label(this);
    lblProduct_Gubun = new Label(this);
    lblProduct_code = new Label(this);
    lblWC_code = new Label(this);
    lblEquipment_code = new Label(this);
    lblColor = new Label(this);
    lblUnit_Code = new Label(this);
    lblemployee_no = new Label(this);
    lblProduct_type_code = new Label(this);
    lblLotno = new Label(this);
    lblCar_code = new Label(this);
    lblNo = new Label(this);
    lblOrder_No = new Label(this);
    lblWan_Yn = new Label(this);
    btnJakupJisi = new QPushButton(this);
    btnExit = new QPushButton(this);
    btnRowadd = new QPushButton(this);
    btnCancel = new QPushButton(this);
    btnEnd = new QPushButton(this);
    Timer1 = new QTimer(this);
}

frm_S_dayReport::~frm_S_dayReport() = default;

void frm_S_dayReport::lsQuery() {}
void frm_S_dayReport::lsTuip_Sum() {}
void frm_S_dayReport::lsSSInit() {}
void frm_S_dayReport::lsBottomQuery() {}
void frm_S_dayReport::Form_Load() {}
void frm_S_dayReport::Timer1_Timer() {}
void frm_S_dayReport::lblOk_Cnt_Click() {}
void frm_S_dayReport::lblOk_Cnt_Change() {}
void frm_S_dayReport::lblBad_Cnt_Click() {}
void frm_S_dayReport::lblJakupsu_Click() {}
void frm_S_dayReport::lblEmployee_name_Click() {}
void frm_S_dayReport::ss_Click(int, int) {}
void frm_S_dayReport::btnRowadd_Click() {}
void frm_S_dayReport::btnCancel_Click() {}
void frm_S_dayReport::btnJakupJisi_Click() {}
void frm_S_dayReport::btnExit_Click() {}
void frm_S_dayReport::btnEnd_Click() {}
bool frm_S_dayReport::lsTuip_Check() { return false; }
