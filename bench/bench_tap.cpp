// Taps of the main road on the demo plant, each timed from the tap (its release, where the handler
// runs) to the first paint of the screen it leads to: 작업시작 to the running-job screen,
// 생산작업현황 to the same, the 양품 keypad opened and its confirm to the label, the defect entry
// opened and 저장, the worker picker opened and 등록, 작업종료 to the refreshed board. Every round
// starts from a fresh copy of the demo plant and runs the same road; each figure is the median of
// the rounds after the first. The first round is the process's first road: each of its taps opens
// its screen for the first time in the process (what it maps and loads, later rounds reuse) and is
// printed apart as tap-first-<tap>-ms. tap-max-ms is the largest figure printed, first taps included.
//
// Offscreen nothing reaches a screen. When DISPLAY names an X server, the case also runs the road in
// a second process of its own on it (its first road is that process's first too), where a tap ends
// once the answer's window was exposed, painted, and the X server has drawn that frame; those lines
// are named tap-window-…, with tap-window-max-ms over them.
#include "Bench.h"
#include "BenchQuery.h"
#include "PlantData.h"

#include "foundation/MsgBox.h"
#include "production/frm_S_badqty.h"
#include "production/frm_S_dayReport.h"
#include "production/frm_S_employee.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "tests/support/Tap.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/frmKey2.h"
#include "ui/Modal.h"

#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWindow>
#include <vector>

#if defined(BENCH_HAVE_XCB)
#include <cstdlib>
#include <QtGui/qguiapplication_platform.h>
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif
#endif

namespace {

constexpr int kRounds = 6; // the first one is the process's first road, timed apart
constexpr int kPaintWaitMs = 5000;
constexpr double kMissed = std::numeric_limits<double>::infinity();

bool onWindow() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Returns once the X server has handled every request sent so far, the frames put included: it
// answers one client's requests in order.
void syncWithServer()
{
#if defined(BENCH_HAVE_XCB) && QT_CONFIG(xcb)
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t *c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
#endif
}

// Notes the first paint of a window the armed test accepts, after the tap's release. Under a real
// window the answer must also have been exposed: a screen raised over another is painted while
// still covered, and first seen when the window manager has raised it.
class PaintWatch : public QObject {
public:
    using Target = std::function<bool(QWidget *window)>;
    PaintWatch() : m_window(onWindow())
    {
        m_clock.start();
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    // `paint` false: the window's exposure alone (a screen raised with nothing new to paint).
    void arm(Target target, bool paint = true)
    {
        m_target = std::move(target);
        m_needPaint = paint;
        m_painted = m_exposed = m_released = false;
        m_armed = m_clock.nsecsElapsed();
    }
    // Lets events run until that paint is done (the window's paint pass and its flush, begun in one
    // event, end before control comes back here); the ms from the release to then.
    double waitMs()
    {
        if (!done()) {
            QEventLoop loop;
            m_loop = &loop;
            QTimer::singleShot(kPaintWaitMs, &loop, &QEventLoop::quit);
            loop.exec();
            m_loop = nullptr;
        }
        if (done() && m_window) syncWithServer();
        const qint64 end = m_clock.nsecsElapsed();
        const bool seen = done();
        m_target = nullptr;
        return seen ? double(end - m_armed) / 1e6 : kMissed;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!m_target || done()) return false;
        if (e->type() == QEvent::MouseButtonRelease && !m_released) {
            m_released = true;
            m_armed = m_clock.nsecsElapsed();
        } else if (e->type() == QEvent::Paint && o->isWidgetType()) {
            if (m_target(static_cast<QWidget *>(o)->window())) m_painted = true;
        } else if (e->type() == QEvent::Expose && o->isWindowType() && static_cast<QWindow *>(o)->isExposed()) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->windowHandle() == o && m_target(w)) m_exposed = true;
        }
        if (done() && m_loop) m_loop->quit();
        return false;
    }

private:
    bool done() const { return (m_painted || !m_needPaint) && (m_exposed || !m_window); }

    const bool m_window;
    QElapsedTimer m_clock;
    Target m_target;
    QEventLoop *m_loop = nullptr;
    qint64 m_armed = 0;
    bool m_needPaint = true, m_painted = false, m_exposed = false, m_released = false;
};

