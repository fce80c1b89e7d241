/*
 * Lays out forms in twips: it converts twips geometry to pixels and keeps windows inside a main
 * board, which is the registered board widget or, without one, a fixed area at the primary
 * screen's corner. It builds fonts and palette colours, and keeps tool windows off the X11 taskbar
 * by rewriting their _NET_WM_STATE each time they are shown. It also defines a clickable label, a
 * self-painted rounded button and a flat edit box. Sizer records the design geometry and fonts of
 * a form's children and rescales them on every resize of the form.
 */
#include "ui/FormRuntime.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QtMath>

#if defined(TERMINAL_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#if QT_CONFIG(xcb)
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif
#endif

#include <utility>

// Rounds to the nearest whole pixel; twipsRect applies this to edges rather than sizes.
int twips(double t) { return qRound(t / kTwipsPerPixel); }

double toTwips(int px) { return px * kTwipsPerPixel; }

QRect twipsRect(double left, double top, double width, double height)
{
    // Edges are rounded, not sizes, so controls that touch in twips touch on screen.
    const int l = twips(left), t = twips(top);
    return QRect(l, t, twips(left + width) - l, twips(top + height) - t);
}

QSize twipsSize(double width, double height) { return QSize(twips(width), twips(height)); }

QPoint twipsPoint(double left, double top) { return QPoint(twips(left), twips(top)); }

// A QPointer becomes null when the board widget is destroyed, so mainBoard then returns null and
// the helpers below fall back to the primary screen.
static QPointer<QWidget> &boardRef()
{
    static QPointer<QWidget> board;
    return board;
}

void setMainBoard(QWidget *board) { boardRef() = board; }

QWidget *mainBoard() { return boardRef().data(); }

QSize mainBoardSizeTwips()
{
    QSize px;
    if (QWidget *b = mainBoard())
        px = b->size();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        px = s->geometry().size();
    return QSize(qRound(toTwips(px.width())), qRound(toTwips(px.height())));
}

QRect boardArea()
{
    if (QWidget *b = mainBoard()) return b->geometry();
    QPoint corner;
    if (QScreen *s = QGuiApplication::primaryScreen()) corner = s->geometry().topLeft();
    // Without a board, the area is a fixed 19200 x 11505 twips rectangle at the primary screen's
    // top-left, or at the origin when there is no screen.
    return QRect(corner, twipsSize(19200, 11505));
}

// The right and bottom edges are checked first, then the left and top edges, so a window larger
// than the area is aligned to the left and top and spills past the right and bottom. For example,
// in an area 0..99 wide, a window 150 wide at x = 10 moves to x = -50, then back to x = 0.
QRect keptInBoard(const QRect &window)
{
    const QRect a = boardArea();
    QRect r = window;
    if (r.right() > a.right()) r.moveRight(a.right());
    if (r.bottom() > a.bottom()) r.moveBottom(a.bottom());
    if (r.left() < a.left()) r.moveLeft(a.left());
    if (r.top() < a.top()) r.moveTop(a.top());
    return r;
}

void keepInBoard(QWidget *w) { w->move(keptInBoard(QRect(w->pos(), w->size())).topLeft()); }

void placeInBoard(QWidget *w, const QPoint &offset)
{
    // The offset is measured from the board's top-left, not from the screen's.
    w->move(keptInBoard(QRect(boardArea().topLeft() + offset, w->size())).topLeft());
}

void centreInBoard(QWidget *w)
{
    const QRect a = boardArea();
    // A window wider or taller than the board gets a negative offset here, which keptInBoard pulls
    // back to the left or top edge.
    placeInBoard(w, QPoint((a.width() - w->width()) / 2, (a.height() - w->height()) / 2));
}

void fitInBoard(QWidget *w, const QPoint &offset)
{
    const QRect a = boardArea();
    const QPoint at = a.topLeft() + offset;
    // Only shrinks, never grows. a.right() + 1 - at.x() is the room from the offset to the board's
    // right edge: on a board 0..1023 wide with offset x = 900, the width is capped at 124.
    w->resize(qMin(w->width(), a.right() + 1 - at.x()), qMin(w->height(), a.bottom() + 1 - at.y()));
    placeInBoard(w, offset);
}

