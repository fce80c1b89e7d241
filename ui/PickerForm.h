#pragma once
// The picker skeleton the modal pickers share: captioned search boxes (none, one or two), the
// search key cmd_query, the list grid ss with its wrapper CS1, the confirm key cmdSave and the
// close key Command14, placed in twips and scaled by a Sizer. A picker is a subclass that gives
// its columns, its list statement and what a confirm does:
//
//   class frm_S_employee : public Picker<frm_S_employee> {
//       Q_OBJECT
//   public:
//       frm_S_employee() : Picker(pickerLayout()) {   // not "layout()": QWidget has one
//           txtemployee_name = searchBox(0);
//           txtemployee_no = searchBox(1);
//           Form_Load();                 // last: lays the grid out and lists
//       }
//   protected:
//       ColumnTable columns() const override;
//       SqlStatement listStatement() const override;   // reads searchText(0), searchText(1)
//       bool confirm(int row) override;                // row 0: nothing chosen; true closes
//   };
//
// Shown through Modal::show; the close key (and a test's cancel) unloads the single instance.
#include "foundation/ModBas.h"
#include "ui/ColumnTable.h"
#include "ui/FormRuntime.h"
#include "ui/Modal.h"
#include "ui/Palette.h"

#include <QColor>
#include <QList>
#include <QRect>

class clsSpread;
class fpSpread;

struct PickerSearchBox {
    QString captionName; // object name of the caption label
    QString caption;     // its text
    QString editName;    // object name of the search box
    QRect captionTwips;  // left, top, width, height in twips
    QRect editTwips;
};

struct PickerLayout {
    QString name; // object name, window title and error location
    QSize formTwips{8805, 11460};
    QList<PickerSearchBox> searches; // zero, one or two
    QRect queryTwips{6240, 180, 2445, 1320};
    QRect gridTwips{120, 1680, 8565, 8160};
    QRect saveTwips{3720, 9990, 2400, 1320};
    QRect closeTwips{6285, 9990, 2400, 1320};
    bool hasQuery = true; // a picker listing only what it was handed has no search key
    QString queryCaption = QStringLiteral("조회");
    QString saveCaption = QStringLiteral("등록");
    QString closeCaption = QStringLiteral("닫기");
    QColor back{Palette::FormGrey};
    QColor captionBack{Palette::CaptionNavy};
    QColor captionFore{255, 255, 0};
    double captionPoints = 18;
    double editPoints = 20;
    double buttonPoints = 20;
};

class PickerForm : public QWidget, public Modal::Cancelable {
    Q_OBJECT
public:
    ~PickerForm() override;

    QList<QLabel *> captions;   // one per search box, in layout order
    fpBtn *cmd_query = nullptr; // 조회 (index 0 of its control array); null without one
    fpSpread *ss = nullptr;
    fpBtn *cmdSave = nullptr;   // 등록
    fpBtn *Command14 = nullptr; // close
    clsSpread *CS1 = nullptr;   // the picker's own grid wrapper over ss

    FlatEdit *searchBox(int i) const { return m_searches.value(i); }
    QString searchText(int i) const; // as typed; empty for a box the picker lacks

    // Lays the grid out from columns() and, when listOnLoad(), lists. Call at the end of the
    // subclass's constructor, after any controls of its own are placed (the sizer takes the
    // layout then).
    void Form_Load();
    void lsSSInit();
    void lsQuery();          // glRowCnt = rows listed by listStatement()
    int selectedRow() const; // the active row; 0 when the list has none

    void cancelModal() override { Command14_Click(); }

    // Handlers.
    void cmd_query_Click(int Index = 0);
    void cmdSave_Click();
    void Command14_Click();

protected:
    explicit PickerForm(const PickerLayout &layout);

    virtual ColumnTable columns() const = 0;
    virtual SqlStatement listStatement() const = 0;
    // The confirm key with the chosen row (0 when none); true closes the picker.
    virtual bool confirm(int row) = 0;
    virtual bool listOnLoad() const { return true; }
    // Closing: the single instance unloads (Picker<T> below); a plain hide otherwise.
    virtual void closePicker() { hide(); }

private:
    QList<FlatEdit *> m_searches;
    Sizer *m_sizer = nullptr;
};

// A picker that is a single global form: the close key unloads the registered instance.
template <class T> class Picker : public PickerForm, public SingleForm<T> {
public:
    using SingleForm<T>::instance;
    using SingleForm<T>::exists;
    using SingleForm<T>::unload;

protected:
    explicit Picker(const PickerLayout &layout) : PickerForm(layout) {}
    void closePicker() override { SingleForm<T>::unloadSelf(static_cast<T *>(this)); }
};