template <class T> PaintWatch::Target windowOf()
{
    return [](QWidget *w) { return qobject_cast<T *>(w) != nullptr; };
}

// Runs `step` and lets the window of type T it shows come up on the screen before the next tap, as
// an operator finds it: offscreen at once, under a window once the window manager has shown it.
template <class T> void settle(PaintWatch &watch, const std::function<void()> &step)
{
    if (onWindow()) watch.arm(windowOf<T>(), false);
    step();
    if (onWindow())
        watch.waitMs();
    else
        QApplication::processEvents();
}

// Ms of each tap, by name, in road order.
struct Road {
    std::vector<QString> order;
    std::map<QString, std::vector<double>> times;
    void add(const QString &name, double ms)
    {
        if (!times.count(name)) order.push_back(name);
        times[name].push_back(ms);
    }
};

int boardRow(frm_S_jakupjisi_list_Total *b, const QString &seq)
{
    const int c = b->ss->colFromId(QStringLiteral("작업번호"));
    for (int r = 1; r <= b->ss->maxRows(); ++r)
        if (b->ss->text(c, r) == seq) return r;
    return 0;
}

void pressDigits(frmKey2 *k, const QString &digits)
{
    fpBtn *keys[10] = {k->cmd0, k->cmd1, k->cmd2, k->cmd3, k->cmd4, k->cmd5, k->cmd6, k->cmd7, k->cmd8, k->cmd9};
    for (QChar c : digits) Tap::tap(keys[c.digitValue()]);
}

// A tap on `control` that opens a modal form: the time to the form's first paint ("open"), then
// `fill` works in it and the time from the tap on the button `confirm` names to the running-job
// screen's next paint ("confirm").
template <class Form>
bool modalRoad(PaintWatch &watch, Road &road, QWidget *control, const QString &openName, const QString &confirmName,
               std::function<void(Form *)> fill, std::function<QWidget *(Form *)> confirm)
{
    bool reached = false;
    Modal::setNextScript([&](QWidget *w) {
        auto *form = qobject_cast<Form *>(w);
        if (!form) return;
        road.add(openName, watch.waitMs());
        fill(form);
        watch.arm(windowOf<frm_S_dayReport>());
        Tap::tap(confirm(form));
        reached = true;
    });
    watch.arm(windowOf<Form>());
    Tap::tap(control);
    if (!reached) return false;
    road.add(confirmName, watch.waitMs());
    return true;
}

