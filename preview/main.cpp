// build/bin/preview [--folder DIR] NAME   opens one screen on the demo plant
// build/bin/preview                       lists the screens, one line each (no display needed)
// build/bin/preview --check [--folder DIR] NAME
//     opens the screen without waiting on anyone (boxes answered, modal screens closed at once)
//     and exits 0 when it was shown without an error box or error-log entry.
// The other modes open the screen as --check does, then:
//     --dump        print what it shows: its window and title, its labels and text boxes, its grid rows
//     --png FILE    draw the desktop with the screen on top into a PNG file
//     --pdf FILE    write the page it would send to the printer into a PDF file
//     --record KEY  (frm_S_dayReport) open the running-job screen on production record KEY
#include "preview/Preview.h"

#include "foundation/AppEnv.h"
#include "foundation/ModDB.h"
#include "foundation/Modini.h"
#include "foundation/MsgBox.h"
#include "ui/FormRuntime.h"
#include "ui/fpSpread.h"
#include "ui/Modal.h"
#include "ui/QtTranslation.h"
#include "ui/WidgetSeams.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTextEdit>
#include <QTextStream>
#include <QWidget>
#include <QWindow>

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
    err() << "usage: preview [--folder DIR] [--check | --dump | --png FILE | --pdf FILE] [--record KEY] NAME\n"
             "       preview alone lists the names\n";
}

// Bytes in the folder's error logs: a check fails when they grow.
qint64 errorLogBytes(const QString &folder)
{
    qint64 n = 0;
    for (const QFileInfo &f : QDir(folder).entryInfoList({QStringLiteral("*.err")}, QDir::Files)) n += f.size();
    return n;
}

// A box that reports a failure: the critical and warning boxes, and the error handler's own,
// which has no icon. Only notices (information) and questions are not: a preview that showed an
// error box fails whether or not its error log could be written.
bool isErrorBox(const MsgBox::Shown &b) { return b.icon != MsgBox::Information && b.icon != MsgBox::Question; }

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
    AppEnv::setAppPath(folder);
    AppEnv::reloadDeploy();
    gfINI_READ(); // conf.ini is read only: the demo's settings stay as run-demo wrote them
    if (!gfDB_CONNECT()) {
        err() << "preview: cannot open the plant database of " << folder << "\n";
        return false;
    }
    return true;
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// One line of the dump: tabs and line breaks inside a text become blanks.
QString flat(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : s)
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
    return s;
}

// A window as it will be drawn: polished and laid out, its pending moves and resizes done, so
// the dump reports the place and size the picture draws.
QWidget *settled(QWidget *screen)
{
    QWidget *top = screen->window();
    top->ensurePolished();
    if (top->layout()) top->layout()->activate();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Under a window manager the window stands where it will be drawn once the manager exposed it.
    if (QWindow *w = top->windowHandle(); w && top->isVisible() && QGuiApplication::platformName() == u"xcb") {
        QElapsedTimer waited;
        waited.start();
        while (!w->isExposed() && waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return top;
}

QString dumpOf(QWidget *screen)
{
    QWidget *top = settled(screen);
    const QRect g(placeOnDesktop(top), top->size());
    QString text;
    QTextStream s(&text);
    s << "window\t" << g.x() << ',' << g.y() << ',' << g.width() << ',' << g.height() << '\n';
    if (!top->windowTitle().isEmpty()) s << "title\t" << flat(top->windowTitle()) << '\n';
    const QList<QWidget *> all = top->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisible()) continue;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            s << l->objectName() << '\t' << flat(l->text()) << '\n';
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // An editor the grid opened is part of its cell, not a box of the screen.
            if (qobject_cast<fpSpread *>(e->parentWidget() ? e->parentWidget()->parentWidget() : nullptr)) continue;
            s << e->objectName() << '\t' << flat(e->displayText()) << '\n'; // a password shows as typed: masked
        } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
            s << t->objectName() << '\t' << flat(t->toPlainText()) << '\n';
        } else if (auto *rich = qobject_cast<QTextEdit *>(w)) {
            s << rich->objectName() << '\t' << flat(rich->toPlainText()) << '\n';
        }
    }
    for (QWidget *w : all) {
        auto *grid = qobject_cast<fpSpread *>(w);
        if (!grid || !grid->isVisible()) continue;
        for (int row = 1; row <= grid->maxRows(); ++row) {
            if (grid->rowHiddenAt(row)) continue;
            s << "grid\t" << row;
            for (int col = 1; col <= grid->maxCols(); ++col)
                if (!grid->colHidden(col)) s << '\t' << flat(grid->text(col, row));
            s << '\n';
        }
    }
    s.flush();
    return text;
}

