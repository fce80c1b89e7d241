// build/bin/preview [--folder DIR] NAME   opens one screen on the demo plant
// build/bin/preview                       lists the screens, one line each
// build/bin/preview --check [--folder DIR] NAME
//     opens the screen without waiting on anyone (boxes answered, modal screens closed at once)
//     and exits 0 when it was shown without an error box or error-log entry.
#include "preview/Preview.h"

#include "foundation/AppEnv.h"
#include "foundation/ModDB.h"
#include "foundation/Modini.h"
#include "foundation/MsgBox.h"
#include "ui/Modal.h"
#include "ui/WidgetSeams.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QTextStream>
#include <QWidget>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

void usage()
{
    err() << "usage: preview [--folder DIR] [--check] NAME   (preview alone lists the names)\n";
}

// Bytes in the folder's error logs: a check fails when they grow.
qint64 errorLogBytes(const QString &folder)
{
    qint64 n = 0;
    for (const QFileInfo &f : QDir(folder).entryInfoList({QStringLiteral("*.err")}, QDir::Files)) n += f.size();
    return n;
}

// Ends the event loop once the previewed screen is hidden or gone.
class QuitWhenGone : public QObject {
public:
    explicit QuitWhenGone(QWidget *w) : QObject(w)
    {
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, qApp, &QCoreApplication::quit);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Hide && !static_cast<QWidget *>(o)->isVisible()) QCoreApplication::quit();
        return QObject::eventFilter(o, e);
    }
};

bool connectPlant(const QString &folder)
{
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("deploy.ini")))) {
        err() << "preview: no demo plant in " << folder
              << " (./run-demo makes it; or name a program folder with --folder)\n";
        return false;
    }
    gfSET_APP_PATH(folder);
    gfRELOAD_DEPLOY();
    gfINI_READ(); // conf.ini is read only: the demo's settings stay as run-demo wrote them
    if (!gfDB_CONNECT()) {
        err() << "preview: cannot open the plant database of " << folder << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString folder = QStringLiteral(TERMINAL_SOURCE_DIR "/demo");
    bool check = false;
    QString name;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--folder") && i + 1 < args.size()) {
            folder = args[++i];
        } else if (a == QLatin1String("--check")) {
            check = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage();
            return 0;
        } else if (a.startsWith(QLatin1String("--")) || !name.isEmpty()) {
            usage();
            return 2;
        } else {
            name = a;
        }
    }

    if (name.isEmpty()) {
        for (const Preview::Screen &s : Preview::screens()) out() << s.name << "  " << s.description << "\n";
        return 0;
    }
    const Preview::Screen *screen = Preview::find(name);
    if (!screen) {
        err() << "preview: no screen named " << name << " (preview alone lists them)\n";
        return 2;
    }

    folder = QDir(folder).absolutePath();
    if (check) {
        MsgBox::setAutoAnswer(true);
        Modal::setAutoClose(true);
    } else {
        WidgetSeams::install();
    }
    int errors = 0;
    MsgBox::setObserver([&errors](const MsgBox::Shown &b) {
        err() << "box: " << b.text << "\n";
        if (b.icon == MsgBox::Critical) ++errors;
    });
    if (!connectPlant(folder)) return 3;

    const qint64 logBefore = errorLogBytes(folder);
    Modal::clearHistory();
    QPointer<QWidget> shown = screen->open();

    if (!check) {
        if (!shown || !shown->isVisible()) return errors ? 1 : 0;
        new QuitWhenGone(shown);
        return app.exec();
    }

    QCoreApplication::processEvents();
    bool ok = errors == 0;
    if (shown) {
        out() << name << ": shown " << shown->objectName() << " " << shown->width() << "x" << shown->height() << "\n";
        ok = ok && shown->isVisible();
    }
    for (const QString &m : Modal::history()) out() << name << ": modal " << m << "\n";
    if (!shown && Modal::history().isEmpty()) {
        err() << "preview: " << name << " showed nothing\n";
        ok = false;
    }
    if (errorLogBytes(folder) != logBefore) {
        err() << "preview: " << name << " wrote to the error log\n";
        ok = false;
    }
    return ok ? 0 : 1;
}