QRect screenRect(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

QString koreanFamily() { return QStringLiteral("NanumGothic"); }

QFont formFont(const QString &name, double points, bool bold)
{
    static const QStringList korean = {
        QStringLiteral("굴림"),      QStringLiteral("굴림체"), QStringLiteral("돋움"),     QStringLiteral("돋움체"),
        QStringLiteral("바탕"),      QStringLiteral("바탕체"), QStringLiteral("궁서"),     QStringLiteral("HY견고딕"),
        QStringLiteral("맑은 고딕"), QStringLiteral("Gulim"),  QStringLiteral("GulimChe"), QStringLiteral("Dotum")};
    QFont f;
    const QString n = name.trimmed();
    // Empty names and names in the list, in any letter case, map to koreanFamily alone; any other
    // family keeps koreanFamily as a fallback for characters it lacks.
    if (n.isEmpty() || korean.contains(n, Qt::CaseInsensitive))
        f.setFamilies({koreanFamily()});
    else
        f.setFamilies({n, koreanFamily()});
    // Pixel sizes at 96 dpi, so text keeps its proportion to the twips geometry on any screen.
    f.setPixelSize(qMax(1, qRound(points * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

void setBackColor(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    // Edit boxes keep their own white base unless they are coloured themselves.
    if (qobject_cast<QLineEdit *>(w) || w->inherits("QAbstractScrollArea")) p.setColor(QPalette::Base, c);
    w->setPalette(p);
    // Without auto-fill, plain widgets would not paint the Window colour behind themselves.
    w->setAutoFillBackground(true);
}

void setForeColor(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    // All three text roles are set, so labels, edit boxes and buttons all take the colour.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

void bringToFront(QWidget *w)
{
    // The widget is shown first, so that raise and activateWindow act on a visible window.
    w->show();
    w->raise();
    w->activateWindow();
}

namespace {

#if defined(TERMINAL_HAVE_XCB) && QT_CONFIG(xcb)
struct StateAtoms {
    // A field holds XCB_ATOM_NONE when the server gave no reply for that name.
    xcb_atom_t state, skipTaskBar, skipPager;
};

// Asked of the X server once, in one round trip: atoms live as long as the server, and every
// showing that waits on it again is a showing later on a busy machine.
const StateAtoms &stateAtoms(xcb_connection_t *c)
{
    // All three requests are sent before any reply is awaited, which makes this a single round
    // trip. The static is filled on the first call, and later calls return the same atoms whatever
    // connection they pass.
    static const StateAtoms atoms = [c] {
        const char *names[] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
        xcb_intern_atom_cookie_t asked[3];
        for (int i = 0; i < 3; ++i) asked[i] = xcb_intern_atom(c, 0, uint16_t(strlen(names[i])), names[i]);
        xcb_atom_t got[3];
        for (int i = 0; i < 3; ++i) {
            xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, asked[i], nullptr);
            got[i] = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            // The replies are allocated by xcb and freed here; free on a null reply does nothing.
            free(r);
        }
        return StateAtoms{got[0], got[1], got[2]};
    }();
    return atoms;
}

// Writes the skip states into the unmapped window's _NET_WM_STATE. There is nothing to keep there:
// the window manager removes the property when a window is withdrawn, and Qt adds its own states
// to what it finds when it maps the window, where the window manager reads them.
void skipTaskBarOnX11(QWidget *w)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // Does nothing when the application is not on X11 or has no connection.
    if (!x11 || !x11->connection()) return;
    xcb_connection_t *c = x11->connection();
    const StateAtoms &named = stateAtoms(c);
    QList<xcb_atom_t> atoms;
    for (const xcb_atom_t a : {named.skipTaskBar, named.skipPager})
        if (a != XCB_ATOM_NONE) atoms << a;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(w->winId()), named.state, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.constData());
    // Sends the request at once, ahead of the map request Qt issues when the window is shown.
    xcb_flush(c);
}
#endif

// Sees each showing before the window maps.
class OffTaskBar : public QObject {
public:
    // The object name is how skipTaskBar and keptOffTaskBar find this filter. Parented to the
    // widget, the filter is deleted with it.
    explicit OffTaskBar(QWidget *w) : QObject(w) { setObjectName(QStringLiteral("offTaskBar")); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
#if defined(TERMINAL_HAVE_XCB) && QT_CONFIG(xcb)
        // Acts on every Show event, and only when the running platform is xcb, so a build with xcb
        // support running elsewhere skips it.
        if (e->type() == QEvent::Show && QGuiApplication::platformName() == QLatin1String("xcb"))
            skipTaskBarOnX11(static_cast<QWidget *>(o));
#else
        Q_UNUSED(e);
#endif
        // Never consumes the event, so the show goes ahead as usual.
        return QObject::eventFilter(o, e);
    }
};

} // namespace

QPoint placeOnDesktop(const QWidget *top)
{
#if defined(TERMINAL_HAVE_XCB) && QT_CONFIG(xcb)
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // Needs an xcb connection and a native window already created; otherwise the widget's own
    // pos() is returned.
    if (x11 && x11->connection() && top->windowHandle() && top->testAttribute(Qt::WA_WState_Created)
        && QGuiApplication::platformName() == QLatin1String("xcb")) {
        xcb_connection_t *c = x11->connection();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // Translating the window's origin to root coordinates gives where it actually sits on the
        // desktop, including any placement by the window manager. A failed reply falls through to
        // pos().
        xcb_translate_coordinates_reply_t *r = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, xcb_window_t(top->winId()), root, 0, 0), nullptr);
        if (r) {
            const QPoint at(r->dst_x, r->dst_y);
            free(r);
            return at;
        }
    }
#endif
    return top->pos();
}

void keepOffTaskBar(QWidget *w)
{
    // Qt hides a visible widget whose flags change, so this belongs before the widget is shown, or
    // the widget must be shown again after it.
    w->setWindowFlags(w->windowFlags() | Qt::Tool);
    skipTaskBar(w);
}

void skipTaskBar(QWidget *w)
{
    // The named direct child marks the filter as already installed, so repeated calls add only one
    // filter.
    if (w->findChild<QObject *>(QStringLiteral("offTaskBar"), Qt::FindDirectChildrenOnly)) return;
    w->installEventFilter(new OffTaskBar(w));
}

bool keptOffTaskBar(const QWidget *w)
{
    // Both are needed: the window type, masked so other flag bits do not matter, must be Tool, and
    // the filter must be installed.
    return (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool
           && w->findChild<QObject *>(QStringLiteral("offTaskBar"), Qt::FindDirectChildrenOnly);
}

QLabel *newLabel(QWidget *parent, const QString &objectName, const QString &text, const QRect &twipsGeometry,
                 const QFont &font, Qt::Alignment align)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    // The geometry is used as given, in pixels, as twipsRect returns it.
    l->setGeometry(twipsGeometry);
    l->setFont(font);
    l->setAlignment(align);
    l->setWordWrap(true);
    return l;
}

QLabel *newHiddenLabel(QWidget *parent, const QString &objectName)
{
    // An empty rect gives a zero-sized label.
    QLabel *l = newLabel(parent, objectName, QString(), QRect());
    l->hide();
    return l;
}

// ---- TouchLabel

TouchLabel::TouchLabel(QWidget *parent) : QLabel(parent) {}

TouchLabel::TouchLabel(QWidget *parent, const QString &objectName, const QString &text, const QRect &twipsGeometry,
                       const QFont &font, Qt::Alignment align)
    : QLabel(text, parent)
{
    setObjectName(objectName);
    setGeometry(twipsGeometry);
    setFont(font);
    setAlignment(align);
    setWordWrap(true);
}

void TouchLabel::mousePressEvent(QMouseEvent *e)
{
    // Only a left press arms the click; any other button disarms it.
    m_pressed = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void TouchLabel::mouseReleaseEvent(QMouseEvent *e)
{
    // The release must also be the left button and land inside the label; pressing, dragging out
    // and releasing gives no click.
    const bool hit = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(e);
    if (hit) emit clicked();
}

// ---- fpBtn

fpBtn::fpBtn(QWidget *parent) : QAbstractButton(parent)
{
    // With no focus, tapping the button leaves keyboard focus in whatever edit box had it.
    setFocusPolicy(Qt::NoFocus);
    setFont(formFont(QStringLiteral("굴림"), 18, true));
}

fpBtn::fpBtn(QWidget *parent, const QString &objectName, const QString &caption, const QRect &twipsGeometry)
    : fpBtn(parent)
{
    setObjectName(objectName);
    setText(caption);
    setGeometry(twipsGeometry);
}

void fpBtn::setBackColor(const QColor &c)
{
    m_back = c;
    update();
}

void fpBtn::setForeColor(const QColor &c)
{
    m_fore = c;
    update();
}

void fpBtn::setBorderColor(const QColor &c)
{
    m_border = c;
    update();
}

// A fixed 2100 x 1000 twips, whatever the caption.
QSize fpBtn::sizeHint() const { return twipsSize(2100, 1000); }

void fpBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1.5 keeps the 2-pixel pen inside the widget. The radius is 12% of the shorter
    // side: a 140 x 67 button gives a 137 x 64 rectangle and a radius of about 7.7.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const qreal radius = qMin(r.width(), r.height()) * 0.12;
    QColor face = m_back;
    // Disabled faces are lightened and pressed faces darkened; the gradient below also flips
    // direction when pressed, so the face looks sunken.
    if (!isEnabled())
        face = face.lighter(115);
    else if (isDown())
        face = face.darker(125);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, isDown() ? face : face.lighter(112));
    g.setColorAt(1, isDown() ? face.lighter(108) : face.darker(108));
    p.setPen(QPen(m_border, 2));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);

    if (text().isEmpty()) return;
    p.setFont(font());
    p.setPen(isEnabled() ? m_fore : QColor(150, 150, 150));
    QRectF tr = r.adjusted(4, 4, -4, -4);
    // The caption shifts by one pixel while pressed, in step with the sunken face.
    if (isDown()) tr.translate(1, 1);
    p.drawText(tr, Qt::AlignCenter | Qt::TextWordWrap, text());
}

