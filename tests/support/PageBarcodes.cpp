/*
 * Finds the barcodes on a PDF page by rasterising the first page, or one area of it, with pdftoppm
 * into a grey PNG in a temporary folder and decoding that with zbarimg. Each non-empty output line
 * of zbarimg becomes one entry. Both tools are run through run(), so a tool not on the PATH, a
 * hang or a crash shows up as an error message.
 */
#include "PageBarcodes.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace PageBarcodes {

namespace {

// Returns true whenever the tool finishes normally, whatever its exit code, which goes to
// *exitCode. A non-zero exit also puts the tool's stderr into *error. It returns false when the
// tool is not found, runs past 60 s or crashes.
bool run(const QString &tool, const QStringList &args, QByteArray *out, int *exitCode, QString *error)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) {
        if (error) *error = tool + QStringLiteral(" is not installed");
        return false;
    }
    QProcess p;
    p.start(path, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        if (error) *error = tool + QStringLiteral(" did not finish");
        return false;
    }
    if (out) *out = p.readAllStandardOutput();
    *exitCode = p.exitCode();
    if (error && p.exitCode() != 0) *error = QString::fromUtf8(p.readAllStandardError());
    return true;
}

} // namespace

QStringList read(const QString &pdf, int dpi, QString *error) { return read(pdf, dpi, QRectF(), error); }

QStringList read(const QString &pdf, int dpi, const QRectF &area, QString *error)
{
    if (error) error->clear();
    QTemporaryDir dir;
    if (!dir.isValid()) {
        if (error) *error = QStringLiteral("no temporary folder");
        return {};
    }
    const QString base = dir.filePath(QStringLiteral("page"));
    QStringList args{QStringLiteral("-r"),   QString::number(dpi), QStringLiteral("-gray"),
                     QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"),
                     QStringLiteral("-l"),   QStringLiteral("1"),  QStringLiteral("-singlefile")};
    if (!area.isNull()) {
        // Converts points to pixels at 72 points per inch: a 200 pt width at 300 dpi gives
        // qRound(833.33) = 833.
        const auto px = [dpi](double points) { return QString::number(qRound(points * dpi / 72.0)); };
        args << QStringLiteral("-x") << px(area.left()) << QStringLiteral("-y") << px(area.top())
             << QStringLiteral("-W") << px(area.width()) << QStringLiteral("-H") << px(area.height());
    }
    // With -singlefile, pdftoppm writes base + ".png" without a page number suffix; decodeImage
    // opens that name.
    args << pdf << base;
    int code = 0;
    if (!run(QStringLiteral("pdftoppm"), args, nullptr, &code, error) || code != 0) {
        // A non-zero exit with an empty stderr still leaves a message, so the caller never sees an
        // empty list with no error.
        if (error && error->isEmpty()) *error = QStringLiteral("pdftoppm failed");
        return {};
    }
    // The temporary folder lives until this function returns, so the image is decoded before it is
    // removed.
    return decodeImage(base + QStringLiteral(".png"), error);
}

QStringList decodeImage(const QString &image, QString *error)
{
    if (error) error->clear();
    QByteArray out;
    int code = 0;
    if (!run(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), image}, &out, &code, error)) return {};
    // zbarimg exits 4 when the image holds no symbol.
    if (code == 4) {
        // Clears any stderr text run() stored, so "no symbol" is an empty list without an error.
        if (error) error->clear();
        return {};
    }
    if (code != 0) {
        if (error && error->isEmpty()) *error = QStringLiteral("zbarimg failed");
        return {};
    }
    QStringList symbols;
    // zbarimg prints one symbol per line, as "TYPE:data".
    for (const QByteArray &line : out.split('\n'))
        if (!line.trimmed().isEmpty()) symbols << QString::fromUtf8(line.trimmed());
    return symbols;
}

} // namespace PageBarcodes
