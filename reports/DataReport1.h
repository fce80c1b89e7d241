#pragma once
// The route card's report window: the card read back from the print buffer, drawn on a landscape
// page in a modeless print preview, from which it is printed.
#include "reports/RouteCard.h"
#include "ui/FormRuntime.h"

#include <memory>
#include <QObject>
#include <QPointer>

class QPrinter;
#include <QPrintPreviewDialog>

class DataReport1 : public QObject, public SingleForm<DataReport1> {
    Q_OBJECT
public:
    ~DataReport1() override;

    // Shows `card` in the preview window (created on first use, brought to the front after).
    void showCard(const RouteCard::Card &card);

    const RouteCard::Card &card() const { return m_card; }
    QPrintPreviewDialog *preview() const { return m_preview; }
    QPrinter *printer() const { return m_printer.get(); }
    // Hides and deletes the widget without unloading the single instance.
    void hide();

private:
    friend class SingleForm<DataReport1>;
    DataReport1();

    RouteCard::Card m_card;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<QPrintPreviewDialog> m_preview;
};
