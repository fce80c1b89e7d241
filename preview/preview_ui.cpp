// The shared dialogs, keypads and viewers of ui/, opened as their callers open them.
#include "preview/Preview.h"

#include "foundation/AppEnv.h"
#include "ui/FrmSplash.h"
#include "ui/Modal.h"
#include "ui/frmImgShow.h"
#include "ui/frmKey2.h"
#include "ui/frm_MSG_001.h"
#include "ui/frm_MSG_002.h"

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
    QPixmap picture(QDir(gfAPP_PATH()).filePath(QStringLiteral("img/no_photo.gif")));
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
