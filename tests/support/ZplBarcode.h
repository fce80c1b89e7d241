#pragma once
// The Code 128 barcodes of a ZPL label as a scanner reads them off the printed label: each ^BC
// field's data is turned into the symbol values a Zebra printer draws (its invocation codes
// applied, an unpaired digit in subset C dropped as the printer drops it), the bars are drawn
// into an image at the module width of ^BY, and zbarimg (zbar-tools) decodes it. A missing tool is
// an error, never an empty result that passes for "no barcode".
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ZplBarcode {

// The symbol values of a ^BC field's data (mode N), start and check value and stop included.
// Empty with `error` set for data the printer would not take.
QList<int> symbols(const QString &fieldData, QString *error = nullptr);

// The bars and spaces of `values`, one flag per module (true: bar), quiet zones included.
QList<bool> modules(const QList<int> &values);

// Every ^BC field of `label` as scanned: "CODE-128:data" each, in label order. Empty with `error`
// set when a field cannot be drawn or a tool is missing or fails.
QStringList scan(const QByteArray &label, QString *error = nullptr);

} // namespace ZplBarcode
