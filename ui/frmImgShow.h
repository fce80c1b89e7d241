#pragma once
// Image viewer: a picture shown enlarged; drag it with the left button to move the window,
// double-click it to close.
#include "ui/FormRuntime.h"

#include <QPixmap>

class frmImgShow : public QWidget, public SingleForm<frmImgShow> {
    Q_OBJECT
public:
    frmImgShow();

    QLabel *img = nullptr;
    Sizer *ActiveSizer1 = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool lvDrag = false;
    float lvDragX = 0; // twips, relative to the picture
    float lvDragY = 0;
};

// Shows `picture` in the viewer (modeless) at 1000, 1000 twips, 10000 x 10000 twips large.
void gfIMG_SHOW(const QPixmap &picture);