// The desktop as it stands, every visible window at its place (the later one above), `screen`'s
// window last.
QImage desktopWith(QWidget *screen)
{
    QWidget *top = settled(screen);
    const QScreen *desk = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    const QRect area = desk ? desk->geometry() : QRect(0, 0, 1280, 768);
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(QColor(64, 64, 64));
    QPainter p(&image);
    QList<QWidget *> windows;
    for (QWindow *w : QGuiApplication::topLevelWindows())
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->windowHandle() == w && t != top && t->isVisible()) windows << t;
    windows << top;
    for (QWidget *w : windows) p.drawPixmap(placeOnDesktop(w) - area.topLeft(), w->grab());
    return image;
}

QPrintPreviewDialog *printPreviewOf(QWidget *w)
{
    if (!w) return nullptr;
    if (auto *d = qobject_cast<QPrintPreviewDialog *>(w)) return d;
    return w->findChild<QPrintPreviewDialog *>();
}

// The page the preview's print would send, into `file`: the preview's own printer and drawing.
bool printToPdf(QPrintPreviewDialog *dialog, const QString &file)
{
    auto *view = dialog->findChild<QPrintPreviewWidget *>();
    QPrinter *printer = dialog->printer();
    if (!view || !printer) return false;
    QFile::remove(file);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    view->print();
    return QFileInfo(file).size() > 0;
}

struct Options {
    QString folder = QStringLiteral(TERMINAL_SOURCE_DIR "/demo");
    QString name;
    QString record;
    QString png;
    QString pdf;
    bool check = false;
    bool dump = false;
    bool hasRecord = false;
    bool waits() const { return !check && !dump && png.isEmpty() && pdf.isEmpty(); }
};

