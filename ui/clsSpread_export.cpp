// Spreadsheet export and print of the grid wrapper.
#include "ui/clsSpread_export.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/ModFN.h"
#include "foundation/MsgBox.h"
#include "ui/clsSpread.h"
#include "ui/FormRuntime.h"
#include "ui/Modal.h"
#include "ui/PrintPreview.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QUrl>
#include <QWidget>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>

// ---- the snapshot ----

void SpreadExportSheet::SetText(int col, int row, const QString &text)
{
    // Rows and columns count from 1, with the header copies as rows 1 to headerRows. A position
    // outside the sheet is ignored, so row 0 or column cols + 1 changes nothing.
    if (row < 1 || row > rows.size() || col < 1 || col > cols) return;
    Cell &c = rows[row - 1][col - 1];
    c.text = text;
    // The cell is now text, so writeWorkbook writes this string and not a number the snapshot took
    // from the grid.
    c.isNumber = false;
}

void SpreadExportSheet::AddCellSpan(int col, int row, int numCols, int numRows)
{
    // A span is only recorded here, and writeWorkbook merges it later. Zero or negative sizes are
    // dropped, and so is a 1 by 1 span, which would merge a cell with itself.
    if (numCols < 1 || numRows < 1 || (numCols == 1 && numRows == 1)) return;
    spans.append({col, row, numCols, numRows});
}

