/*
 * Shows two large touch labels on a frameless window: one for the head office and one for the
 * plant site named by SignIn. Touching either one selects the matching database. choose then
 * unloads this form, passes the database name and this form's object name to SignIn, and opens the
 * board.
 */
#include "ui/frm_S_Login.h"

#include "foundation/SignIn.h"
#include "ui/Palette.h"

frm_S_Login::frm_S_Login()
{
    setObjectName(QStringLiteral("frm_S_Login"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepOffTaskBar(this);
    resize(twipsSize(12045, 2730));
    setBackColor(this, Palette::DialogBlue);
    setAutoFillBackground(true);

    const QFont big = formFont(QStringLiteral("굴림"), 80.25, true);
    lbl_zav = new TouchLabel(this, QStringLiteral("lbl_zav"), QStringLiteral("본 사"), twipsRect(120, 480, 5775, 2055),
                             big);
    setForeColor(lbl_zav, QColor(0, 128, 0));
    // The plant label's text is read from SignIn::plantSiteName() once, when the form is
    // constructed.
    lbl_tolvarin = new TouchLabel(this, QStringLiteral("lbl_tolvarin"), SignIn::plantSiteName(),
                                  twipsRect(6120, 480, 5775, 2055), big);
    setForeColor(lbl_tolvarin, QColor(192, 0, 192));
    // Both labels end in choose; only the database name they pass differs.
    connect(lbl_zav, &TouchLabel::clicked, this, &frm_S_Login::lbl_zav_Click);
    connect(lbl_tolvarin, &TouchLabel::clicked, this, &frm_S_Login::lbl_tolvarin_Click);
}

void frm_S_Login::lbl_zav_Click() { choose(SignIn::headOfficeDatabase()); }
void frm_S_Login::lbl_tolvarin_Click() { choose(SignIn::plantDatabase()); }

void frm_S_Login::choose(const QString &dbName)
{
    unloadSelf(this);
    SignIn::chooseDatabase(dbName, objectName());
    SignIn::openBoard();
}
