#pragma once
// Our form runtime over Qt: geometry in twips, the sizer, touch picture buttons, flat edit boxes,
// labels, fonts and the single-instance form pattern.
#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QWidget>

// 15 twips per pixel (96 dpi). All geometry of the forms is written in twips through these.
constexpr double kTwipsPerPixel = 15.0;

// No text is drawn smaller than this: below it a text is a smudge on the touch screen.
constexpr int kLeastTextPx = 12;
int twips(double t);    // twips -> pixels (rounded)
double toTwips(int px); // pixels -> twips
QRect twipsRect(double left, double top, double width, double height);
QSize twipsSize(double width, double height);
QPoint twipsPoint(double left, double top);

// The work-order board registers itself as the program's main window; dialogs place themselves
// from its size. Without a board, the primary screen stands in.
void setMainBoard(QWidget *board);
QWidget *mainBoard();
QSize mainBoardSizeTwips();

// Where windows open: the board's area on the screen (1280 x 767 at 0,0 on the terminal; without a
// board, the board's size at the primary screen's corner). A place a form gives itself counts from
// the area's top-left corner; every helper below keeps the whole window inside the area, moving it
// back from any edge it would pass (a window larger than the area keeps the area's top-left).
QRect boardArea();
QRect keptInBoard(const QRect &window);
void keepInBoard(QWidget *w);
void placeInBoard(QWidget *w, const QPoint &offset); // offset in pixels from the corner
void centreInBoard(QWidget *w);
// A full screen taller or wider than the area: placed at `offset` and cut down to what remains of
// the area, so its sizer scales the controls in.
void fitInBoard(QWidget *w, const QPoint &offset);
QRect screenRect(const QWidget *w); // a control's rectangle on the screen

// Font for a font name and point size as the forms name them. "굴림" (and the other Korean
// faces) map to NanumGothic; any name falls back to NanumGothic for Korean glyphs.
QFont formFont(const QString &name, double points, bool bold = false);
QString koreanFamily();

// Background colour of a form or control.
void setBackColor(QWidget *w, const QColor &c);
void setForeColor(QWidget *w, const QColor &c);

// Shows a form modeless in front of the others and gives it the keyboard.
void bringToFront(QWidget *w);

// A form not shown in the task bar: a tool window (no task-bar button on Windows), which on X11
// also asks the window manager to leave it out of the task bar and pager on every showing.
void keepOffTaskBar(QWidget *w);
// Only the window manager's skip-task-bar state, for a window whose own type (a splash) stays.
void skipTaskBar(QWidget *w);
bool keptOffTaskBar(const QWidget *w);
// Where a top-level window stands on the desktop. On X11 the server's word: under a window
// manager Qt's own idea of a tool window's place can stay at 0,0.
QPoint placeOnDesktop(const QWidget *top);

// A label placed in twips; transparent unless a back colour is set later. Wraps long texts and
// cuts what does not fit.
QLabel *newLabel(QWidget *parent, const QString &objectName, const QString &text, const QRect &twipsGeometry,
                 const QFont &font = QFont(), Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
// A label that only carries a value for the form's code: never shown, no place of its own.
QLabel *newHiddenLabel(QWidget *parent, const QString &objectName);

// A label that reports a tap (the running screens open pickers and keypads from their labels).
class TouchLabel : public QLabel {
    Q_OBJECT
public:
    explicit TouchLabel(QWidget *parent = nullptr);
    TouchLabel(QWidget *parent, const QString &objectName, const QString &text, const QRect &twipsGeometry,
               const QFont &font = QFont(), Qt::Alignment align = Qt::AlignCenter);
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool m_pressed = false;
};

// Touch picture button: draws its caption (a text or a symbol) centred in its colours.
class fpBtn : public QAbstractButton {
    Q_OBJECT
public:
    explicit fpBtn(QWidget *parent = nullptr);
    fpBtn(QWidget *parent, const QString &objectName, const QString &caption, const QRect &twipsGeometry);

    void setCaption(const QString &caption) { setText(caption); }
    QString caption() const { return text(); }
    void setBackColor(const QColor &c);
    void setForeColor(const QColor &c);
    void setBorderColor(const QColor &c);
    QColor backColor() const { return m_back; }
    QColor foreColor() const { return m_fore; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor m_back{236, 236, 236};
    QColor m_fore{0, 0, 0};
    QColor m_border{96, 96, 96};
};

// Flat edit box: a line edit without the sunken frame, a thin line round it instead. It draws the
// line itself (no style sheet), so the colours a form gives it through setBackColor show.
class FlatEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FlatEdit(QWidget *parent = nullptr);
    FlatEdit(QWidget *parent, const QString &objectName, const QRect &twipsGeometry);

protected:
    void paintEvent(QPaintEvent *e) override;
};

// Records every child's geometry and font at the form's design size and scales and moves them
// (and their fonts) whenever the form is resized.
class Sizer : public QObject {
    Q_OBJECT
public:
    explicit Sizer(QWidget *form);
    // Takes the current layout as the design; call after the controls are placed.
    void capture();
    void apply(); // lays the controls out for the form's current size
    QSize designSize() const { return m_design; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Item {
        QPointer<QWidget> w;
        QRect geom;
        double pointSize;
        int pixelSize;
        // Font size the sizer itself last gave the control, and at which ratio; a different size
        // found later means the control's owner set a new font (a grid's SetInit), which then
        // becomes its design font.
        double appliedPoint = -1;
        int appliedPixel = -1;
        double appliedRatio = 1.0;
    };
    QWidget *m_form;
    QSize m_design;
    QList<Item> m_items;
};

// Single global instance of a form: created on first reference and kept until unloaded; the next
// reference after an unload creates a fresh form. A form deleted by other means is forgotten.
template <class T> class SingleForm {
public:
    static T *instance()
    {
        if (!s_instance) s_instance = new T();
        return s_instance.data();
    }
    static bool exists() { return !s_instance.isNull(); }
    // Hides the form and deletes it once control is back in the event loop (an unload may come
    // from one of the form's own handlers).
    static void unload()
    {
        if (T *f = s_instance.data()) {
            s_instance.clear();
            f->hide();
            f->deleteLater();
        }
    }
    // Unload from inside the form: only the registered instance is deleted; a form built by hand
    // (as tests do) is only hidden.
    static void unloadSelf(T *self)
    {
        if (s_instance.data() == self)
            unload();
        else if (self)
            self->hide();
    }

private:
    static inline QPointer<T> s_instance;
};