namespace SpreadExport {

namespace {
// Holds the sheet that current() hands to a screen's lsSSHeader. exportGrid sets it only for the
// length of that call.
SpreadExportSheet *g_current = nullptr;

// Function-local static, so it is built on first use. It stays empty until setFileOpener fills it,
// and openFile falls back to the desktop while it is empty.
FileOpener &fileOpener()
{
    static FileOpener opener;
    return opener;
}

// Drops the last `n` characters of `s`, never half of a surrogate pair.
void chopChars(QString &s, qsizetype n)
{
    // qMin keeps the chop within the string. If the cut leaves a high surrogate at the end, it
    // goes as well: "a😀" is 3 units, chopping 1 leaves "a" plus a half pair, and the result is
    // "a".
    s.chop(qMin(n, s.size()));
    if (!s.isEmpty() && s.at(s.size() - 1).isHighSurrogate()) s.chop(1);
}

// Where each unit of a header text ends: a code ("&&", "&P", "&10", "&\"Arial,Bold\"") or one
// character (a surrogate pair whole). Cuts take whole units, so no code is left half.
QList<qsizetype> unitEnds(const QString &s)
{
    // Each entry is the end offset of one unit. For "&10ab" the ends are 3 ("&10"), then 4 and 5.
    QList<qsizetype> ends;
    qsizetype i = 0;
    // A high surrogate at the very end has no partner, so it counts as a unit of one.
    const auto character = [&](qsizetype at) { return at + (s.at(at).isHighSurrogate() && at + 1 < s.size() ? 2 : 1); };
    while (i < s.size()) {
        // A plain character, or a lone "&" as the last character, is one unit by itself.
        if (s.at(i) != QLatin1Char('&') || i + 1 == s.size()) {
            i = character(i);
        } else if (s.at(i + 1).isDigit()) {
            // Takes "&" and the first digit, then every digit after them, so "&10" is one unit.
            i += 2;
            while (i < s.size() && s.at(i).isDigit()) ++i;
        } else if (s.at(i + 1) == QLatin1Char('"')) {
            // A quote that is never closed runs the unit to the end of the text.
            const qsizetype close = s.indexOf(QLatin1Char('"'), i + 2);
            i = close < 0 ? s.size() : close + 1;
        } else {
            // Any other code is "&" plus one character, such as "&P" or "&&". If that character is
            // a surrogate pair, the pair is taken whole.
            i = character(i + 1);
        }
        ends << i;
    }
    return ends;
}

// A caller's header text as the page setup takes it: codes pass unchanged; only a lone "&" at
// the end, which would join the next part's code, is printed as itself.
QString sectionText(const QString &s)
{
    const QList<qsizetype> ends = unitEnds(s);
    // lastStart is where the last unit begins, or 0 when there is one unit or none. For "Page &"
    // the last unit spans 5 to 6 and is "&", so the result is "Page &&".
    const qsizetype lastStart = ends.size() > 1 ? ends.at(ends.size() - 2) : 0;
    if (!ends.isEmpty() && ends.last() - lastStart == 1 && s.at(lastStart) == QLatin1Char('&'))
        return s + QLatin1Char('&');
    return s;
}

// `s` cut to at most `n` units of text, whole codes only.
QString cutText(const QString &s, qsizetype n)
{
    // A text that is already short enough is returned as it is. Otherwise the longest prefix
    // ending on a unit boundary is kept. With n = 4, "&10abc" becomes "&10a"; with n = 2 it
    // becomes "", because the code "&10" does not fit.
    if (s.size() <= n) return s;
    qsizetype keep = 0;
    for (const qsizetype end : unitEnds(s)) {
        if (end > n) break;
        keep = end;
    }
    return s.left(keep);
}

// A text after a font-size code: a leading digit would be read as more of the size ("&10" then
// "2026" is a size of 102026 points), so a blank parts them.
QString afterSize(const QString &s) { return !s.isEmpty() && s.at(0).isDigit() ? QLatin1Char(' ') + s : s; }

// Builds "&L&10<left>&C[&<size>]<center>&R&10<right>". With all texts empty and size 24 this is
// "&L&10&C&24&R&10", 15 units long.
QString headerCodes(const QString &left, const QString &center, int centerSize, const QString &right)
{
    QString h = QStringLiteral("&L&10") + afterSize(left) + QStringLiteral("&C");
    if (centerSize > 0)
        h += QStringLiteral("&") + QString::number(centerSize) + afterSize(center);
    else
        h += center;
    h += QStringLiteral("&R&10") + afterSize(right);
    return h;
}

// The workbook holds at most 32,767 characters in a cell and 255 in a header, codes included
// (counted here in UTF-16 units, so never more code points either).
constexpr qsizetype kCellMax = 32767;
constexpr qsizetype kHeaderMax = 255;

// At most kCellMax units. chopChars may drop one more unit so that no surrogate pair is split.
QString cellText(const QString &s)
{
    if (s.size() <= kCellMax) return s;
    QString t = s;
    chopChars(t, s.size() - kCellMax);
    return t;
}

// A header that fits: the room is shared, so the longer texts give way together down to one
// length and every part keeps text; a part shorter than its share stays whole.
QString headerCodes(const SpreadPageSetup &p)
{
    // Each part gets sectionText first, so a trailing lone "&" cannot join the codes that follow
    // it.
    const QString texts[3] = {sectionText(p.leftHeader), sectionText(p.centerHeader), sectionText(p.rightHeader)};
    QString h = headerCodes(texts[0], texts[1], p.centerSize, texts[2]);
    if (h.size() <= kHeaderMax) return h;
    // The room is what is left for the texts once the fixed codes are counted, for example 255 −
    // 15 = 240 at size 24.
    qsizetype room = kHeaderMax - headerCodes(QString(), QString(), p.centerSize, QString()).size();
    QList<qsizetype> sizes{texts[0].size(), texts[1].size(), texts[2].size()};
    std::sort(sizes.begin(), sizes.end());
    qsizetype share = 0;
    // Shares the room out, shortest part first. With sizes 10, 200 and 300 and a room of 240: the
    // share is 80, and 10 fits, leaving 230. The next share is 115, and 200 is longer, so the loop
    // stops. The parts become 10, 115 and 115 units, 240 in all.
    for (int i = 0; i < 3; ++i) {
        share = room / (3 - i);
        if (sizes.at(i) > share) break;
        room -= sizes.at(i);
    }
    // Steps the share down until the header fits. This takes up the blanks that afterSize may add
    // in front of a cut text starting with a digit.
    for (; share >= 0; --share) {
        h = headerCodes(cutText(texts[0], share), cutText(texts[1], share), p.centerSize, cutText(texts[2], share));
        if (h.size() <= kHeaderMax) break;
    }
    return h;
}

// dec 2 with sep gives "#,##0.00", and dec 0 without it gives "0". A negative dec is treated like
// 0.
QString numberFormat(int dec, bool sep)
{
    QString f = sep ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (dec > 0) f += QLatin1Char('.') + QString(dec, QLatin1Char('0'));
    return f;
}
} // namespace

// Reads the grid once and copies it. writeWorkbook and render work only from the copy, so the live
// grid is only read.
SpreadExportSheet snapshot(const fpSpread *grid)
{
    SpreadExportSheet s;
    const SpreadModel *m = grid->sheet();
    // The sheet always has at least one header row. writeWorkbook's repeat_rows and render's
    // perPage rely on this.
    s.headerRows = qMax(1, grid->colHeaderRows());
    s.cols = grid->maxCols();
    const int n = grid->maxRows();
    s.rows.reserve(s.headerRows + n);
    for (int c = 1; c <= s.cols; ++c) {
        s.widths << grid->colWidth(c);
        s.hidden << grid->colHidden(c);
    }
    for (int h = 0; h < s.headerRows; ++h) {
        QVector<SpreadExportSheet::Cell> row(s.cols);
        for (int c = 1; c <= s.cols; ++c) {
            // Header rows are read through their header addresses, and h counts from 0.
            row[c - 1].text = grid->text(c, SpreadHeaderRow::address(h));
            row[c - 1].header = true;
        }
        s.rows << row;
    }
    for (int r = 1; r <= n; ++r) {
        QVector<SpreadExportSheet::Cell> row(s.cols);
        for (int c = 1; c <= s.cols; ++c) {
            SpreadExportSheet::Cell &cell = row[c - 1];
            const SpreadStyle st = m->style(c, r);
            // Only Number and Currency styles can become numbers. All other cells stay text.
            if (st.type == SpreadType::Number || st.type == SpreadType::Currency) {
                const QVariant v = m->value(c, r);
                bool ok = false;
                const double d = v.toDouble(&ok);
                // An empty, null or unconvertible value leaves the cell as text. The displayed
                // text below is kept in either case, and render prints that text.
                if (v.isValid() && !v.isNull() && ok) {
                    cell.isNumber = true;
                    cell.number = d;
                    cell.decPlaces = st.decPlaces;
                    cell.showSep = st.showSep;
                }
            }
            cell.text = m->text(c, r);
        }
        s.rows << row;
    }
    return s;
}

// "R&D" becomes "R&&D", so the header prints "R&D" and does not read "&D" as the date.
QString literal(const QString &text)
{
    QString t = text;
    return t.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Walks the same units that unitEnds finds. For "&P/&N" on page 2 of 5 the result is "2/5".
QString printedText(const QString &codes, int page, int pages, const QDateTime &when)
{
    QString out;
    qsizetype start = 0;
    for (const qsizetype end : unitEnds(codes)) {
        const QStringView unit = QStringView(codes).sliced(start, end - start);
        start = end;
        // Plain characters, and a lone "&" at the end, are copied as they are.
        if (unit.size() < 2 || unit.at(0) != QLatin1Char('&')) {
            out += unit;
            continue;
        }
        // toUpper makes "&p" work the same as "&P".
        switch (unit.at(1).toUpper().unicode()) {
        case '&': out += QLatin1Char('&'); break;
        case 'P': out += QString::number(page); break;
        case 'N': out += QString::number(pages); break;
        case 'D': out += when.date().toString(QStringLiteral("yyyy-MM-dd")); break;
        case 'T': out += when.time().toString(QStringLiteral("HH:mm")); break;
        case 'A': out += QStringLiteral("Sheet1"); break;
        default: break; // fonts, sizes, underlining: the print draws its own
        }
    }
    return out;
}

SpreadExportSheet *current() { return g_current; }
void setCurrent(SpreadExportSheet *sheet) { g_current = sheet; }

// For example "Report: 3/4 ." loses ':' and '/', then its trailing point and blank, and becomes
// "Report 34".
QString cleanCaption(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (QChar ch : caption) {
        if (ch.unicode() < 0x20 || ch == QChar(0x7f) || QStringLiteral("/\\:*?\"<>|").contains(ch)) continue;
        out += ch;
    }
    // A name may not end in a blank or a point on the plant's desktops.
    while (!out.isEmpty() && (out.endsWith(QLatin1Char(' ')) || out.endsWith(QLatin1Char('.')))) out.chop(1);
    return out;
}

QString uniquePath(const QString &folder, const QString &caption, const QDateTime &when)
{
    // The stamp is always 12 digits, from year to second.
    const QString stamp = when.toString(QStringLiteral("yyMMddHHmmss"));
    // A file name holds at most 255 units (bytes here, UTF-16 units on the plant's desktops): a
    // long caption is cut, never the stamp or the extension.
    const auto name = [&](const QString &tail) {
        QString c = cleanCaption(caption);
        // A first coarse cut. The loop below then trims one character at a time.
        if (c.size() > 255) chopChars(c, c.size() - 255);
        const auto fits = [&] {
            const QString n = c + stamp + tail;
            // The limit is checked both in UTF-16 units and in the file system's encoding, where
            // one character can take several bytes.
            return n.size() <= 255 && QFile::encodeName(n).size() <= 255;
        };
        while (!fits()) {
            chopChars(c, 1);
            // Cleaned again, because a cut can leave a blank or a point at the end.
            c = cleanCaption(c);
        }
        return c + stamp + tail;
    };
    QDir dir(folder);
    QString path = dir.filePath(name(QStringLiteral(".xlsx")));
    // The name is rebuilt for each number, since a longer tail such as "_2.xlsx" may need a
    // shorter caption.
    for (int i = 2; QFileInfo::exists(path); ++i) path = dir.filePath(name(QStringLiteral("_%1.xlsx").arg(i)));
    return path;
}

bool writeWorkbook(const SpreadExportSheet &sheet, const SpreadPageSetup &setup, const QString &path, QString *error)
{
    const auto reason = [&](const QString &why) {
        // The message is the native path, a line break, and then the reason.
        if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + why;
        return false;
    };
    // The system's own word on why the file cannot be made (the library's would guess at
    // permissions).
    {
        // NewOnly fails when the file already exists, so an existing file is never overwritten. On
        // success an empty file is left for the workbook to replace.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return reason(probe.errorString());
    }
    // From here on the file is this call's own, so a failure removes it. Failures before this
    // point leave the path untouched.
    const auto fail = [&](const QString &why) {
        QFile::remove(path);
        return reason(why);
    };
    // The path is handed to the C library in the file system's encoding.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *wb = workbook_new(file.constData());
    if (!wb) return fail(QStringLiteral("cannot create the workbook"));
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");

    // Every format carries shrink to fit: the whole sheet shrinks its texts into their cells.
    lxw_format *plain = workbook_add_format(wb);
    // Each format built here also shrinks its text to fit the cell.
    format_set_shrink(plain);
    lxw_format *head = workbook_add_format(wb);
    format_set_shrink(head);
    format_set_align(head, LXW_ALIGN_CENTER);
    format_set_align(head, LXW_ALIGN_VERTICAL_CENTER);
    QHash<QString, lxw_format *> numbers;
    // One format is kept per format code. For example, every cell with 2 places and a separator
    // shares the "#,##0.00" format.
    const auto numberFmt = [&](int dec, bool sep) {
        const QString code = numberFormat(dec, sep);
        lxw_format *&f = numbers[code];
        if (!f) {
            f = workbook_add_format(wb);
            format_set_shrink(f);
            format_set_num_format(f, code.toUtf8().constData());
        }
        return f;
    };

    // Every column first gets the shrink format, so cells that are never written still shrink. The
    // loop then sets the grid's own columns.
    worksheet_set_column(ws, 0, LXW_COL_MAX - 1, LXW_DEF_COL_WIDTH, plain);
    for (int c = 0; c < sheet.cols; ++c) {
        lxw_row_col_options opt{};
        opt.hidden = sheet.hidden.value(c) ? 1 : 0;
        // A column with no recorded width gets 10 characters.
        worksheet_set_column_opt(ws, lxw_col_t(c), lxw_col_t(c), sheet.widths.value(c, 10), plain, &opt);
    }

    lxw_error err = LXW_NO_ERROR;
    // Kept outside the loops so the bytes stay alive while each write call reads them.
    QByteArray utf8;
    // Stops at the first error. That error is reported after the workbook is closed.
    for (int r = 0; r < sheet.rows.size() && err == LXW_NO_ERROR; ++r) {
        const QVector<SpreadExportSheet::Cell> &row = sheet.rows.at(r);
        for (int c = 0; c < row.size() && err == LXW_NO_ERROR; ++c) {
            const SpreadExportSheet::Cell &cell = row.at(c);
            if (cell.isNumber) {
                err = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), cell.number,
                                             numberFmt(cell.decPlaces, cell.showSep));
            } else if (!cell.text.isEmpty()) {
                utf8 = cellText(cell.text).toUtf8();
                err = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), utf8.constData(),
                                             cell.header ? head : plain);
            } else if (cell.header) {
                // An empty header cell still gets the centred format. An empty data cell is not
                // written at all.
                err = worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), head);
            }
        }
    }
    for (const SpreadExportSheet::Span &s : sheet.spans) {
        if (err != LXW_NO_ERROR) break;
        // value() gives an empty plain cell when the span's first cell lies outside the sheet.
        const SpreadExportSheet::Cell first = sheet.rows.value(s.row - 1).value(s.col - 1);
        utf8 = cellText(first.text).toUtf8();
        // Converts to the library's rows and columns from 0, last cell included. A span at row 1
        // with 2 rows covers rows 0 and 1.
        err = worksheet_merge_range(ws, lxw_row_t(s.row - 1), lxw_col_t(s.col - 1), lxw_row_t(s.row + s.rows - 2),
                                    lxw_col_t(s.col + s.cols - 2), utf8.constData(), first.header ? head : plain);
    }

    // Page setup: print area and title rows, header and footer, orientation, one page wide,
    // margins, centred across the page.
    const int n = sheet.headerRows;
    // At least the header rows, so a sheet without data rows still has a print area.
    const int last = qMax(n, int(sheet.rows.size()));
    if (err == LXW_NO_ERROR) err = worksheet_print_area(ws, 0, 0, lxw_row_t(last - 1), LXW_COL_MAX - 1);
    // The header rows print again on every page.
    if (err == LXW_NO_ERROR) err = worksheet_repeat_rows(ws, 0, lxw_row_t(n - 1));
    if (err == LXW_NO_ERROR) err = worksheet_set_header(ws, headerCodes(setup).toUtf8().constData());
    // The footer uses the codes &N for the pages and &P for the page.
    if (err == LXW_NO_ERROR) err = worksheet_set_footer(ws, "&C&N페이지 중 &P페이지");
    if (setup.landscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    // Sets 1 page wide and up to 10000 pages tall, so only the width is forced.
    worksheet_fit_to_pages(ws, 1, 10000);
    // Left and right 0.5 inch, top 1.0, bottom 0.5. render uses the same margins.
    worksheet_set_margins(ws, 0.5, 0.5, 1.0, 0.5);
    worksheet_center_horizontally(ws);
    worksheet_protect(ws, nullptr, nullptr);

    // errno is cleared so that any system error from closing can be read right after the close.
    errno = 0;
    // The workbook is always closed, even after a write error. A write error is reported ahead of
    // a close error.
    const lxw_error closed = workbook_close(wb);
    const int sysError = errno;
    if (err != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(err)));
    if (closed != LXW_NO_ERROR)
        return fail(sysError != 0 ? qt_error_string(sysError) : QString::fromUtf8(lxw_strerror(closed)));
    return true;
}

