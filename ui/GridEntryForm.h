#pragma once
// The running job's grid-and-keypad entry pop-ups: a blue borderless window holding the grid `ss`
// with its wrapper `CS1`, save `cmdSave` and close `Command14`; a tap on the one number column
// opens the numeric keypad clear of the cell and writes what was confirmed into it.
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

class clsSpread;
class fpSpread;

// Where the pieces sit, in twips.
struct GridEntryLayout {
    QSize form;
    QRect grid;
    QString saveCaption;
    QRect save;
    QRect close;
};

class GridEntryForm : public QWidget, public Modal::Cancelable {
    Q_OBJECT
public:
    ~GridEntryForm() override;

    fpSpread *ss = nullptr;
    fpBtn *cmdSave = nullptr;   // save
    fpBtn *Command14 = nullptr; // close without saving
    clsSpread *CS1 = nullptr;   // the pop-up's own grid wrapper over ss

    void cancelModal() override { Command14_Click(); }

    // Handlers.
    void ss_Click(int Col, int Row);
    virtual void cmdSave_Click() = 0;
    virtual void Command14_Click() = 0;

protected:
    GridEntryForm(const QString &name, const GridEntryLayout &layout, const QString &numberColumn);
    // Takes the current placing as the one the window is resized by; call again once the grid has
    // changed its own height.
    void captureLayout();
    // Whether what the keypad gave for `row` goes into its cell; a pop-up refuses here, with its
    // own notice, a value its record cannot hold.
    virtual bool acceptEntry(int row, const QString &typed)
    {
        Q_UNUSED(row);
        Q_UNUSED(typed);
        return true;
    }

private:
    QString m_numberColumn;
    Sizer *m_sizer = nullptr;
};
