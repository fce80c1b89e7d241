#include "foundation/PrivateProfile.h"

#include <QByteArrayList>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

QByteArray trimmed(const QByteArray &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

bool sameName(const QByteArray &a, const QString &b)
{
    return QString::fromUtf8(a).compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// One line of the file without its line end, and what it holds.
struct Line {
    QByteArray raw;
    enum Kind { Other, Section, Key } kind = Other;
    QByteArray name;  // section or key name, trimmed
    QByteArray value; // key value, trimmed
    bool hasValue = false;
};

Line parse(const QByteArray &raw)
{
    Line l;
    l.raw = raw;
    const QByteArray t = trimmed(raw);
    if (t.isEmpty()) return l;
    if (t.startsWith('[')) {
        const qsizetype close = t.indexOf(']');
        l.kind = Line::Section;
        l.name = trimmed(close < 0 ? t.mid(1) : t.mid(1, close - 1));
        return l;
    }
    l.kind = Line::Key;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0) {
        l.name = t;
    } else {
        l.name = trimmed(t.left(eq));
        l.value = trimmed(t.mid(eq + 1));
        l.hasValue = true;
    }
    return l;
}

// Splits into lines; the trailing CR of a CR LF end stays out of `raw` and is remembered per file.
QList<Line> readLines(const QByteArray &data)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype nl = data.indexOf('\n', start);
        if (nl < 0) nl = data.size();
        QByteArray raw = data.mid(start, nl - start);
        if (raw.endsWith('\r')) raw.chop(1);
        lines << parse(raw);
        start = nl + 1;
    }
    return lines;
}

QByteArray withoutBom(const QByteArray &data) { return data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data; }

// Cuts to at most `maxBytes` bytes, backing off to the start of a UTF-8 character.
QByteArray cut(QByteArray s, int maxBytes)
{
    if (maxBytes <= 0) return {};
    if (s.size() <= maxBytes) return s;
    qsizetype n = maxBytes;
    while (n > 0 && (uchar(s[n]) & 0xC0) == 0x80) --n;
    s.truncate(n);
    return s;
}

ProfileFile readProfile(const QString &path, QByteArray *data)
{
    return Platform::readSmallFile(path, kProfileMaxBytes, data);
}

} // namespace

qsizetype PrivateProfile::loneCrLine(const QByteArray &data)
{
    for (qsizetype i = data.indexOf('\r'); i >= 0; i = data.indexOf('\r', i + 1))
        if (i + 1 == data.size() || data[i + 1] != '\n') return data.left(i).count('\n') + 1;
    return 0;
}

ProfileFile PrivateProfile::fileState(const QString &path) { return readProfile(path, nullptr); }

QString PrivateProfile::readString(const QString &section, const QString &key, const QString &def, const QString &path,
                                   int bufferSize)
{
    QByteArray result = def.toUtf8();
    QByteArray data;
    if (readProfile(path, &data) == ProfileFile::Readable) {
        bool inSection = false;
        bool found = false;
        for (const Line &l : readLines(withoutBom(data))) {
            if (l.kind == Line::Section) {
                if (inSection) break; // only the first section of that name is searched
                inSection = sameName(l.name, section);
            } else if (inSection && l.kind == Line::Key && sameName(l.name, key)) {
                result = l.value;
                found = true;
                break;
            }
        }
        // A pair of double or of single quotes around the value is dropped, as the platform does.
        if (found && result.size() >= 2 && (result[0] == '"' || result[0] == '\'') && result.back() == result[0])
            result = result.mid(1, result.size() - 2);
    }
    result.replace('\0', QByteArray());
    return QString::fromUtf8(cut(result, bufferSize - 1));
}

