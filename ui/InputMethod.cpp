#include "ui/InputMethod.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

void gfIME_ENGLISH(QWidget *textBox)
{
    if (!textBox) return;
    // Latin letters and digits first; the operator may still switch back.
    textBox->setInputMethodHints(textBox->inputMethodHints() | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    if (textBox->hasFocus() && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::inputMethod()->update(Qt::ImHints);
}
