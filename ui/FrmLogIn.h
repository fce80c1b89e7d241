#pragma once
// Member sign-in: member code and password from the letters-and-digits keyboard (or typed), three
// tries, then the work-order board. The decisions live in foundation/SignIn.
#include "foundation/SignIn.h"
#include "ui/FormRuntime.h"

#include <QVector>

class FrmLogIn : public QWidget, public SingleForm<FrmLogIn> {
    Q_OBJECT
public:
    FrmLogIn();

    QLineEdit *txt_member_code = nullptr;
    QLineEdit *txt_member_pass = nullptr;
    fpBtn *btn_ok = nullptr;
    fpBtn *btn_exit = nullptr;
    QLabel *Label1 = nullptr;
    QVector<fpBtn *> fpBtn_1; // laid out hidden: digits 0 to 9 and backspace into lvActiveBox

    // True when a member row matches; its name is then in lvMemberName.
    bool gfMEMBER_CHECK(const QString &ID, const QString &PASS);

    int tryCount() const { return m_session.lvTryCount; }
    QString memberName() const { return m_session.lvMemberName; }
    QLineEdit *activeBox() const { return lvActiveBox; }

    void btn_ok_Click();
    void btn_exit_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void Form_Load();
    void txt_member_code_Click();
    void txt_member_pass_Click();
    void fromKeyboard(QLineEdit *box, bool masked);
    void fpBtn_1_Click(int index);

    SignIn::Session m_session; // lvTryCount, lvMemberName
    QLineEdit *lvActiveBox = nullptr;
};
