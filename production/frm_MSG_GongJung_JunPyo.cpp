/*
 * Print-confirmation dialog for process tickets. The count label starts at 1, and a tap opens the
 * numeric keypad. The keypad's entry must pass refusalOf before copiesOf's number replaces the
 * count. Confirm reads the label back into JunPyo_Count and sets AA to GO. Cancel, including a
 * modal cancel through cancelModal, sets AA to Cancel. Both close the single instance.
 */
#include "production/frm_MSG_GongJung_JunPyo.h"

#include "production/frm_S_dayReport.h"
#include "production/LabelNumber.h"
#include "ui/frmKey2.h"
#include "ui/Palette.h"
#include "ui/ScreenChrome.h"

#include <limits>

frm_MSG_GongJung_JunPyo::frm_MSG_GongJung_JunPyo()
{
    setObjectName(QStringLiteral("frm_MSG_GongJung_JunPyo"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    keepOffTaskBar(this);
    resize(twipsSize(5955, 3570));
    setBackColor(this, Palette::DialogBlue);

    Lb_msg = newLabel(this, QStringLiteral("Lb_msg"), QStringLiteral("공정이동표를 출력하시겠습니까?"),
                      twipsRect(360, 300, 5235, 615), formFont(QStringLiteral("굴림"), 18, true), Qt::AlignCenter);
    // The navy backing is 60 twips larger on each side than the caption drawn over it, which
    // leaves a navy margin around the caption.
    auto *backing = newLabel(this, QStringLiteral("Label2"), QString(), twipsRect(600, 1080, 2280, 700));
    setBackColor(backing, Palette::CaptionNavy);
    lblCntCaption = newLabel(this, QStringLiteral("Label1"), QStringLiteral("출력 수량"),
                             twipsRect(660, 1140, 2160, 580), formFont(QStringLiteral("맑은 고딕"), 18, true),
                             Qt::AlignCenter);
    setForeColor(lblCntCaption, QColor(255, 255, 0));
    setBackColor(lblCntCaption, Palette::CaptionNavy);
    // The yellow box and the count label share one rectangle. The box is created first, so the
    // later sibling label is stacked above it.
    auto *box = newLabel(this, QStringLiteral("Shape1"), QString(), twipsRect(3000, 1080, 2340, 700));
    setBackColor(box, QColor(255, 255, 192));
    lblCnt = new TouchLabel(this, QStringLiteral("lblCnt"), QStringLiteral("1"), twipsRect(3000, 1080, 2340, 700),
                            formFont(QStringLiteral("맑은 고딕"), 18, true), Qt::AlignCenter);
    Command14 = new fpBtn(this, QStringLiteral("Command14"), QStringLiteral("확인"), twipsRect(600, 2100, 2100, 1000));
    Command1 = new fpBtn(this, QStringLiteral("Command1"), QStringLiteral("취소"), twipsRect(3240, 2100, 2100, 1000));
    for (fpBtn *b : {Command14, Command1}) b->setFont(formFont(QStringLiteral("굴림"), 24, true));
    connect(lblCnt, &TouchLabel::clicked, this, [this] { lblCnt_Click(); });
    connect(Command14, &QAbstractButton::clicked, this, [this] { Command14_Click(); });
    connect(Command1, &QAbstractButton::clicked, this, [this] { Command1_Click(); });
    Form_Load();
}

void frm_MSG_GongJung_JunPyo::Form_Load()
{
    // Placed from the running-job screen it belongs to (the board when that is not loaded).
    const QSize base = frm_S_dayReport::exists() ? QSize(int(toTwips(frm_S_dayReport::instance()->width())),
                                                         int(toTwips(frm_S_dayReport::instance()->height())))
                                                 : mainBoardSizeTwips();
    // The dialog is placed at half the base's width and height. For example, a 15000 by 11000 twip
    // base gives the point (7500, 5500). The count goes back to 1 on every load.
    placeInBoard(this, twipsPoint(base.width() * 0.5, base.height() * 0.5));
    lblCnt->setText(QStringLiteral("1"));
}

qint32 frm_MSG_GongJung_JunPyo::copiesOf(const QString &keypadText)
{
    const QString t = keypadText.trimmed();
    // A blank or whitespace-only entry is refused as 0.
    if (t.isEmpty()) return 0;
    // Any non-digit, including a leading sign that toLongLong would accept, refuses the entry
    // before conversion.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    // JunPyo_Count is 32 bits: a longer count is refused, never cut down.
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // An entry too long for 64 bits fails toLongLong. "2147483648" parses but is over the 32-bit
    // maximum. "0" is below 1. Each of these returns 0.
    return ok && n >= 1 && n <= std::numeric_limits<qint32>::max() ? qint32(n) : 0;
}

QString frm_MSG_GongJung_JunPyo::refusalOf(const QString &keypadText)
{
    if (copiesOf(keypadText) != 0) return QString();
    const QString t = keypadText.trimmed();
    // zero stays true for an empty entry and for all-zero ones such as "000". Those get the
    // dialog's own notice. Anything else that failed copiesOf, such as letters, signs or a figure
    // over the maximum, gets the range notice naming the typed value.
    bool zero = true;
    for (const QChar c : t)
        if (c != QLatin1Char('0')) zero = false;
    if (zero) return QStringLiteral("출력수량을 확인하세요."); // no count, or 0
    return LabelNumber::rangeNotice(QStringLiteral("출력 수량"), t, 1, std::numeric_limits<qint32>::max());
}

void frm_MSG_GongJung_JunPyo::lblCnt_Click()
{
    const QString typed = frmKey2::ask();
    const QString refused = refusalOf(typed);
    if (!refused.isEmpty()) {
        ScreenChrome::notice(refused);
        return;
    }
    // The count is rewritten from the parsed number, so " 007" is shown as 7.
    lblCnt->setText(QString::number(copiesOf(typed)));
}

void frm_MSG_GongJung_JunPyo::Command14_Click()
{
    AA = QStringLiteral("GO");
    // The label holds either 1 from load or a figure that passed copiesOf, so toInt reads it back
    // within the 32-bit range.
    JunPyo_Count = lblCnt->text().toInt();
    unloadSelf(this);
}

void frm_MSG_GongJung_JunPyo::Command1_Click()
{
    AA = QStringLiteral("Cancel");
    unloadSelf(this);
}
