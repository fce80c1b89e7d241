/*
 * Adapts a print preview dialog to the touch screen. It adds a close action after an expanding
 * spacer, which pushes that action to the right end of the toolbar. It enlarges the toolbar's
 * icons and controls and names the close key. Finally it sizes the dialog to nine tenths of the
 * board area and centres it there.
 */
#include "ui/PrintPreview.h"

#include "ui/FormRuntime.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QToolBar>
#include <QToolButton>

namespace PrintPreview {

void prepare(QPrintPreviewDialog *dialog)
{
    // A dialog without a toolbar is only sized and centred.
    if (auto *bar = dialog->findChild<QToolBar *>()) {
        auto *spacer = new QWidget(bar);
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        bar->addWidget(spacer);
        QAction *close = bar->addAction(QStringLiteral("닫기"));
        QObject::connect(close, &QAction::triggered, dialog, &QWidget::close);
        // Icons are 16 px smaller than the 48 px minimum, so a 32 px icon sits inside each 48 px
        // button.
        bar->setIconSize(QSize(kToolPx - 16, kToolPx - 16));
        bar->setFont(formFont(QStringLiteral("굴림"), 14, true));
        for (QWidget *w : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w == spacer) continue;
            w->setMinimumHeight(kToolPx);
            // Only tool buttons get the minimum width; other direct children keep their own width.
            if (qobject_cast<QToolButton *>(w)) w->setMinimumWidth(kToolPx);
        }
        if (QWidget *key = bar->widgetForAction(close)) key->setObjectName(QString::fromLatin1(kCloseName));
    }
    // The board's area, a margin left round it, and its centre: never centred on a larger desktop.
    const QRect area = boardArea();
    // For example, a 1920×1080 board area gives a 1728×972 dialog.
    dialog->resize(area.width() * 9 / 10, area.height() * 9 / 10);
    centreInBoard(dialog);
}

} // namespace PrintPreview
