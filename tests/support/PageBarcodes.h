#pragma once
// The barcodes a scanner reads off a rendered page: the first page of a PDF rasterised by
// pdftoppm (poppler-utils) and decoded by zbarimg (zbar-tools). Both are required: a missing tool
// is an error, never an empty result that passes for "no barcode".
#include <QRectF>
#include <QString>
#include <QStringList>

namespace PageBarcodes {

// The symbols decoded at `dpi`, each as "TYPE:data" (for example "CODE-39:20260310001").
// Empty with `error` set when a tool is missing or fails; empty without an error when the page
// holds nothing readable.
QStringList read(const QString &pdf, int dpi, QString *error = nullptr);

// The same for the part `area` of the page (points from the page's top-left corner): the reader
// reports a symbol once per image, so two copies of one barcode are read one area at a time.
QStringList read(const QString &pdf, int dpi, const QRectF &area, QString *error = nullptr);

// The symbols zbarimg decodes in the image file `image`, as read() gives them.
QStringList decodeImage(const QString &image, QString *error = nullptr);

} // namespace PageBarcodes
