/*
 * Turns each ^BC field of a ZPL label into a decoded barcode. scan finds the field, its ^BY module
 * width and its ^FD data. symbols converts the data into Code 128 values as mode N reads it, and
 * modules expands those values into one bar flag per module with quiet zones. writeImage saves the
 * flags as a greymap, and PageBarcodes::decodeImage reads it back. kPatterns, indexed by symbol
 * value, gives the run widths that modules alternates between bar and space.
 */
#include "ZplBarcode.h"
#include "PageBarcodes.h"

#include <QFile>
#include <QTemporaryDir>

namespace ZplBarcode {

namespace {

// Bar and space widths of Code 128 values 0 to 105, and the stop (106); ten a line.
// clang-format off
const char *const kPatterns[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
// clang-format on

constexpr int kStartA = 103, kStartB = 104, kStartC = 105, kStop = 106;
constexpr int kCodeC = 99, kCodeB = 100, kCodeA = 101;
constexpr int kQuiet = 10; // modules of blank on either side

enum class Subset { A, B, C };

// The value of a plain character in subset A or B; -1 when the subset has none.
int charValue(Subset s, QChar ch)
{
    const int c = ch.unicode();
    // Subset B maps character codes 32 to 127 to values 0 to 95. Subset A maps codes 32 to 95 the
    // same way and control codes 0 to 31 to 64 to 95; for example, a tab (code 9) becomes 73.
    if (s == Subset::B) return c >= 32 && c <= 127 ? c - 32 : -1;
    if (c >= 32 && c <= 95) return c - 32;
    return c >= 0 && c < 32 ? c + 64 : -1;
}

// A binary greymap: `scale` pixels a module, `height` pixels tall.
bool writeImage(const QString &path, const QList<bool> &mods, int scale, int height)
{
    // Each module becomes `scale` pixels: 60 modules at scale 2 give a row 120 pixels wide, which
    // is repeated `height` times.
    const int width = int(mods.size()) * scale;
    QByteArray row;
    row.reserve(width);
    // In the P5 greymap, 0 is black (a bar) and 255 is white.
    for (const bool bar : mods) row += QByteArray(scale, bar ? char(0) : char(255));
    QByteArray img = QByteArrayLiteral("P5\n") + QByteArray::number(width) + ' ' + QByteArray::number(height)
                     + QByteArrayLiteral("\n255\n");
    for (int y = 0; y < height; ++y) img += row;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(img) == img.size();
}

} // namespace

QList<int> symbols(const QString &data, QString *error)
{
    const auto refuse = [error](const QString &why) {
        if (error) *error = why;
        return QList<int>();
    };
    QList<int> values;
    Subset subset = Subset::B; // mode N without a start code begins in B
    int i = 0;
    // True when `at` holds '>' with another character after it; a lone '>' at the very end is read
    // as a plain character.
    const auto invocation = [&](int at) { return at + 1 < data.size() && data.at(at) == QLatin1Char('>'); };
    // A leading >9, >: or >; picks start subset A, B or C and is consumed; any other start keeps
    // B.
    if (invocation(0) && QStringLiteral("9:;").contains(data.at(1))) {
        const QChar c = data.at(1);
        subset = c == QLatin1Char('9') ? Subset::A : c == QLatin1Char(':') ? Subset::B : Subset::C;
        i = 2;
    }
    values << (subset == Subset::A ? kStartA : subset == Subset::B ? kStartB : kStartC);

    bool pending = false; // a digit of subset C waiting for its pair
    int first = 0;
    while (i < data.size()) {
        if (invocation(i)) {
            const QChar c = data.at(i + 1);
            i += 2;
            pending = false; // the printer ignores an unpaired digit before a code change
            if (c == QLatin1Char('<') || c == QLatin1Char('0') || c == QLatin1Char('=')) {
                if (subset == Subset::C) return refuse(QStringLiteral("'>%1' in subset C").arg(c));
                // >< and >0 put a literal '>' into the data, and >= puts a '~', each as that
                // character's value in the current subset.
                values << charValue(subset, c == QLatin1Char('=') ? QLatin1Char('~') : QLatin1Char('>'));
                continue;
            }
            if (c < QLatin1Char('1') || c > QLatin1Char('8'))
                return refuse(QStringLiteral("unknown invocation '>%1'").arg(c));
            // >1 to >8 give values 95 to 102. For example, >5 is 99 (switch to C), >6 is 100
            // (switch to B) and >7 is 101 (switch to A).
            const int v = 94 + c.digitValue();
            if (v == 98) return refuse(QStringLiteral("shift is not read here"));
            values << v;
            // Only those three values change the subset; 95 to 97 and 102 are added as symbols
            // without a switch.
            if (v == kCodeC && subset != Subset::C)
                subset = Subset::C;
            else if (v == kCodeB && subset != Subset::B)
                subset = Subset::B;
            else if (v == kCodeA && subset != Subset::A)
                subset = Subset::A;
            continue;
        }
        const QChar c = data.at(i++);
        // Subset C packs two digits into one value, so "42" gives 42. A digit left alone at a code
        // change or at the end of the data adds nothing.
        if (subset == Subset::C) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return refuse(QStringLiteral("'%1' in subset C").arg(c));
            if (!pending) {
                first = c.digitValue();
                pending = true;
            } else {
                values << first * 10 + c.digitValue();
                pending = false;
            }
            continue;
        }
        const int v = charValue(subset, c);
        if (v < 0) return refuse(QStringLiteral("'%1' has no place in its subset").arg(c));
        values << v;
    }
    // An unpaired last digit of subset C is dropped as well.
    int check = values.first();
    // The check value is the start value plus each later value times its position, modulo 103.
    // Example: start B (104), then 33 and 34, gives 104 + 33 + 68 = 205, and 205 % 103 = 102.
    for (int k = 1; k < values.size(); ++k) check += k * values.at(k);
    values << check % 103 << kStop;
    return values;
}

QList<bool> modules(const QList<int> &values)
{
    QList<bool> out(kQuiet, false);
    for (const int v : values) {
        bool bar = true;
        // Each pattern digit is a run length in modules, starting with a bar and alternating with
        // spaces.
        for (const char *w = kPatterns[v]; *w; ++w, bar = !bar)
            for (int n = 0; n < *w - '0'; ++n) out << bar;
    }
    for (int n = 0; n < kQuiet; ++n) out << false;
    return out;
}

QStringList scan(const QByteArray &label, QString *error)
{
    if (error) error->clear();
    const auto refuse = [error](const QString &why) {
        if (error) *error = why;
        return QStringList();
    };
    QTemporaryDir dir;
    if (!dir.isValid()) return refuse(QStringLiteral("no temporary folder"));
    const QString zpl = QString::fromLatin1(label);
    QStringList out;
    int n = 0;
    // Each search resumes just after the previous ^BC, so fields are read in label order.
    for (qsizetype at = zpl.indexOf(QLatin1String("^BC")); at >= 0; at = zpl.indexOf(QLatin1String("^BC"), at + 3)) {
        // The module width of the last ^BY before the field (2 dots when there is none).
        int width = 2;
        const qsizetype by = zpl.lastIndexOf(QLatin1String("^BY"), at);
        // The width is the text between ^BY and the next comma; "^BY3,2.0,80" gives 3.
        if (by >= 0) width = zpl.mid(by + 3, zpl.indexOf(QLatin1Char(','), by) - by - 3).toInt();
        const qsizetype fd = zpl.indexOf(QLatin1String("^FD"), at);
        const qsizetype fs = fd < 0 ? -1 : zpl.indexOf(QLatin1String("^FS"), fd);
        if (fs < 0 || width < 1) return refuse(QStringLiteral("a ^BC field without ^FD...^FS or module width"));
        // ^BCo,h,f,g,e,m: only the default mode N is read here.
        const QStringList params = zpl.mid(at + 3, fd - at - 3).split(QLatin1Char(','));
        if (params.size() > 5 && !params.at(5).isEmpty() && params.at(5) != QLatin1String("N"))
            return refuse(QStringLiteral("^BC mode %1 is not read here").arg(params.at(5)));
        const QList<int> values = symbols(zpl.mid(fd + 3, fs - fd - 3), error);
        // symbols has already set `error`, so the empty list is returned as it is.
        if (values.isEmpty()) return {};
        const QString path = dir.filePath(QStringLiteral("bars%1.pgm").arg(n++));
        if (!writeImage(path, modules(values), width, 92)) return refuse(QStringLiteral("cannot write ") + path);
        QString why;
        out << PageBarcodes::decodeImage(path, &why); // nothing for an image without a readable symbol
        // Any reason from the decoder aborts the whole scan, and codes already read are discarded
        // with it.
        if (!why.isEmpty()) return refuse(why);
    }
    return out;
}

} // namespace ZplBarcode
