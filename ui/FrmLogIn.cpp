/*
 * Builds the sign-in panel and hands each attempt to m_session, acting on the outcome it returns.
 * The panel has two grey boxes for member code and password, sign-in and exit buttons, and a
 * hidden row of digit keys. A tap on either box opens the letters-and-digits keyboard and writes
 * back what it returns. The form's event filter runs for the form and for both boxes: it turns
 * Return or Enter into a sign-in attempt and records in lvActiveBox the box that last took focus,
 * which is the box the digit keys edit. A successful attempt unloads the form and opens the board;
 * too many failed attempts end the program.
 */
#include "ui/FrmLogIn.h"

#include "foundation/ModDB.h"
#include "foundation/ModFN.h"
#include "foundation/MsgBox.h"
#include "ui/frmKey2_EnglishandNum.h"
#include "ui/InputMethod.h"
#include "ui/Modal.h"
#include "ui/Palette.h"
#include "ui/ScreenChrome.h"

#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpressionValidator>

namespace {
const QString kCaption = QStringLiteral(" 로그인"); // not shown; the place of its error reports

// The password box's mask: "*" for every character, from its style rather than a style sheet,
// which would paint over the box's grey with the platform's white and frame.
class StarMask : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *opt, const QWidget *w, QStyleHintReturn *ret) const override
    {
        // The hint's value is the mask character's code; every other hint keeps the base style's
        // answer.
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, opt, w, ret);
    }
};

// Grey, borderless, centred: both boxes look alike.
QLineEdit *memberBox(QWidget *form, const char *name, const QRect &g, int limit)
{
    auto *box = new QLineEdit(form);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(g);
    box->setFrame(false);
    box->setFont(formFont(QStringLiteral("굴림"), 39.75, true));
    box->setAlignment(Qt::AlignCenter);
    setBackColor(box, QColor(229, 229, 229));
    // The limit binds what is typed; a keyboard entry replaces the text whole.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,%1}").arg(limit)), box));
    // The box's key, focus and mouse events go to FrmLogIn::eventFilter, which is how a tap opens
    // the keyboard and how focus sets lvActiveBox.
    box->installEventFilter(form);
    return box;
}
} // namespace

FrmLogIn::FrmLogIn()
{
    setObjectName(QStringLiteral("FrmLogIn"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepOffTaskBar(this);
    // 9840 x 10785 twips is 656 x 719 pixels.
    resize(twipsSize(9840, 10785));
    // The offset is 272,140 pixels; in the terminal's 767-pixel-high area placeInBoard moves the
    // window back up to a top of 48 (767 - 719).
    placeInBoard(this, twipsPoint(4080, 2100)); // its 719 pixels would run past a 768-pixel screen at 140
    setBackColor(this, Palette::DialogBlue);
    setAutoFillBackground(true);

    txt_member_code = memberBox(this, "txt_member_code", twipsRect(3840, 4920, 3975, 960), 10);
    // Limits of 10 and 8 characters: with the password's pattern ".{0,8}", a ninth typed character
    // is refused.
    txt_member_pass = memberBox(this, "txt_member_pass", twipsRect(3840, 6240, 3975, 960), 8);
    txt_member_pass->setEchoMode(QLineEdit::Password);
    auto *mask = new StarMask;
    // setStyle does not take ownership, so parenting the style to the box ends its life with the
    // box.
    mask->setParent(txt_member_pass);
    txt_member_pass->setStyle(mask);

    btn_ok = new fpBtn(this, QStringLiteral("btn_ok"), QStringLiteral("로그인"), twipsRect(1200, 7440, 3495, 1245));
    btn_exit = new fpBtn(this, QStringLiteral("btn_exit"), QStringLiteral("종료"), twipsRect(4800, 7440, 3405, 1260));
    for (fpBtn *b : {btn_ok, btn_exit}) {
        b->setFont(formFont(QStringLiteral("굴림"), 24, true));
        b->setForeColor(Qt::white);
    }
    btn_ok->setBackColor(QColor(0, 150, 80));
    btn_exit->setBackColor(QColor(210, 60, 60));
    connect(btn_ok, &QAbstractButton::clicked, this, &FrmLogIn::btn_ok_Click);
    connect(btn_exit, &QAbstractButton::clicked, this, &FrmLogIn::btn_exit_Click);

    Label1 = newLabel(this, QStringLiteral("Label1"), QStringLiteral("VERSION 1.0"), twipsRect(7200, 10200, 2400, 375),
                      formFont(QStringLiteral("Arial"), 11.25, true));
    setForeColor(Label1, Qt::white);

    // Eleven keys, 0 to 9 and then backspace at index 10, six to a row: key 7 sits at column 1,
    // row 1, that is twips 1740,9780, or pixels 116,652.
    for (int i = 0; i <= 10; ++i) {
        auto *b = new fpBtn(this, QStringLiteral("fpBtn_1_%1").arg(i),
                            i < 10 ? QString::number(i) : QStringLiteral("←"),
                            twipsRect(240 + (i % 6) * 1500, 8880 + (i / 6) * 900, 1400, 800));
        // i is captured by value so each key reports its own index.
        connect(b, &QAbstractButton::clicked, this, [this, i] { fpBtn_1_Click(i); });
        b->hide();
        fpBtn_1 << b;
    }
    // The form's own key presses also pass through eventFilter, so Enter signs in wherever focus
    // is.
    installEventFilter(this);
    Form_Load();
}

void FrmLogIn::Form_Load()
{
    // The count starts at 1; a failed try shows its message with the current count before the
    // count goes up.
    m_session.lvTryCount = 1;
    // Only the member-code box gets the Latin-letter input hints.
    gfIME_ENGLISH(txt_member_code);
}

// There is no background picture: the panel names the two boxes itself.
void FrmLogIn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(Palette::DialogBlue));
    p.setPen(Qt::white);
    p.setFont(formFont(QStringLiteral("굴림"), 36, true));
    p.drawText(twipsRect(0, 1200, 9840, 1800), Qt::AlignCenter, QStringLiteral("로그인"));
    p.setFont(formFont(QStringLiteral("굴림"), 20, true));
    // The label boxes end at twips 3700, 140 twips left of the boxes at 3840, and are
    // right-aligned so each name sits just beside its box.
    p.drawText(twipsRect(600, 4920, 3100, 960), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("사원번호"));
    p.drawText(twipsRect(600, 6240, 3100, 960), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("비밀번호"));
}

