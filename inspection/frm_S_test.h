#pragma once
// Moulding-condition sheet of the job on the running-job screen: 44 machine settings and
// readings, each typed on the inspection keypad, stored as one row per work order.
#include "ui/FormRuntime.h"

#include <QStringList>
#include <QVector>

// A value box of the sheet: its text drawn whole, in its own font or a smaller one down to 12
// pixels, on two lines where one would need less.
class MoldValueLabel : public TouchLabel {
    Q_OBJECT
public:
    using TouchLabel::TouchLabel;
    struct Fitted {
        QStringList lines;
        QFont font;
    };
    static Fitted fit(const QFont &font, const QString &text, const QSize &box);
    Fitted fitted() const; // as drawn now
    QRect textBox() const;

protected:
    void paintEvent(QPaintEvent *e) override;
};

class frm_S_test : public QWidget, public SingleForm<frm_S_test> {
    Q_OBJECT
public:
    frm_S_test();
    ~frm_S_test() override;

    QLabel *lblOp_Seq_Sub = nullptr;   // hidden: the work order's seq
    QLabel *lblProduct_code = nullptr; // hidden
    QLabel *lblPumbun = nullptr;
    QLabel *lblProduct_name = nullptr;
    QLabel *lblDate = nullptr;

    // The value labels, control arrays by index.
    QVector<TouchLabel *> lbl_cylinder, lbl_sacul, lbl_speed, lbl_mm; // 0 .. 4
    QVector<TouchLabel *> lbltime_s, lbltime_n, lbltime_h;            // 0 day, 1 night
    QVector<TouchLabel *> lbl_shot_ju, lbl_shot_ya, lbl_gadong_ju, lbl_gadong_ya, lbl_cv_ju, lbl_cv_ya; // 0 .. 2

    fpBtn *btnCancel = nullptr;
    fpBtn *btnSave = nullptr;

    void lsQuery();

    // The value label of a column ("cylinder1", "time_s_ya", "shot_ju3", ...).
    TouchLabel *valueLabel(const QString &column) const;

    // Handlers.
    void Form_Load();
    void lbl_cylinder_Click(int Index);
    void lbl_sacul_Click(int Index);
    void lbl_speed_Click(int Index);
    void lbl_mm_Click(int Index);
    void lbltime_s_Click(int Index);
    void lbltime_n_Click(int Index);
    void lbltime_h_Click(int Index);
    void lbl_shot_ju_Click(int Index);
    void lbl_shot_ya_Click(int Index);
    void lbl_gadong_ju_Click(int Index);
    void lbl_gadong_ya_Click(int Index);
    void lbl_cv_ju_Click(int Index);
    void lbl_cv_ya_Click(int Index);
    void btnSave_Click();
    void btnCancel_Click();

private:
    void valueEntry(QLabel *label);
    Sizer *m_sizer = nullptr;
    bool m_keyUnread = false; // the job's key could not be read: nothing is loaded or saved
};