// 0 on success, else the exit code of a usage error.
int parse(const QStringList &args, Options &o)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--folder") && hasValue) {
            o.folder = args[++i];
        } else if (a == QLatin1String("--check")) {
            o.check = true;
        } else if (a == QLatin1String("--dump")) {
            o.dump = true;
        } else if (a == QLatin1String("--png") && hasValue) {
            o.png = args[++i];
        } else if (a == QLatin1String("--pdf") && hasValue) {
            o.pdf = args[++i];
        } else if (a == QLatin1String("--record") && hasValue) {
            o.record = args[++i];
            o.hasRecord = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage();
            return -1;
        } else if (a.startsWith(QLatin1String("--")) || !o.name.isEmpty()) {
            usage();
            return 2;
        } else {
            o.name = a;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Listing needs no window: done before the application connects to a display.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    Options o;
    if (const int code = parse(args, o)) return code < 0 ? 0 : code;
    if (o.name.isEmpty()) {
        if (o.hasRecord || o.dump || o.check || !o.png.isEmpty() || !o.pdf.isEmpty()) {
            usage();
            return 2;
        }
        for (const Preview::Screen &s : Preview::screens()) out() << s.name << "  " << s.description << "\n";
        return 0;
    }
    const Preview::Screen *screen = Preview::find(o.name);
    if (!screen) {
        err() << "preview: no screen named " << o.name << " (preview alone lists them)\n";
        return 2;
    }
    if (o.hasRecord && o.name != QLatin1String("frm_S_dayReport")) {
        err() << "preview: --record opens only frm_S_dayReport\n";
        return 2;
    }
    if (!hasDisplay()) {
        if (o.waits()) {
            err() << "preview: no display (DISPLAY and WAYLAND_DISPLAY are unset); set QT_QPA_PLATFORM=offscreen,"
                     " or use --check, --dump, --png or --pdf\n";
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen"); // these modes show nobody a window
    }

    QApplication app(argc, argv);
    QtTranslation::install(app); // Qt's own dialogs read in Korean, as in the terminal
    const QString folder = QDir(o.folder).absolutePath();
    if (o.waits()) {
        WidgetSeams::install();
    } else {
        MsgBox::setAutoAnswer(true);
        Modal::setAutoClose(true);
    }
    int errors = 0;
    MsgBox::setObserver([&errors](const MsgBox::Shown &b) {
        err() << "box: " << b.text << "\n";
        if (isErrorBox(b)) ++errors;
    });
    if (!connectPlant(folder)) return 3;
    if (o.hasRecord) Preview::setRecord(o.record);

    // A modal screen is looked at while it is up: the first one, or the one of the name asked for.
    bool firstLooked = false, namedLooked = false;
    QString firstDump, namedDump;
    QImage firstPng, namedPng;
    bool pdfWritten = false, pdfFailed = false;
    const auto look = [&](QWidget *form, QString &dump, QImage &png) {
        if (!o.dump && o.png.isEmpty()) return;
        QCoreApplication::processEvents();
        if (o.dump) dump = dumpOf(form);
        if (!o.png.isEmpty()) png = desktopWith(form);
    };
    const auto printIfPreview = [&](QWidget *w) {
        if (o.pdf.isEmpty() || pdfWritten || pdfFailed) return;
        if (QPrintPreviewDialog *d = printPreviewOf(w)) {
            pdfWritten = printToPdf(d, o.pdf);
            pdfFailed = !pdfWritten;
        }
    };
    if (!o.waits()) {
        // Every modal showing takes one script (then auto mode closes the rest); each closes the
        // form as auto mode would once it has been looked at.
        for (int i = 0; i < 64; ++i)
            Modal::setNextScript([&](QWidget *form) {
                const bool named = form->objectName() == o.name
                                   || QLatin1String(form->metaObject()->className()) == o.name;
                if (named && !namedLooked) {
                    namedLooked = true;
                    look(form, namedDump, namedPng);
                } else if (!firstLooked) {
                    firstLooked = true;
                    look(form, firstDump, firstPng);
                }
                printIfPreview(form);
            });
    }

    const qint64 logBefore = errorLogBytes(folder);
    Modal::clearHistory();
    QPointer<QWidget> shown = screen->open();

    if (o.waits()) {
        Modal::clearScripts();
        if (!shown || !shown->isVisible()) return errors ? 1 : 0;
        new QuitWhenGone(shown);
        return app.exec();
    }

    QCoreApplication::processEvents();
    if (!o.pdf.isEmpty() && !pdfWritten && !pdfFailed) {
        if (const std::function<void()> &step = Preview::printStep()) step();
        printIfPreview(shown);
    }
    Modal::clearScripts();
    bool ok = Preview::refusals() == 0;

    // What was looked at: the modal of that name, else the modeless screen, else the first modal.
    const bool modeless = shown && shown->isVisible();
    QString dump = namedDump;
    QImage png = namedPng;
    if (!namedLooked && modeless) {
        QCoreApplication::processEvents();
        if (o.dump) dump = dumpOf(shown);
        if (!o.png.isEmpty()) png = desktopWith(shown);
    } else if (!namedLooked) {
        dump = firstDump;
        png = firstPng;
    }
    const bool anything = modeless || namedLooked || firstLooked || !Modal::history().isEmpty();

    if (o.check) {
        if (shown) {
            out() << o.name << ": shown " << shown->objectName() << " " << shown->width() << "x" << shown->height()
                  << "\n";
            ok = ok && shown->isVisible();
        }
        for (const QString &m : Modal::history()) out() << o.name << ": modal " << m << "\n";
    }
    if (!anything) {
        err() << "preview: " << o.name << " showed nothing\n";
        ok = false;
    }
    if (o.dump) out() << dump;
    if (!o.png.isEmpty() && (png.isNull() || !png.save(o.png, "PNG"))) {
        err() << "preview: cannot write the picture " << o.png << "\n";
        ok = false;
    }
    if (!o.pdf.isEmpty() && !pdfWritten) {
        err() << "preview: " << o.name << (pdfFailed ? " could not write " : " prints no page into ") << o.pdf << "\n";
        ok = false;
    }
    // Counted last: a box may come up while the screen is looked at.
    if (errors) ok = false;
    if (errorLogBytes(folder) != logBefore) {
        err() << "preview: " << o.name << " wrote to the error log\n";
        ok = false;
    }
    out().flush();
    return ok ? 0 : 1;
}
