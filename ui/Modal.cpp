/*
 * Every modal showing goes through show(), which first adds the form to a history and then takes
 * one of three paths. If a test script is queued, it runs the next one. Otherwise, if auto mode is
 * on, it cancels the form at once. Otherwise it spins a nested event loop until the form is hidden
 * or destroyed. The script queue, the auto flag and the history are function-local statics, shared
 * by show() and the test-seam setters below. A queued script takes priority over auto mode, and
 * neither path returns with the form still visible.
 */
#include "ui/Modal.h"

#include "ui/FormRuntime.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QQueue>
#include <QWidget>

namespace {

// A function-local static is built on first use, so the queue exists even when show() runs during
// another file's static initialisation.
QQueue<Modal::Script> &scripts()
{
    static QQueue<Modal::Script> q;
    return q;
}

bool &autoClose()
{
    static bool on = false;
    return on;
}

QStringList &shownForms()
{
    static QStringList h;
    return h;
}

// Ends the nested loop when the form is hidden (its unload) or destroyed.
class LoopEnder : public QObject {
public:
    LoopEnder(QWidget *form, QEventLoop *loop) : m_loop(loop)
    {
        form->installEventFilter(this);
        // The loop is the context of this connection, so it is dropped when the loop ends and a
        // form destroyed later never reaches a dead loop.
        connect(form, &QObject::destroyed, loop, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A Hide event can arrive while the widget stays visible, for example a spontaneous one
        // when it is minimised; only a real hide ends the loop.
        if (e->type() == QEvent::Hide && !static_cast<QWidget *>(o)->isVisible()) m_loop->quit();
        return QObject::eventFilter(o, e);
    }

private:
    QEventLoop *m_loop;
};

// A Cancelable form runs its own close-key handler, so its result and unload behave as if the key
// were pressed.
void cancel(QWidget *form)
{
    if (auto *c = dynamic_cast<Modal::Cancelable *>(form))
        c->cancelModal();
    else
        form->close();
}

// For example, a form named "frm_MSG_001" whose modalText is "Saved" is recorded as "frm_MSG_001:
// Saved"; an unnamed form is recorded under its class name.
void record(QWidget *form)
{
    QString entry = form->objectName();
    if (entry.isEmpty()) entry = QString::fromLatin1(form->metaObject()->className());
    if (auto *c = dynamic_cast<Modal::Cancelable *>(form)) {
        const QString text = c->modalText();
        if (!text.isEmpty()) entry += QStringLiteral(": ") + text;
    }
    shownForms() << entry;
}

} // namespace

namespace Modal {

void show(QWidget *form)
{
    if (!form) return;
    record(form);
    // A script or a cancel may delete the form; the QPointer then reads null, so the checks below
    // never touch a freed widget.
    QPointer<QWidget> guard(form);
    form->setWindowModality(Qt::ApplicationModal);

    if (!scripts().isEmpty()) {
        Script script = scripts().dequeue();
        form->show();
        if (script) script(form);
        // Cancel runs first so the form's own close logic runs; the hide then covers a cancel that
        // left the form visible.
        if (guard && guard->isVisible()) cancel(guard);
        if (guard && guard->isVisible()) guard->hide();
        return;
    }
    if (autoClose()) {
        form->show();
        if (guard && guard->isVisible()) cancel(guard);
        if (guard && guard->isVisible()) guard->hide();
        return;
    }

    QEventLoop loop;
    LoopEnder ender(form, &loop);
    bringToFront(form);
    // If the form is already hidden or gone, its hide has passed and nothing would quit the loop,
    // so exec is skipped.
    if (guard && guard->isVisible()) loop.exec(QEventLoop::DialogExec);
}

void setNextScript(Script script) { scripts().enqueue(std::move(script)); }

void setAutoClose(bool on) { autoClose() = on; }

int pendingScripts() { return int(scripts().size()); }

void clearScripts() { scripts().clear(); }

QStringList history() { return shownForms(); }

void clearHistory() { shownForms().clear(); }

} // namespace Modal
