// The image viewer: placement, dragging with the left button only, double-click to close.
#include "ui/FormRuntime.h"
#include "ui/frmImgShow.h"
#include "UiTest.h"

#include <QMouseEvent>
#include <QtTest>

using namespace UiTest;

namespace {
// Makes a solid-colour pixmap, 40 by 30 unless sized otherwise.
QPixmap picture(const QColor &c, int w = 40, int h = 30)
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

// Builds a mouse event with both local and global positions and delivers it at once without a real
// pointer. Here button is the button that changed and buttons are those held down.
void send(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint pos)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

class tst_imgshow : public QObject {
    Q_OBJECT
private slots:
    // The viewer is unloaded and deleted so the next test gets a new one at its starting place.
    void cleanup()
    {
        frmImgShow::unload();
        flushDeletes();
    }

    void showsEnlarged()
    {
        gfIMG_SHOW(picture(Qt::red));
        frmImgShow *f = frmImgShow::instance();
        QVERIFY(f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("이미지보기"));
        // The viewer sits at 1000,1000 twips and is 10000 twips square. The picture fills the
        // window, so the centre pixel has the picture's colour.
        QCOMPARE(f->pos(), twipsPoint(1000, 1000));
        QCOMPARE(f->size(), twipsSize(10000, 10000));
        QCOMPARE(f->img->geometry(), f->rect());
        const QImage shot = f->grab().toImage();
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::red));
    }

    void drag_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("left button moves the viewer") << int(Qt::LeftButton) << QPoint(30, -20);
        QTest::newRow("right button does nothing") << int(Qt::RightButton) << QPoint(0, 0);
        QTest::newRow("middle button does nothing") << int(Qt::MiddleButton) << QPoint(0, 0);
    }
    void drag()
    {
        QFETCH(int, button);
        QFETCH(QPoint, moved);
        gfIMG_SHOW(picture(Qt::blue));
        frmImgShow *f = frmImgShow::instance();
        const QPoint start = f->pos();
        const auto b = Qt::MouseButton(button);
        // The press is at 100,100 inside the picture.
        send(f->img, QEvent::MouseButtonPress, b, b, QPoint(100, 100));
        // The pointer goes 30 right and 20 up in two steps; the window follows it, so the pointer
        // stays over the same point of the picture.
        send(f->img, QEvent::MouseMove, Qt::NoButton, b, QPoint(115, 90));
        // After the first move the window has moved by (15,-10) for the left button. The second
        // move subtracts that shift, so the pointer ends 30 right and 20 up of the press:
        // 100+30-15=115 and 100-20+10=90. For the other buttons the shift is 0 and the window
        // stays where it was.
        const QPoint mid = f->pos() - start;
        send(f->img, QEvent::MouseMove, Qt::NoButton, b, QPoint(100 + 30 - mid.x(), 100 - 20 - mid.y()));
        send(f->img, QEvent::MouseButtonRelease, b, Qt::NoButton, QPoint(100 + 30 - mid.x(), 100 - 20 - mid.y()));
        QCOMPARE(f->pos() - start, moved);
        // After the release, moving the pointer moves nothing.
        const QPoint after = f->pos();
        // The release ended the drag, so a move with no button held changes nothing.
        send(f->img, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(10, 10));
        QCOMPARE(f->pos(), after);
    }

    void doubleClickCloses()
    {
        gfIMG_SHOW(picture(Qt::green));
        frmImgShow *f = frmImgShow::instance();
        // A double click hides the viewer and unloads its single instance.
        QTest::mouseDClick(f->img, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QVERIFY(!f->isVisible());
        QVERIFY(!frmImgShow::exists());
    }

    void anotherPictureReplacesAndReturns()
    {
        gfIMG_SHOW(picture(Qt::red));
        frmImgShow *f = frmImgShow::instance();
        // First the viewer is dragged away from its start.
        send(f->img, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(10, 10));
        send(f->img, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(60, 60));
        send(f->img, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(60, 60));
        QVERIFY(f->pos() != twipsPoint(1000, 1000));
        // A second picture reuses the same instance, moves it back to the start and swaps in the
        // new pixmap.
        gfIMG_SHOW(picture(Qt::yellow, 20, 20));
        QCOMPARE(frmImgShow::instance(), f);
        QCOMPARE(f->pos(), twipsPoint(1000, 1000));
        QCOMPARE(f->img->pixmap().size(), QSize(20, 20));
    }
};

QTEST_MAIN(tst_imgshow)
#include "tst_imgshow.moc"
