/*
 * Builds the single image-viewer window and turns mouse events on its picture label into window
 * dragging and closing. gfIMG_SHOW loads a picture into the shared instance, enlarges the window
 * to 10000 twips square and stretches the label to fill it before showing it. The drag state is
 * lvDrag plus the press point in lvDragX/lvDragY; a left press sets it, each move reads it, and a
 * left release clears it.
 */
#include "ui/frmImgShow.h"

#include <QMouseEvent>

frmImgShow::frmImgShow()
{
    setObjectName(QStringLiteral("frmImgShow"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("이미지보기"));
    setFixedSize(twipsSize(4635, 3090));

    img = new QLabel(this);
    img->setObjectName(QStringLiteral("img"));
    img->setFrameShape(QFrame::Box);
    img->setScaledContents(true);
    img->setGeometry(rect());
    // The label covers the whole window, so filtering its events is what lets clicks on the
    // picture move or close the window.
    img->installEventFilter(this);

    ActiveSizer1 = new Sizer(this);
    ActiveSizer1->capture();
}

bool frmImgShow::eventFilter(QObject *o, QEvent *e)
{
    if (o != img) return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() == Qt::LeftButton) {
            lvDrag = true;
            lvDragX = float(toTwips(qRound(m->position().x())));
            lvDragY = float(toTwips(qRound(m->position().y())));
        }
        // Presses are consumed whatever the button, and so are moves while no drag is active.
        return true;
    }
    case QEvent::MouseMove: {
        if (!lvDrag) return true;
        auto *m = static_cast<QMouseEvent *>(e);
        const double x = toTwips(qRound(m->position().x()));
        const double y = toTwips(qRound(m->position().y()));
        // The window moves by the distance between the press point and the pointer. For example,
        // if the press was at 300 twips and the pointer is now at 500, the window's left edge
        // moves 200 twips to the right. The label moves with the window, so afterwards the pointer
        // is back over the press point.
        const double left = toTwips(this->x()) - (lvDragX - x);
        const double top = toTwips(this->y()) - (lvDragY - y);
        move(twipsPoint(left, top));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) lvDrag = false;
        return true;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) unloadSelf(this);
        return true;
    default: return QWidget::eventFilter(o, e);
    }
}

void gfIMG_SHOW(const QPixmap &picture)
{
    frmImgShow *f = frmImgShow::instance();
    f->img->setPixmap(picture);
    f->setFixedSize(twipsSize(10000, 10000));
    // The label is resized again here because the constructor's setGeometry(rect()) only matched
    // the smaller starting size.
    f->img->setGeometry(0, 0, f->width(), f->height());
    placeInBoard(f, twipsPoint(1000, 1000));
    f->show();
    f->raise();
}
