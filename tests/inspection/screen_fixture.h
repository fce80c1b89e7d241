#pragma once
// Operator actions on the self-inspection screen and its dialogs: taps on grid cells, keys of the
// inspection keypad, and the screen opened on a demo job as an opener does it.
#include "jaju_fixture.h"
#include "tests/support/Tap.h"

#include "inspection/frm_S_jajutest.h"
#include "inspection/frmKey2_jaju.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"

#include <QCoreApplication>
#include <QTest>

namespace ScreenFx {

inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

using Tap::tap;
using Tap::tapCell;

// Keys of the inspection keypad: digits, '.' the point, 'K' OK, 'G' NG, '<' backspace; then
// confirm, or close when `confirm` is false.
inline void pressKeys(frmKey2_jaju *k, const QString &keys)
{
    fpBtn *digits[10] = {k->cmd0, k->cmd1, k->cmd2, k->cmd3, k->cmd4, k->cmd5, k->cmd6, k->cmd7, k->cmd8, k->cmd9};
    for (const QChar c : keys) {
        if (c.isDigit())
            tap(digits[c.digitValue()]);
        else if (c == QLatin1Char('.'))
            tap(k->Command3);
        else if (c == QLatin1Char('K'))
            tap(k->cmdOK);
        else if (c == QLatin1Char('G'))
            tap(k->cmd_NG);
        else if (c == QLatin1Char('<'))
            tap(k->cmdBackSpace);
    }
}

inline Modal::Script keypad(const QString &keys, bool confirm = true)
{
    return [keys, confirm](QWidget *w) {
        auto *k = qobject_cast<frmKey2_jaju *>(w);
        QVERIFY(k);
        pressKeys(k, keys);
        tap(confirm ? k->Command13 : k->Command14);
    };
}

// The screen on a job, as an opener fills it.
inline frm_S_jajutest *open(const QString &product, const QString &seq, const QString &juya, const QString &testNum,
                            const QString &qty = QStringLiteral("120"))
{
    frm_S_jajutest *f = frm_S_jajutest::instance();
    f->lblproduct_code->setText(product);
    f->lbl_seq->setText(seq);
    f->lbljuya->setText(juya);
    f->lbltest_num->setText(testNum);
    f->lblipha_su->setText(qty);
    f->lsQuery();
    f->show();
    return f;
}

inline int rowOf(clsSpread *cs, const QString &item)
{
    for (int r = 1; r <= cs->cSPR()->maxRows(); ++r)
        if (cs->TextWithColID(QStringLiteral("세부출하검사번호"), r) == item) return r;
    return 0;
}

// Enters `keys` on the keypad into the reading `x` of the item's row.
inline void enter(frm_S_jajutest *f, const QString &item, const QString &x, const QString &keys, bool confirm = true)
{
    Modal::setNextScript(keypad(keys, confirm));
    tapCell(f->ss, f->ss->colFromId(x), rowOf(f->CS1, item));
}

inline bool red(frm_S_jajutest *f, const QString &colId, int row)
{
    return f->CS1->GetForeColor(f->ss->colFromId(colId), row) == QLatin1String("255");
}

} // namespace ScreenFx
