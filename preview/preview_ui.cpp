// The shared dialogs, keypads and viewers of ui/, opened as their callers open them.
#include "preview/Preview.h"

#include "foundation/AppEnv.h"
#include "foundation/SignIn.h"
#include "ui/clsSpread.h"
#include "ui/frm_MSG_001.h"
#include "ui/frm_MSG_002.h"
#include "ui/frm_S_Login.h"
#include "ui/frmImgShow.h"
#include "ui/frmKey2.h"
#include "ui/frmKey2_English.h"
#include "ui/frmKey2_EnglishandNum.h"
#include "ui/FrmLogIn.h"
#include "ui/FrmSplash.h"
#include "ui/Modal.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

PREVIEW_SCREEN(frm_MSG_001, "알림 창: 안내 문구 하나와 확인 (작업시작을 진행중인 지시에 누를 때 등)")
{
    Preview::board();
    frm_MSG_001::showMessage(QStringLiteral("이미 진행중인 작업입니다."));
    return nullptr;
}

PREVIEW_SCREEN(frm_MSG_002, "종료 확인: \"정말로 종료하시겠습니까?\" 예/아니오 (각 화면의 종료)")
{
    Preview::board();
    frm_MSG_002::confirmExit(); // the tool does not end the program on "예"
    return nullptr;
}

PREVIEW_SCREEN(frmKey2, "숫자 키패드: 숫자, 지우기, 확인과 닫기 (작업현황의 양품 수량, 작업 인원)")
{
    Preview::runningJob();
    Modal::show(frmKey2::instance());
    return nullptr;
}

PREVIEW_SCREEN(frmImgShow, "이미지 보기: 제품 사진을 크게, 끌어서 옮기고 두 번 눌러 닫기 (자주검사의 제품 사진)")
{
    // The self-inspection screen shows the program folder's "no photo" picture for a picture
    // that is not on this terminal's share, as the demo's are.
    QPixmap picture(QDir(AppEnv::appPath()).filePath(QStringLiteral("img/no_photo.gif")));
    if (picture.isNull()) {
        picture = QPixmap(400, 300);
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("no photo"));
    }
    gfIMG_SHOW(picture);
    return frmImgShow::instance();
}

PREVIEW_SCREEN(FrmSplash, "시작 화면: 연결하는 동안의 스플래시 (프로그램 시작), 5초간")
{
    FrmSplash *splash = FrmSplash::instance();
    splash->show();
    QTimer::singleShot(5000, splash, &QWidget::hide);
    return splash;
}

// ---- sign-in, site choice, letter keyboards and the grid's print ----

PREVIEW_SCREEN(FrmLogIn, "로그인: 사원번호와 비밀번호, 세 번 틀리면 종료, 확인되면 작업지시 화면 (시작 경로에는 없음)")
{
    SignIn::setBoardOpener([] { Preview::board(); });
    FrmLogIn *f = FrmLogIn::instance();
    f->show();
    return f;
}

PREVIEW_SCREEN(frm_S_Login, "사업장 선택: 본사 또는 공장 데이터베이스, 그다음 작업지시 화면 (시작 경로에는 없음)")
{
    SignIn::setBoardOpener([] { Preview::board(); });
    frm_S_Login *f = frm_S_Login::instance();
    f->show();
    return f;
}

PREVIEW_SCREEN(frmKey2_EnglishandNum, "영문 숫자 키보드: 숫자, A-Z, -, 점 하나 (로그인의 사원번호와 비밀번호)")
{
    Modal::show(frmKey2_EnglishandNum::instance());
    return nullptr;
}

PREVIEW_SCREEN(frmKey2_English, "영문 키보드: A-Z, -, 점 하나 (여는 화면 없음)")
{
    Modal::show(frmKey2_English::instance());
    return nullptr;
}

PREVIEW_SCREEN(Excel_Print,
               "그리드 인쇄 미리보기: 작업지시 목록을 엑셀 파일로 쓰고 같은 페이지 설정으로 미리보기 (여는 화면 없음)")
{
    // A grid of the demo's work orders, as a list screen would lay it out.
    auto *host = new QWidget;
    host->setAttribute(Qt::WA_DeleteOnClose);
    host->setWindowTitle(QStringLiteral("작업지시 목록"));
    auto *grid = new fpSpread(host);
    auto *cs = new clsSpread(host);
    cs->Spr(grid);
    cs->SetInit(0, 4);
    cs->SetColType(1, QStringLiteral("지시일자"), QStringLiteral("지시일자"), 12);
    cs->SetColType(2, QStringLiteral("지시번호"), QStringLiteral("지시번호"), 14);
    cs->SetColType(3, QStringLiteral("품번"), QStringLiteral("품번"), 16);
    cs->SetColType(4, QStringLiteral("지시수량"), QStringLiteral("지시수량"), 10, QString(), SpreadType::Number, 60, 0);
    cs->SetbindRS(
        SqlStatement(QStringLiteral(
            "select jisi_date, prod_no, product_code, order_qty from B_JAKUPJISI_MASTER order by jisi_date, prod_no")),
        host->windowTitle());
    cs->Excel_Print(host);
    host->close();
    return nullptr;
}