// ---- FlatEdit

FlatEdit::FlatEdit(QWidget *parent) : QLineEdit(parent)
{
    // The frame is turned off; paintEvent draws a one-pixel border of its own after the base
    // painting.
    setFrame(false);
    setTextMargins(3, 1, 3, 1);
}

void FlatEdit::paintEvent(QPaintEvent *e)
{
    QLineEdit::paintEvent(e);
    QPainter p(this);
    p.setPen(QColor(127, 157, 185));
    // Shrunk by one pixel, so the right and bottom lines fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

FlatEdit::FlatEdit(QWidget *parent, const QString &objectName, const QRect &twipsGeometry) : FlatEdit(parent)
{
    setObjectName(objectName);
    setGeometry(twipsGeometry);
}

// ---- Sizer

Sizer::Sizer(QWidget *form) : QObject(form), m_form(form) { setObjectName(QStringLiteral("ActiveSizer")); }

// Plain containers are scaled inside; composite controls (grids, edits) lay out their own parts.
static bool isPlainContainer(const QWidget *w)
{
    // The sizerContainer property lets any widget be scaled inside. Otherwise the class name must
    // match QWidget or QFrame exactly, so their subclasses count as composite, while any QGroupBox
    // subclass counts as plain.
    if (w->property("sizerContainer").toBool()) return true;
    const char *cls = w->metaObject()->className();
    return qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0 || qobject_cast<const QGroupBox *>(w) != nullptr;
}

// Walks breadth-first from the form's direct children, recording each widget's geometry and font.
// The form's current size becomes the design size, so this must run while the form is at its
// design size. Children of composite widgets are not recorded, and a widget marked sizerSkip is
// skipped along with all its children.
void Sizer::capture()
{
    m_items.clear();
    m_design = m_form->size();
    QList<QWidget *> pending;
    for (QObject *o : m_form->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow()) pending << w;
    while (!pending.isEmpty()) {
        QWidget *w = pending.takeFirst();
        if (w->property("sizerSkip").toBool()) continue;
        const QFont f = w->font();
        m_items.append({w, w->geometry(), f.pointSizeF(), f.pixelSize()});
        if (isPlainContainer(w))
            for (QObject *o : w->children())
                if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow()) pending << c;
    }
    // Removing before installing keeps repeated captures to a single filter.
    m_form->removeEventFilter(this);
    m_form->installEventFilter(this);
}