void render(QPrinter *printer, const SpreadExportSheet &sheet, const SpreadPageSetup &setup)
{
    printer->setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The same inches as the workbook's margins.
    printer->setPageMargins(QMarginsF(0.5, 1.0, 0.5, 0.5), QPageLayout::Inch);
    // The painter's origin is the paper's corner: the margins hold the header and footer texts.
    printer->setFullPage(true);
    QPainter p;
    // If the printer cannot be painted on, nothing is drawn.
    if (!p.begin(printer)) return;
    const double dpi = printer->resolution();
    const QRectF full = printer->pageLayout().fullRectPixels(int(dpi));
    // The print area in device pixels: 0.5 inch at the sides, 1.0 at the top, 0.5 at the bottom.
    const QRectF area = full.adjusted(0.5 * dpi, 1.0 * dpi, -0.5 * dpi, -0.5 * dpi);

    // Column widths in points (a character about 7 points), scaled down to one page wide.
    QVector<double> widths;
    double total = 0;
    for (int c = 0; c < sheet.cols; ++c) {
        // A hidden column has width 0. At 1200 dpi, 10 characters give 10 × 7 × 1200 / 72 ≈ 1167
        // pixels.
        const double w = sheet.hidden.value(c) ? 0 : sheet.widths.value(c, 10) * 7.0 * dpi / 72.0;
        widths << w;
        total += w;
    }
    // The table is only ever scaled down, never up.
    const double scale = total > area.width() ? area.width() / total : 1.0;
    // Rows are 15 points high, scaled with the columns.
    const double rowH = 15.0 * dpi / 72.0 * scale;
    const double left = area.left() + (area.width() - total * scale) / 2; // centred across
    const int n = sheet.headerRows;
    // Data rows per page, once the header rows are taken off. For example, a height of 10000
    // pixels, rowH 250 and 2 header rows give (10000 − 500) / 250 = 38. It is never less than 1.
    const int perPage = qMax(1, int((area.height() - n * rowH) / rowH));
    const int data = sheet.dataRows();
    // Rounds up: 80 data rows at 38 a page give 3 pages. With no data there is still one page,
    // holding the header rows.
    const int pages = qMax(1, (data + perPage - 1) / perPage);

    // Lists the families in order, so characters Arial lacks are taken from the second family.
    const auto font = [](double pixels) {
        QFont f;
        f.setFamilies({QStringLiteral("Arial"), koreanFamily()});
        f.setPixelSize(qMax(1, int(pixels)));
        return f;
    };
    QFont cellFont = font(0);
    // Cell text is 9 points, scaled like the table.
    cellFont.setPixelSize(qMax(1, int(9.0 * dpi / 72.0 * scale)));
    const auto drawRow = [&](const QVector<SpreadExportSheet::Cell> &row, double y) {
        double x = left;
        for (int c = 0; c < sheet.cols; ++c) {
            const double w = widths.at(c) * scale;
            // A hidden column takes no room, and x does not move past it.
            if (w <= 0) continue;
            const QRectF cell(x, y, w, rowH);
            p.drawRect(cell);
            // value() gives an empty cell when the row is shorter than cols.
            const SpreadExportSheet::Cell &v = row.value(c);
            const int align = v.header ? Qt::AlignCenter
                                       : (v.isNumber ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            p.drawText(cell.adjusted(2, 0, -2, 0), align, v.text);
            x += w;
        }
    };
    const QDateTime when = Clock::now();
    const auto drawMargins = [&](int pageNo) {
        // The header band runs from 0.3 inch down to the top of the print area.
        const QRectF headBand(area.left(), 0.3 * dpi, area.width(), area.top() - 0.3 * dpi);
        const QFont small = font(10.0 * dpi / 72.0);
        p.setFont(small);
        const auto printed = [&](const QString &codes) { return printedText(codes, pageNo, pages, when); };
        p.drawText(headBand, Qt::AlignLeft | Qt::AlignTop, printed(setup.leftHeader));
        p.drawText(headBand, Qt::AlignRight | Qt::AlignTop, printed(setup.rightHeader));
        // The centre text uses centerSize, or 10 points when centerSize is 0.
        p.setFont(font((setup.centerSize > 0 ? setup.centerSize : 10) * dpi / 72.0));
        p.drawText(headBand, Qt::AlignHCenter | Qt::AlignTop, printed(setup.centerHeader));
        p.setFont(small);
        const QRectF footBand(area.left(), area.bottom(), area.width(), full.bottom() - area.bottom());
        // The footer gives the page count and the page number, the same pair as the workbook's &N
        // and &P footer.
        p.drawText(footBand, Qt::AlignCenter, QStringLiteral("%1페이지 중 %2페이지").arg(pages).arg(pageNo));
    };
    for (int pg = 0; pg < pages; ++pg) {
        if (pg > 0) printer->newPage();
        drawMargins(pg + 1);
        p.setFont(cellFont);
        double y = area.top();
        // Every page starts with the header rows.
        for (int h = 0; h < n && h < sheet.rows.size(); ++h, y += rowH) drawRow(sheet.rows.at(h), y);
        // Page pg draws the data rows from pg × perPage. With perPage 38, page index 1 draws data
        // rows 38 to 75, which are sheet rows n + 38 onward.
        for (int r = pg * perPage; r < qMin(data, (pg + 1) * perPage); ++r, y += rowH) drawRow(sheet.rows.at(n + r), y);
    }
    p.end();
}

// An empty opener makes openFile use the desktop again.
void setFileOpener(FileOpener opener) { fileOpener() = std::move(opener); }

bool openFile(const QString &path)
{
    if (fileOpener()) return fileOpener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace SpreadExport

// ---- the members ----

namespace {

// The platform's number for a call on a member the object lacks.
constexpr qint32 kErrNoSuchMember = 438;

// Steps shared by both members: the empty-grid message, the snapshot with the screen's header
// hook, the file. Empty path when nothing was written.
QString exportGrid(const fpSpread *grid, QWidget *form, const SpreadPageSetup &setup, SpreadExportSheet &sheet,
                   const char *member)
{
    // With no grid or no data rows, only the message is shown and nothing is written.
    if (!grid || grid->maxRows() < 1) {
        MsgBox::show(QStringLiteral("현재 레코드가 존재하지 않습니다\r\n엑셀로 변환할 데이터가 없습니다"),
                     MsgBox::OkOnly, MsgBox::Exclamation);
        return QString();
    }
    sheet = SpreadExport::snapshot(grid);
    // Only a sheet with several header rows needs the screen's hook. A single header row is copied
    // as it stands.
    if (sheet.headerRows > 1) {
        // The screen lays out its own header rows on the copies; a screen that cannot is the
        // caller's error, before anything is written.
        if (!form || form->metaObject()->indexOfMethod("lsSSHeader(int)") < 0) {
            // Shown and logged like the grid's other slips; nothing is written.
            QString location = QStringLiteral("clsSpread.") + QLatin1String(member);
            // The location reads "<form name>.clsSpread.<member>" when the form has a name.
            if (form && !form->objectName().isEmpty()) location.prepend(form->objectName() + QLatin1Char('.'));
            gfERR_LOG(ErrObject{kErrNoSuchMember, QStringLiteral("Object doesn't support this property or method")},
                      QLatin1String(member)
                          + QStringLiteral(": the calling form has two header rows but no lsSSHeader(int)"),
                      location);
            return QString();
        }
        // current() points at the sheet only while this block runs, and the destructor clears it
        // on the way out.
        struct Current {
            explicit Current(SpreadExportSheet *s) { SpreadExport::setCurrent(s); }
            ~Current() { SpreadExport::setCurrent(nullptr); }
        } current(&sheet);
        // DirectConnection runs the hook at once, so its SetText and AddCellSpan edits are in the
        // sheet before it is written.
        QMetaObject::invokeMethod(form, "lsSSHeader", Qt::DirectConnection, Q_ARG(int, 1));
    }
    const QString folder = QDir(AppEnv::appPath()).filePath(QStringLiteral("excel"));
    const QString caption = form ? form->windowTitle() : QString();
    QString why;
    // errno is cleared so that a failed mkpath leaves its own reason behind.
    errno = 0;
    if (!QDir().mkpath(folder)) {
        why = QDir::toNativeSeparators(folder);
        if (errno != 0) why += QStringLiteral("\r\n") + qt_error_string(errno);
    } else {
        const QString path = SpreadExport::uniquePath(folder, caption, Clock::now());
        // On success the path is returned. On failure `why` already holds the path and the reason,
        // and the message below shows it.
        if (SpreadExport::writeWorkbook(sheet, setup, path, &why)) return path;
    }
    MsgBox::show(QStringLiteral("엑셀 파일을 만들 수 없습니다.\r\n") + why, MsgBox::OkOnly, MsgBox::Critical);
    return QString();
}

} // namespace

void clsSpread::Excel_Convert(QWidget *argForm, const QString &argCenterHeader, const QString &argLeftHeader,
                              const QString &argRightHeader)
{
    SpreadPageSetup setup;
    // An empty centre header takes the form's caption through literal(), so any "&" in the caption
    // prints as it stands.
    setup.centerHeader = argCenterHeader.isEmpty() && argForm ? SpreadExport::literal(argForm->windowTitle())
                                                              : argCenterHeader;
    // Always 24 points here, even for a caller's own centre text.
    setup.centerSize = 24;
    setup.leftHeader = argLeftHeader;
    setup.rightHeader = argRightHeader;
    setup.landscape = true;
    SpreadExportSheet sheet;
    const QString path = exportGrid(cSPR(), argForm, setup, sheet, "Excel_Convert");
    if (path.isEmpty()) return;
    // The file stays written even when it cannot be opened.
    if (!SpreadExport::openFile(path))
        MsgBox::show(QStringLiteral("엑셀 파일을 열 수 없습니다.\r\n") + QDir::toNativeSeparators(path), MsgBox::OkOnly,
                     MsgBox::Exclamation);
}

void clsSpread::Excel_Print(QWidget *argForm, const QString &argCenterHeader, const QString &argLeftHeader,
                            const QString &argRightHeader, int argOrientation)
{
    SpreadPageSetup setup;
    if (argCenterHeader.isEmpty()) {
        // Only the caption gets 24 points. A caller's own centre text, below, keeps the default
        // size.
        setup.centerHeader = argForm ? SpreadExport::literal(argForm->windowTitle()) : QString();
        setup.centerSize = 24;
    } else {
        setup.centerHeader = argCenterHeader;
        setup.centerSize = 0;
    }
    setup.leftHeader = argLeftHeader;
    setup.rightHeader = argRightHeader;
    // An orientation of 1 means portrait. Any other value means landscape.
    setup.landscape = argOrientation != 1;
    SpreadExportSheet sheet;
    if (exportGrid(cSPR(), argForm, setup, sheet, "Excel_Print").isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, argForm);
    preview.setObjectName(QStringLiteral("Excel_Print"));
    PrintPreview::prepare(&preview);
    // Each time the preview repaints, the same snapshot and setup are drawn again.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter *pr) { SpreadExport::render(pr, sheet, setup); });
    Modal::show(&preview);
}
