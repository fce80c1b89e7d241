#pragma once
// The demo plant with the running-job screen on one of its running records, a fixed clock, and
// operator actions on the pickers' grids and the numeric keypad.
#include "tests/support/gui/Plant.h"
#include "tests/support/Tap.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "production/frm_S_dayReport.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/frmKey2.h"
#include "ui/Modal.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

namespace PickerFixture {

inline QDateTime fixedNow() { return QDateTime(QDate(2024, 5, 12), QTime(10, 30, 45)); }

// Builds the demo database (plus `extraSql`), connects and answers every box and modal form.
inline bool setUp(const QTemporaryDir &dir, const QString &extraSql = QString())
{
    return Plant::open(dir, extraSql, fixedNow());
}

inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

inline void resetSeams()
{
    Modal::clearScripts();
    Modal::clearHistory();
    MsgBox::clearHistory();
}

using Plant::exec;
using Plant::value;

// Key of the demo's running record of a product (its order is in progress).
inline QString runningRecord(const QString &product)
{
    return value(QStringLiteral("SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE Product_Code = ? AND Edate = ''"),
                 {product})
        .toString();
}

// The running-job screen on a record, as the board's "생산작업현황" hands it over.
inline frm_S_dayReport *openJob(const QString &op)
{
    const QString seq = value(QStringLiteral("SELECT Seq FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {op}).toString();
    const QString process = value(QStringLiteral("SELECT process_code FROM B_JAKUPJISI_MASTER WHERE seq = ?"), {seq})
                                .toString();
    const QString kind = value(QStringLiteral("SELECT p.type FROM B_JAKUPJISI_MASTER o JOIN B_PRODUCT_MASTER p "
                                              "ON p.product_code = o.product_code WHERE o.seq = ?"),
                               {seq})
                             .toString();
    frm_S_dayReport *f = frm_S_dayReport::instance();
    f->lblProduct_Gubun->setText(kind);
    f->show();
    f->lblProcess_code->setText(process);
    f->lblseq->setText(seq);
    f->lblOp_seq_sub->setText(op);
    f->lsQuery();
    return f;
}

using Tap::tap;
using Tap::tapCell;

// A tap on a grid cell named by its column id.
inline void tapCell(clsSpread *cs, const QString &colId, int row)
{
    tapCell(cs->cSPR(), cs->cSPR()->colFromId(colId), row);
}

// A finger laid on a grid cell and drawn `rows` rows up (down when negative) before it lifts:
// a scroll of the list, or a block selection where the grid selects one.
inline void dragFrom(fpSpread *g, int col, int row, int rows)
{
    const QModelIndex i = g->model()->index(row - 1, col - 1);
    g->scrollTo(i);
    QWidget *vp = g->viewport();
    const QPoint from = g->visualRect(i).center();
    auto send = [vp](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, vp->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    const int step = g->rowHeight(row - 1) * (rows < 0 ? -1 : 1);
    for (int k = 1; k <= qAbs(rows); ++k) send(QEvent::MouseMove, from - QPoint(0, k * step), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from - QPoint(0, qAbs(rows) * step), Qt::NoButton);
}

inline void dragFrom(clsSpread *cs, const QString &colId, int row, int rows)
{
    dragFrom(cs->cSPR(), cs->cSPR()->colFromId(colId), row, rows);
}

// Typing or scanning into a box: one key event per character (Korean too).
inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Presses the digits on the numeric keypad, then confirm (or close).
inline Modal::Script keypad(const QString &digits, bool confirm = true)
{
    return [digits, confirm](QWidget *w) {
        auto *k = qobject_cast<frmKey2 *>(w);
        QVERIFY(k);
        fpBtn *keys[10] = {k->cmd0, k->cmd1, k->cmd2, k->cmd3, k->cmd4, k->cmd5, k->cmd6, k->cmd7, k->cmd8, k->cmd9};
        for (QChar c : digits) tap(keys[c.digitValue()]);
        tap(confirm ? k->Command13 : k->Command14);
    };
}

// Column texts of every grid row, top to bottom.
inline QStringList column(clsSpread *cs, const QString &colId)
{
    QStringList out;
    for (int r = 1; r <= cs->cSPR()->maxRows(); ++r) out << cs->TextWithColID(colId, r);
    return out;
}

inline int rowOf(clsSpread *cs, const QString &colId, const QString &text)
{
    return int(column(cs, colId).indexOf(text)) + 1;
}

} // namespace PickerFixture