bool PrivateProfile::writeString(const QString &section, const QString &key, const QString &value, const QString &path,
                                 QString *why)
{
    QByteArray data;
    QString readWhy;
    const ProfileFile state = Platform::readSmallFile(path, kProfileMaxBytes, &data, &readWhy);
    switch (state) {
    case ProfileFile::Readable:
    case ProfileFile::Missing: break;
    case ProfileFile::NotRegular:
        if (why) *why = QStringLiteral("일반 파일이 아닙니다");
        return false;
    case ProfileFile::TooLarge:
        if (why) *why = QStringLiteral("%1 KB보다 큽니다").arg(kProfileMaxBytes / 1024);
        return false;
    case ProfileFile::Unreadable:
        if (why) *why = readWhy;
        return false;
    }
    // A line end would make a line of its own of the rest, a NUL cut the value when it is read.
    for (const QString &text : {section, key, value}) {
        if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0))) {
            if (why) *why = QStringLiteral("쓸 값(또는 섹션, 키 이름)에 CR, LF 또는 NUL 문자가 들어 있습니다");
            return false;
        }
    }
    // A bare CR that ends the file joins nothing; any other would join its line to the next.
    if (const qsizetype line = loneCrLine(data.endsWith('\r') ? data.chopped(1) : data)) {
        if (why)
            *why = QString::number(line)
                   + QStringLiteral("번째 줄에 LF 없는 CR이 있습니다 (그 줄과 다음 줄이 한 줄로 읽힙니다)");
        return false;
    }
    const QByteArray newLine = key.trimmed().toUtf8() + '=' + value.toUtf8();

    // Find the section and, in it, the key or the last non-blank line.
    const QList<Line> lines = readLines(withoutBom(data));
    qsizetype sectionLine = -1, keyLine = -1, lastInSection = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &l = lines[i];
        if (l.kind == Line::Section) {
            if (sectionLine >= 0) break;
            if (sameName(l.name, section)) sectionLine = lastInSection = i;
        } else if (sectionLine >= 0 && l.kind != Line::Other) {
            lastInSection = i;
            if (l.kind == Line::Key && sameName(l.name, key)) {
                keyLine = i;
                break;
            }
        }
    }

    // Byte offsets of each line in the file, so untouched lines are copied as they are.
    const qsizetype bom = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    auto lineStart = [&](qsizetype index) {
        qsizetype pos = bom;
        for (qsizetype i = 0; i < index; ++i) {
            const qsizetype nl = data.indexOf('\n', pos);
            pos = nl < 0 ? data.size() : nl + 1;
        }
        return pos;
    };
    auto lineEnd = [&](qsizetype start) { // end of the line's text, before CR LF
        qsizetype nl = data.indexOf('\n', start);
        if (nl < 0) nl = data.size();
        if (nl > start && data[nl - 1] == '\r') --nl;
        return nl;
    };

    QByteArray out;
    if (keyLine >= 0) {
        const qsizetype s = lineStart(keyLine);
        const qsizetype e = lineEnd(s);
        // Keep the key as the file spells it.
        out = data.left(s) + lines[keyLine].name + '=' + value.toUtf8() + data.mid(e);
    } else if (sectionLine >= 0) {
        const qsizetype s = lineStart(lastInSection);
        qsizetype e = lineEnd(s);
        QByteArray rest = data.mid(e);
        QByteArray head = data.left(e);
        if (!rest.contains('\n')) {
            // The file's last line: complete its end, whatever it was (none, or a bare CR), so
            // the key starts a line of its own.
            out = head + rest + (rest.endsWith('\r') ? "\n" : "\r\n") + newLine + "\r\n";
        } else {
            // rest begins with this line's end; insert after it
            const qsizetype nl = rest.indexOf('\n');
            out = head + rest.left(nl + 1) + newLine + "\r\n" + rest.mid(nl + 1);
        }
    } else {
        out = data;
        if (!out.isEmpty() && !out.endsWith('\n')) out += out.endsWith('\r') ? "\n" : "\r\n";
        out += '[' + section.trimmed().toUtf8() + "]\r\n" + newLine + "\r\n";
    }

    // Made for its owner alone when missing; an existing file is replaced whole and keeps its
    // owner, group and mode, also after a run under another account (root).
    return Platform::replaceFile(path, out, why);
}
