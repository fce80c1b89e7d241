/*
 * Shows a route card in a single print preview dialog that lives as long as the report object. The
 * dialog is built on the first showCard, and its paintRequested handler draws whatever m_card
 * holds at each repaint. A later showCard therefore only replaces m_card and refreshes the preview
 * or shows it. The report owns the printer, and the destructor deletes the dialog through the
 * guarded pointer.
 */
#include "reports/DataReport1.h"

#include "ui/PrintPreview.h"

#include <QPainter>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

DataReport1::DataReport1() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("DataReport1"));
    RouteCard::setupPrinter(*m_printer);
}

DataReport1::~DataReport1() { delete m_preview.data(); }

void DataReport1::showCard(const RouteCard::Card &card)
{
    m_card = card;
    if (!m_preview) {
        m_preview = new QPrintPreviewDialog(m_printer.get(), mainBoard(), Qt::Window);
        m_preview->setObjectName(QStringLiteral("DataReport1Window"));
        m_preview->setWindowTitle(QStringLiteral("공정이동표"));
        // Closing only hides the dialog, so the pointer stays valid and the next showCard reuses
        // it with its connection.
        m_preview->setAttribute(Qt::WA_DeleteOnClose, false);
        PrintPreview::prepare(m_preview);
        connect(m_preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) {
            RouteCard::setupPrinter(*p);
            QPainter painter(p);
            RouteCard::draw(painter, QRectF(QPointF(0, 0), p->pageRect(QPrinter::DevicePixel).size()), m_card);
        });
    }
    // Modeless: the production report stays usable while the card is shown.
    m_preview->setWindowModality(Qt::NonModal);
    // A hidden dialog paints on show(), but a visible one paints again only when its preview
    // widgets are told to update.
    if (m_preview->isVisible()) {
        // A visible preview redraws the new card.
        const auto views = m_preview->findChildren<QPrintPreviewWidget *>();
        for (QPrintPreviewWidget *v : views) v->updatePreview();
        bringToFront(m_preview);
    } else {
        m_preview->show();
    }
}

void DataReport1::hide()
{
    if (m_preview) m_preview->hide();
}
