#pragma once
// Site choice: head office or plant database, then the work-order board.
#include "ui/FormRuntime.h"

class frm_S_Login : public QWidget, public SingleForm<frm_S_Login> {
    Q_OBJECT
public:
    frm_S_Login();

    TouchLabel *lbl_zav = nullptr;      // head office
    TouchLabel *lbl_tolvarin = nullptr; // plant site (its place name from deploy.ini)

private:
    void lbl_zav_Click();
    void lbl_tolvarin_Click();
    void choose(const QString &dbName);
};
