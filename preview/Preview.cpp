/*
 * Keeps a name-ordered registry of preview screens, filled by Register objects. It gives preview
 * openers helpers for database lookups on the shared connection and for opening the job board, the
 * running-job screen of the first running order, and the older-job list. It also holds
 * process-wide state that an opener sets and a later step reads: a record key, a print step, and a
 * count of refusals reported on stderr.
 */
#include "preview/Preview.h"

#include "foundation/ModDB.h"
#include "foundation/WorkStatus.h"
#include "production/DayReportHandOver.h"
#include "production/frm_S_dayReport.h"
#include "production/frm_S_jakupjisi_list.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "production/RunningJob.h"

#include <QMap>
#include <QTextStream>

namespace Preview {

namespace {

QMap<QString, Screen> &registry()
{
    // The map is a function-local static built on first use, so a Register constructed during
    // static initialization in another file finds it ready.
    static QMap<QString, Screen> r;
    return r;
}

std::optional<QString> g_record;
std::function<void()> g_printStep;
int g_refusals = 0;

} // namespace

Register::Register(const char *name, const char *description, Opener open)
{
    const QString n = QString::fromUtf8(name);
    // Registering the same name again replaces the earlier screen.
    registry().insert(n, Screen{n, QString::fromUtf8(description), std::move(open)});
}

// QMap returns its values in name order.
QList<Screen> screens() { return registry().values(); }

const Screen *find(const QString &name)
{
    auto it = registry().constFind(name);
    // The returned pointer points into the registry and stays valid only while no further screen
    // is registered.
    return it == registry().constEnd() ? nullptr : &it.value();
}

QVariant demoValue(const QString &sql, const QVariantList &values)
{
    return gfGET_VALUE(SqlStatement(sql, values), gAdoCn, QStringLiteral("preview"));
}

QVariantList demoRow(const QString &sql, const QVariantList &values)
{
    return gfGET_ROW(SqlStatement(sql, values), gAdoCn, QStringLiteral("preview"));
}

frm_S_jakupjisi_list_Total *board()
{
    frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();
    b->move(0, 0);
    b->show();
    return b;
}

frm_S_dayReport *runningJob(const QString &processCode)
{
    board();
    // The query picks the running order with the lowest seq, limited to one process when a code is
    // given.
    SqlStatement st(QStringLiteral("SELECT o.seq, p.type, o.process_code, o.equipment_code"));
    st.line(QStringLiteral("  FROM B_JAKUPJISI_MASTER o"));
    st.line(QStringLiteral("  JOIN B_PRODUCT_MASTER p ON p.product_code = o.product_code"));
    st.line(QStringLiteral(" WHERE o.end_yn = ?"), {WorkStatus::Running});
    if (!processCode.isEmpty()) st.line(QStringLiteral("   AND o.process_code = ?"), {processCode});
    st.line(QStringLiteral(" ORDER BY o.seq"));
    const QVariantList order = gfGET_ROW(st, gAdoCn, QStringLiteral("preview"));
    // Fewer than four fields means no running order matched.
    if (order.size() >= 4)
        openDayReport(RunningJob::handOverOnOpen(order[0].toString(), order[1].toString(), order[2].toString(),
                                                 order[3].toString()));
    else
        frm_S_dayReport::instance()->show(); // a plant without running jobs: the empty screen
    return frm_S_dayReport::instance();
}

frm_S_jakupjisi_list *olderList(const QString &seq)
{
    board();
    frm_S_jakupjisi_list *f = frm_S_jakupjisi_list::instance();
    // lvSeq is set before showing and searching, so the search uses it.
    f->lvSeq = seq;
    f->show();
    f->btnFind_Click();
    return f;
}

void setRecord(const QString &key) { g_record = key; }
const std::optional<QString> &record() { return g_record; }

void setPrintStep(std::function<void()> step) { g_printStep = std::move(step); }
const std::function<void()> &printStep() { return g_printStep; }

void refuse(const QString &why)
{
    QTextStream(stderr) << "preview: " << why << "\n";
    // Each refusal is counted so that a caller can check refusals() afterwards.
    ++g_refusals;
}
int refusals() { return g_refusals; }

} // namespace Preview