bool FrmLogIn::eventFilter(QObject *o, QEvent *e)
{
    // The form sees every key before its controls.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        // Enter is consumed here, so the boxes never receive it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btn_ok_Click();
            return true;
        }
    }
    if (o == txt_member_code || o == txt_member_pass) {
        // Focus-in is only noted and not consumed, so the box still takes focus normally.
        if (e->type() == QEvent::FocusIn) lvActiveBox = static_cast<QLineEdit *>(o);
        // The press has already reached the box; only the left-button release is taken, and it
        // opens the keyboard.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            if (o == txt_member_code)
                txt_member_code_Click();
            else
                txt_member_pass_Click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void FrmLogIn::txt_member_code_Click() { fromKeyboard(txt_member_code, false); }
void FrmLogIn::txt_member_pass_Click() { fromKeyboard(txt_member_pass, true); }

void FrmLogIn::fromKeyboard(QLineEdit *box, bool masked)
{
    // Set here as well, so the digit keys reach this box even if it never took focus.
    lvActiveBox = box;
    frmKey2_EnglishandNum *keys = frmKey2_EnglishandNum::instance();
    keys->setMasked(masked);
    const QString typed = frmKey2_EnglishandNum::ask();
    // An empty answer from the keyboard leaves the box's text as it was.
    if (!typed.isEmpty()) box->setText(typed);
    // A password does not stay behind in the keyboard's result.
    if (masked) frmKey2_EnglishandNum::KEYPAD_no.clear();
}

void FrmLogIn::fpBtn_1_Click(int index)
{
    // Until a box has been focused or tapped, the digit keys do nothing.
    if (!lvActiveBox) return;
    const QString t = lvActiveBox->text();
    // Index 10 deletes the last character, and does nothing on an empty box.
    if (index < 10)
        lvActiveBox->setText(t + QString::number(index));
    else if (!t.isEmpty())
        lvActiveBox->setText(t.left(t.size() - 1));
}

bool FrmLogIn::gfMEMBER_CHECK(const QString &ID, const QString &PASS)
{
    // Only SignIn::LookUp::Found counts as true; the look-up writes the member's name into
    // m_session.lvMemberName.
    return SignIn::memberLookUp(ID, PASS, &m_session.lvMemberName, kCaption) == SignIn::LookUp::Found;
}

void FrmLogIn::btn_ok_Click()
{
    switch (m_session.attempt(txt_member_code->text(), txt_member_pass->text(), kCaption)) {
    case SignIn::Outcome::SignedIn:
        gfMSG_INFO(m_session.greeting());
        // The registered instance is hidden and deleted later; a form built by hand is only
        // hidden.
        unloadSelf(this);
        SignIn::openBoard();
        return;
    case SignIn::Outcome::TooMany:
        MsgBox::show(SignIn::Session::tooManyMessage(), MsgBox::OkOnly, MsgBox::Critical, SignIn::Session::failTitle());
        // The database connection is deleted and its pointer cleared before the program exits.
        delete gAdoCn;
        gAdoCn = nullptr;
        ScreenChrome::exitProgram(0);
        return;
    case SignIn::Outcome::Retry:
        MsgBox::show(m_session.retryMessage(m_session.lvTryCount), MsgBox::OkOnly, MsgBox::Information,
                     SignIn::Session::failTitle());
        // The next failure's message then carries the higher count, e.g. the first shows 1 and the
        // second shows 2.
        ++m_session.lvTryCount;
        return;
    case SignIn::Outcome::DbError: return; // reported by the look-up; the operator may try again
    }
}

// Exit ends the program with code 0, the same code as a sign-in ended by too many tries.
void FrmLogIn::btn_exit_Click() { ScreenChrome::exitProgram(0); }
