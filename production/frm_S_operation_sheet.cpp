/*
 * Runs a small dialog that asks whether to issue a process ticket, with issue and close buttons.
 * Issuing reads the running-job screen's captions, maps them with today's date into ticket cells,
 * and hands them to a spreadsheet backend with the template under the application path. The
 * hourglass shows while this runs. A failure is logged and reported once; on success the form
 * stays open.
 */
#include "production/frm_S_operation_sheet.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/ModFN.h"
#include "foundation/MousePointer.h"
#include "production/frm_S_dayReport.h"
#include "ui/Palette.h"
#include "ui/ScreenChrome.h"

#include <QPushButton>

namespace {

const QString kFormName = QStringLiteral("frm_S_operation_sheet");

} // namespace

frm_S_operation_sheet::frm_S_operation_sheet()
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("공정이동표 발행"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(twipsSize(7620, 5700));
    setBackColor(this, Palette::DialogBlue);

    // The prompt is fixed text; only the two buttons below act.
    lbl_juya = newLabel(this, QStringLiteral("lbl_juya"), QStringLiteral("공정이동표 발행을 하시 겠습니까? "),
                        twipsRect(240, 480, 7140, 720), formFont(QStringLiteral("HY헤드라인M"), 20.25),
                        Qt::AlignCenter);
    auto *make = new QPushButton(QStringLiteral("발행"), this);
    make->setObjectName(QStringLiteral("cmdmakestatement"));
    make->setGeometry(twipsRect(840, 1680, 5940, 1800));
    make->setFont(formFont(QStringLiteral("굴림"), 39.75, true));
    cmdmakestatement = make;
    auto *close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("cmdUnload"));
    close->setGeometry(twipsRect(4800, 3840, 1980, 1080));
    close->setFont(formFont(QStringLiteral("굴림"), 18, true));
    cmdUnload = close;
    connect(cmdmakestatement, &QAbstractButton::clicked, this, [this] { cmdmakestatement_Click(); });
    connect(cmdUnload, &QAbstractButton::clicked, this, [this] { cmdUnload_Click(); });
    Form_Load();
}

void frm_S_operation_sheet::Form_Load()
{
    centreInBoard(this); // the board's area is the terminal's screen
}

ProcessTicket::Source frm_S_operation_sheet::runningJobSource()
{
    ProcessTicket::Source src;
    // Without the running-job screen every field of the source stays empty.
    if (!frm_S_dayReport::exists()) return src;
    const frm_S_dayReport *day = frm_S_dayReport::instance();
    src.wcName = day->lblWC_name->text();
    src.carCode = day->lblCar_code->text();
    src.okCnt = day->lblOk_Cnt->text();
    src.employeeName = day->lblEmployee_name->text();
    src.lotNo = day->lblLotno->text();
    src.productCode = day->lblProduct_code->text();
    return src;
}

void frm_S_operation_sheet::cmdmakestatement_Click()
{
    const QList<ProcessTicket::Cell> cells = ProcessTicket::cellMap(runningJobSource(), Clock::now().date());
    MousePointer::setHourglass();
    const std::unique_ptr<ProcessTicket::Backend> backend = ProcessTicket::makeBackend();
    QString error;
    // A null backend makes ok false without attempting the issue, and leaves error empty.
    const bool ok = backend
                    && ProcessTicket::issue(*backend, ProcessTicket::templatePath(AppEnv::appPath()), cells, &error);
    // The cursor is restored before any message, so the notice does not appear under the
    // hourglass.
    MousePointer::setDefault();
    // Success shows nothing and leaves the form open.
    if (ok) return;
    // Logged without a box of the handler's own; the operator is told once, here.
    gfERR_LOG(ErrObject{1, error.isEmpty() ? QStringLiteral("no spreadsheet backend") : error}, QString(), kFormName);
    ScreenChrome::notice(QStringLiteral("공정이동표를 발행할 수 없습니다.\r\n") + error);
}

void frm_S_operation_sheet::cmdUnload_Click() { unloadSelf(this); }