void Sizer::apply()
{
    // With no capture or a zero-sized design, nothing is scaled, which also avoids dividing by
    // zero.
    if (m_design.isEmpty()) return;
    const double rx = double(m_form->width()) / m_design.width();
    const double ry = double(m_form->height()) / m_design.height();
    // Fonts follow the smaller ratio so that text fits both ways: a design of 800 x 600 shown at
    // 1600 x 900 gives rx 2, ry 1.5 and a font ratio of 1.5.
    const double rf = qMin(rx, ry);
    for (Item &it : m_items) {
        QWidget *w = it.w.data();
        if (!w) continue;
        const QFont now = w->font();
        // A pixel size that differs from the one last applied means code set a new font, so the
        // design size is recovered from it: 30 pixels after an applied ratio of 1.5 become a
        // design of 20, which scales back to 30 at the same ratio.
        if (it.pixelSize > 0 && it.appliedPixel > 0 && now.pixelSize() > 0 && now.pixelSize() != it.appliedPixel)
            it.pixelSize = qMax(1, qRound(now.pixelSize() / it.appliedRatio));
        else if (it.pixelSize <= 0 && it.appliedPoint > 0 && now.pointSizeF() > 0
                 && !qFuzzyCompare(now.pointSizeF(), it.appliedPoint))
            it.pointSize = now.pointSizeF() / it.appliedRatio;
        else if (it.appliedPixel < 0 && it.appliedPoint < 0) {
            // Not yet laid out by the sizer: the font it has now is its design font.
            if (now.pixelSize() > 0) {
                it.pixelSize = now.pixelSize();
                it.pointSize = -1;
            } else if (now.pointSizeF() > 0) {
                it.pointSize = now.pointSizeF();
                it.pixelSize = -1;
            }
        }
        // Edges are scaled and rounded rather than sizes, as in twipsRect, so widgets that touched
        // in the design still touch.
        const int l = qRound(it.geom.left() * rx), t = qRound(it.geom.top() * ry);
        const int r = qRound((it.geom.left() + it.geom.width()) * rx);
        const int b = qRound((it.geom.top() + it.geom.height()) * ry);
        w->setGeometry(l, t, r - l, b - t);
        QFont f = w->font();
        if (it.pixelSize > 0) {
            f.setPixelSize(qMax(1, qRound(it.pixelSize * rf)));
            it.appliedPixel = f.pixelSize();
        } else if (it.pointSize > 0) {
            f.setPointSizeF(qMax(1.0, it.pointSize * rf));
            it.appliedPoint = f.pointSizeF();
        }
        // Kept so the next apply can tell a font set by code from one set here.
        it.appliedRatio = rf;
        w->setFont(f);
    }
}

bool Sizer::eventFilter(QObject *o, QEvent *e)
{
    // Rescales on every resize of the form; the event is still passed on.
    if (o == m_form && e->type() == QEvent::Resize) apply();
    return QObject::eventFilter(o, e);
}
