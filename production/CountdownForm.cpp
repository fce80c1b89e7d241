/*
 * Builds the countdown dialog as a frameless, always-on-top window and starts its tick on load. It
 * ends with Accepted when the count runs out or Rejected on cancel, and both go through the
 * subclass's finish. Each timeout shows the next second from Countdown::State. The timer is
 * stopped before finish so that no further tick arrives.
 */
#include "production/CountdownForm.h"

#include "ui/Palette.h"

#include <QFontMetrics>
#include <QTimer>

CountdownForm::CountdownForm(const QString &name, const QStringList &message) : QWidget(nullptr)
{
    setObjectName(name);
    setWindowTitle(name);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    keepOffTaskBar(this);
    setBackColor(this, Palette::DialogBlue);
    resize(twipsSize(10950, 2220));
    m_message = message.join(QLatin1Char('\n'));

    const QFont font = formFont(QStringLiteral("굴림"), 18, true);
    Lb_msg = newLabel(this, QStringLiteral("Lb_msg"), m_message, twipsRect(360, 240, 7920, 1740), font);
    // The seconds sit over the three blanks after the first words of the first line.
    const QString lead = message.value(0).section(QStringLiteral("   "), 0, 0);
    const QFontMetrics fm(font);
    const int left = Lb_msg->x() + fm.horizontalAdvance(lead) + fm.horizontalAdvance(QLatin1Char(' ')) / 2;
    Lb_Sec = newLabel(this, QStringLiteral("Lb_Sec"), QString(),
                      QRect(left, Lb_msg->y(), fm.horizontalAdvance(QStringLiteral("   ")), fm.height()), font,
                      Qt::AlignHCenter | Qt::AlignTop);
    setForeColor(Lb_Sec, QColor(255, 0, 0));

    Command14 = new fpBtn(this, QStringLiteral("Command14"), QStringLiteral("취소"), twipsRect(8520, 360, 2220, 1500));
    Command14->setFont(formFont(QStringLiteral("굴림"), 24, true));
    connect(Command14, &QAbstractButton::clicked, this, [this] { Command14_Click(); });

    Timer2 = new QTimer(this);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });

    m_sizer = new Sizer(this);
    m_sizer->capture();
    // The constructor runs the load itself, so building the form also starts the countdown.
    Form_Load();
}

void CountdownForm::Form_Load()
{
    const QSize board = mainBoardSizeTwips();
    placeInBoard(this, twipsPoint(board.width() / 4.0, board.height() / 4.0));
    Lb_msg->setText(m_message);
    // Resetting the state makes each load start again from "5". Traced with lvSec 4, the ticks
    // show 4, 3, 2, 1 and then 0. The tick that shows 0 returns true, so Accepted comes on the
    // fifth tick, about five seconds at 1000 ms.
    m_state = Countdown::State();
    Lb_Sec->setText(m_state.shown);
    Timer2->start(Countdown::tickMs());
}

void CountdownForm::Timer2_Timer()
{
    Lb_msg->setText(m_message);
    const bool last = m_state.tick();
    Lb_Sec->setText(m_state.shown);
    if (last) {
        Timer2->stop();
        finish(Countdown::Outcome::Accepted);
    }
}

void CountdownForm::Command14_Click()
{
    // The timer is stopped first so that no pending tick can also end the dialog as Accepted.
    Timer2->stop();
    finish(Countdown::Outcome::Rejected);
}
