#pragma once
// Small helpers for driving forms as an operator would.
#include "tests/support/Tap.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace UiTest {

// Deletes forms that unloaded themselves (their deletion waits for the event loop).
inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

inline QWidget *child(QWidget *form, const char *name) { return form->findChild<QWidget *>(QString::fromLatin1(name)); }

// A tap on the named control of the form, in its middle.
inline bool tap(QWidget *form, const char *name, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *w = child(form, name);
    if (!w) return false;
    Tap::tap(w, button);
    return true;
}

// Saves a rendering of the form when UI_SHOTS_DIR is set (for looking at the screens by eye).
inline QImage render(QWidget *form, const QString &fileName)
{
    const QImage img = form->grab().toImage();
    const QString dir = qEnvironmentVariable("UI_SHOTS_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        img.save(QDir(dir).filePath(fileName));
    }
    return img;
}

// Pixels of a colour close to `c` inside `r`: tells whether text was drawn there.
inline int countNear(const QImage &img, const QRect &r, const QColor &c, int tol = 60)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (qAbs(p.red() - c.red()) + qAbs(p.green() - c.green()) + qAbs(p.blue() - c.blue()) < tol) ++n;
        }
    return n;
}

} // namespace UiTest