bool oneRound(Road &road)
{
    if (!PlantData::connectDemo()) return false;
    const QString seq = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001001");
    PaintWatch watch;
    frm_S_jakupjisi_list_Total *board = frm_S_jakupjisi_list_Total::instance();
    settle<frm_S_jakupjisi_list_Total>(watch, [board] {
        board->move(0, 0);
        board->show();
        board->btnFind_Click();
    });
    int row = boardRow(board, seq);
    if (row == 0) return false;

    Tap::tapCell(board->ss, 1, row);
    watch.arm(windowOf<frm_S_dayReport>());
    Tap::tap(board->btnStart);
    road.add(QStringLiteral("tap-start-ms"), watch.waitMs());
    frm_S_dayReport *day = frm_S_dayReport::instance();
    if (day->lblOp_seq_sub->text().isEmpty()) return false;

    // back to the board, the job running
    settle<frm_S_jakupjisi_list_Total>(watch, [day] { Tap::tap(day->btnJakupJisi); });
    row = boardRow(board, seq);
    if (row == 0) return false;
    Tap::tapCell(board->ss, 1, row);
    watch.arm(windowOf<frm_S_dayReport>());
    Tap::tap(board->btnDayReport);
    road.add(QStringLiteral("tap-dayreport-ms"), watch.waitMs());

    bool ok = modalRoad<frmKey2>(
        watch, road, day->lblOk_Cnt, QStringLiteral("tap-good-keypad-open-ms"),
        QStringLiteral("tap-good-keypad-label-ms"), [](frmKey2 *k) { pressDigits(k, QStringLiteral("95")); },
        [](frmKey2 *k) { return k->Command13; });
    ok = ok
         && modalRoad<frm_S_badqty>(
             watch, road, day->lblBad_Cnt, QStringLiteral("tap-defect-open-ms"), QStringLiteral("tap-defect-save-ms"),
             [](frm_S_badqty *f) {
                 Modal::setNextScript([](QWidget *w) {
                     if (auto *k = qobject_cast<frmKey2 *>(w)) {
                         pressDigits(k, QStringLiteral("2"));
                         Tap::tap(k->Command13);
                     }
                 });
                 Tap::tapCell(f->ss, f->ss->colFromId(QStringLiteral("수량")), 1);
             },
             [](frm_S_badqty *f) { return f->cmdSave; });
    const QString worker = day->lblEmployee_name->text();
    ok = ok
         && modalRoad<frm_S_employee>(
             watch, road, day->lblEmployee_name, QStringLiteral("tap-worker-open-ms"),
             QStringLiteral("tap-worker-register-ms"),
             [worker](frm_S_employee *p) {
                 const int c = p->ss->colFromId(QStringLiteral("작업자명"));
                 for (int r = 1; r <= p->ss->maxRows(); ++r)
                     if (p->ss->text(c, r) != worker) {
                         Tap::tapCell(p->ss, c, r);
                         return;
                     }
             },
             [](frm_S_employee *p) { return p->cmdSave; });
    if (!ok) return false;

    // The end reads the elapsed minutes the screen's clock writes once a second, as it has long
    // done when an operator gets there.
    QElapsedTimer tick;
    tick.start();
    while (day->lblMin->text().isEmpty() && tick.elapsed() < kPaintWaitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    watch.arm(windowOf<frm_S_jakupjisi_list_Total>());
    Tap::tap(day->btnEnd);
    road.add(QStringLiteral("tap-end-ms"), watch.waitMs());
    return !frm_S_dayReport::exists(); // a finished end unloads the screen
}

void unloadForms()
{
    frm_S_dayReport::unload();
    frm_S_jakupjisi_list_Total::unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The same road in a process of its own on the X server DISPLAY names, its lines on this one's
// output; the caller's own offscreen choice keeps it offscreen.
void runOnWindow()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !Bench::askedPlatform().isEmpty()) return;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tap")});
    if (!child.waitForFinished(120000)) child.kill();
    child.waitForFinished(5000);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        std::fprintf(stderr, "bench_tap: the road under DISPLAY=%s did not run through\n",
                     qgetenv("DISPLAY").constData());
}

Bench::Register reg("tap", [] {
    Modal::setAutoClose(true); // a form no script answers closes at once, never waits
    Road first, road;
    bool ok = true;
    for (int round = 0; round < kRounds && ok; ++round) {
        ok = oneRound(round == 0 ? first : road);
        unloadForms();
    }
    Modal::clearScripts();
    Modal::setAutoClose(false);
    if (!ok) {
        QStringList shown = Modal::history();
        for (const MsgBox::Shown &m : MsgBox::history()) shown << m.text;
        std::fprintf(stderr, "bench_tap: the road did not run through; shown:\n  %s\n",
                     shown.join(QStringLiteral("\n  ")).toUtf8().constData());
        return;
    }
    // tap-x-ms: tap-x-ms and tap-first-x-ms offscreen, tap-window-x-ms and tap-window-first-x-ms
    const QString prefix = onWindow() ? QStringLiteral("tap-window-") : QStringLiteral("tap-");
    double worst = 0;
    const auto print = [&worst](const QString &name, double ms) {
        Bench::figure(name, ms);
        worst = qMax(worst, ms);
    };
    for (const QString &name : road.order) print(prefix + name.mid(4), Bench::median(road.times[name]));
    for (const QString &name : first.order)
        print(prefix + QStringLiteral("first-") + name.mid(4), first.times[name].front());
    Bench::figure(prefix + QStringLiteral("max-ms"), worst);
    if (!onWindow()) runOnWindow();
});

} // namespace
