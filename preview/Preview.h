#pragma once
// build/bin/preview NAME: one screen of the terminal on the demo plant, opened as its opener
// would open it, with the opener's values read from a demo record. A tool of the repository,
// not part of the terminal.
//
// Each preview_<folder>.cpp registers its screens with static registrations; nothing else needs
// editing when a screen is added:
//
//   PREVIEW_SCREEN(frm_S_bigadong2, "비가동 입력: 사유별 비가동 시간 (작업현황의 비가동)")
//   {
//       Preview::runningJob();                      // what the screen reads when it loads
//       Modal::show(frm_S_bigadong2::instance());   // modal screens: returns when closed
//       return nullptr;
//   }
//
// The body returns the modeless screen the tool then waits on (until it is hidden or gone), or
// nullptr for a screen shown modally through Modal::show. A name is the screen's class name.
#include "foundation/ModBas.h"

#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QWidget;
class frm_S_dayReport;
class frm_S_jakupjisi_list;
class frm_S_jakupjisi_list_Total;

namespace Preview {

using Opener = std::function<QWidget *()>;

struct Screen {
    QString name;
    QString description; // one line: what the screen is, and where the terminal opens it
    Opener open;
};

class Register {
public:
    Register(const char *name, const char *description, Opener open);
};

// Every registered screen, by name.
QList<Screen> screens();
const Screen *find(const QString &name);

// Demo records: the first row (or its first value) of a read on the demo plant; empty when none.
QVariant demoValue(const QString &sql, const QVariantList &values = {});
QVariantList demoRow(const QString &sql, const QVariantList &values = {});

// The board, shown as start-up shows it (dialogs place themselves from it).
frm_S_jakupjisi_list_Total *board();
// The running-job screen opened by the board's "생산작업현황" on the demo's first running job
// (optionally of one process), as the screens opened from it expect to find it.
frm_S_dayReport *runningJob(const QString &processCode = QString());
// The older work-order list on the order `seq`, as its opener shows it (the board behind it).
frm_S_jakupjisi_list *olderList(const QString &seq);

// --record KEY: the production record the running-job screen is opened on (unset: none asked).
void setRecord(const QString &key);
const std::optional<QString> &record();

// A screen that prints only on a button press sets here what --pdf presses.
void setPrintStep(std::function<void()> step);
const std::function<void()> &printStep();

// A preview that cannot open what was asked says why; the tool then exits non-zero.
void refuse(const QString &why);
int refusals();

} // namespace Preview

#define PREVIEW_CONCAT2(a, b) a##b
#define PREVIEW_CONCAT(a, b) PREVIEW_CONCAT2(a, b)
#define PREVIEW_SCREEN(NAME, DESCRIPTION)                                                                              \
    static QWidget *PREVIEW_CONCAT(previewOpen_, NAME)();                                                              \
    static const Preview::Register PREVIEW_CONCAT(previewRegister_, NAME)(#NAME, DESCRIPTION,                          \
                                                                          &PREVIEW_CONCAT(previewOpen_, NAME));        \
    static QWidget *PREVIEW_CONCAT(previewOpen_, NAME)()
