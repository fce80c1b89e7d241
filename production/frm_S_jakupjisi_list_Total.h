#pragma once
// The work-order board: the hub of the running terminal, loaded for the whole run.
#include <QWidget>

class frm_S_jakupjisi_list_Total : public QWidget {
    Q_OBJECT
public:
    static frm_S_jakupjisi_list_Total *instance(); // created on first use
    static bool exists();

    void btnFind_Click();
    void lsQuery();
private:
    explicit frm_S_jakupjisi_list_Total(QWidget *parent = nullptr);
};
