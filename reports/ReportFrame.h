#pragma once
// The frame the three report screens share: navigation bar with the clock, title band, grid,
// action bar with the view-all button, and seven process buttons that narrow the grid to one
// process. A screen gives its own query, captions and own bar button.
#include "foundation/ModBas.h"
#include "reports/ReportQueries.h"
#include "ui/FormRuntime.h"

#include <array>
#include <QString>
#include <QVector>
#include <QWidget>

class QTimer;
class ScreenChrome;
class clsSpread;
class fpSpread;

class ReportFrame : public QWidget {
    Q_OBJECT
public:
    // The openers' entry point: every process again, view-all highlighted.
    void btnFind_Click();

    // Navigation bar.
    fpBtn *btnJakupJisi = nullptr;    // 작업지시목록
    fpBtn *btnDayReport = nullptr;    // 생산작업현황
    fpBtn *btnBadList = nullptr;      // 불량내역
    fpBtn *btnBigadongList = nullptr; // 비가동내역
    fpBtn *btnJakupList = nullptr;    // 실적내역
    QLabel *lblDate = nullptr;
    QLabel *lblTime = nullptr;
    fpBtn *btnExit = nullptr; // 종료
    // Title band.
    QLabel *lblWC_name = nullptr;
    // The grid.
    fpSpread *ss = nullptr;
    // Action bar.
    fpBtn *btnFind = nullptr;
    // Process bar: a shown button carries a process name and, in its "Tag" property, its code.
    std::array<fpBtn *, 7> btnEquipment{};
    QTimer *Timer1 = nullptr;

    void btnEquipment_Click(int index);
    // The process code of a process button ("" when it has none).
    QString tagOf(int index) const;

    static QColor highlightColor() { return QColor(255, 128, 0); }
    static QColor plainColor() { return QColor(250, 250, 252); }

protected:
    // `viewAllCaption` is btnFind's caption; `background` the form's colour.
    ReportFrame(const QString &formName, const QString &viewAllCaption, const QColor &background);
    ~ReportFrame() override;

    // The screen's own: its bar button, its grid layout and its query (which refills the process
    // buttons first), and what follows a query (the label counts of the production report).
    virtual fpBtn *ownBarButton() const = 0;
    virtual void lsSSInit() = 0;
    virtual void lsQuery() = 0;
    virtual void afterQuery() {}

    // Call once the screen's own controls are placed: sizer, grid wrapper, load.
    void finishConstruction();

    void lsFilterClear();
    // Puts the pairs on the process buttons in order and hides the rest; colours stay.
    void fillProcessButtons(const QVector<ReportQueries::ProcessPair> &pairs);
    // Binds the statement into the grid; an empty grid after a failure.
    void bindGrid(const SqlStatement &sql);

    QString formName() const { return m_formName; }
    // True while the form loads (its first query runs before any opener's view-all).
    bool loading() const { return m_loading; }

    clsSpread *CS = nullptr;
    QString lvFilterSQL; // process code of the condition; empty for every process

private:
    void Form_Load();
    void applyHighlight();
    // True when a shown process button carries the condition's code.
    bool showsFilteredProcess() const;
    void btnJakupJisi_Click();
    void btnDayReport_Click();
    void btnBadList_Click();
    void btnBigadongList_Click();
    void btnJakupList_Click();
    void btnExit_Click();

    QString m_formName;
    bool m_loading = false;
    ScreenChrome *m_chrome = nullptr;
    Sizer *m_sizer = nullptr;
};
