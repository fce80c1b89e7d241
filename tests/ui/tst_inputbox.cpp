// The downloader's input box as the program shows it: the overwrite question's No asks for a new
// path in a real box, an empty answer and the same path are refused, and the file the user
// declined to overwrite stays.
#include "foundation/DownLoad.h"
#include "foundation/MsgBox.h"
#include "support/LoopbackHttp.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A file that cannot be opened yields "<missing>" rather than an empty array, so a comparison
// against expected content fails with a visible marker.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Records what each input box showed on arrival: its window title, its label and the path it
// offered as the default text.
struct Seen {
    QString title, label, offered;
};

} // namespace

class tst_inputbox : public QObject {
    Q_OBJECT
private slots:
    // The history is emptied before each data row, so the comparisons on MsgBox::history() see
    // only that row's boxes, with "Overwrite?" first.
    void init() { MsgBox::clearHistory(); }

    // Each shown box is answered from `answers` (a text to accept, or "<cancel>").
    void newPathAsked_data()
    {
        // Per input box, in order: "<same>" stands for the original path, "" for an empty entry,
        // "<cancel>" for rejecting the box, any other text for a file name inside the temporary
        // directory.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("boxes"); // titles of the message boxes after "Overwrite?"
        QTest::newRow("a new path") << QStringList{"new.bin"} << QStringList{};
        QTest::newRow("empty, then a new path") << QStringList{"", "new.bin"} << QStringList{"Error!"};
        QTest::newRow("cancelled, then a new path") << QStringList{"<cancel>", "new.bin"} << QStringList{"Error!"};
        QTest::newRow("the same path, again, then a new one")
            << QStringList{"<same>", "new.bin"} << QStringList{"Try Again?"};
    }
    // Each row ends with a good name, so every row must finish with new.bin holding the served
    // bytes while out.bin keeps the user's text.
    void newPathAsked()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, boxes);
        // The existing out.bin is what makes the download ask "Overwrite?"; its content is checked
        // again at the end.
        QTemporaryDir dir;
        const QString path = dir.filePath("out.bin");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the user's file");
        }
        LoopbackHttp server;
        server.file = QByteArray(3000, 'z');
        DownLoad d;
        d.setUrl(server.url());
        d.setSaveLocation(path);
        d.setPromptOverwrite(true);
        // Answers are queued in the order the boxes are expected: No to the overwrite question,
        // then Yes for "Try Again?" (ask again) or Ok for "Error!".
        MsgBox::setNextAnswer(MsgBox::No); // overwrite?
        for (const QString &b : boxes) MsgBox::setNextAnswer(b == "Try Again?" ? MsgBox::Yes : MsgBox::Ok);

        QList<Seen> seen;
        QStringList unexpected; // message boxes no answer was queued for
        QTimer poll;
        // The timer can fire only while the synchronous calls below run an event loop, so each
        // tick finds whichever modal box is showing at that moment.
        connect(&poll, &QTimer::timeout, this, [&] {
            // A real QMessageBox here means MsgBox had no queued answer; its text is recorded and
            // No (else the first button) is pressed so the run cannot hang.
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                unexpected << m->text();
                (m->button(QMessageBox::No) ? m->button(QMessageBox::No) : m->buttons().first())->click();
                return;
            }
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!box) return;
            seen << Seen{box->windowTitle(), box->labelText(), box->textValue()};
            // Once the answers run out, further boxes are cancelled rather than left waiting.
            const QString a = answers.isEmpty() ? QStringLiteral("<cancel>") : answers.takeFirst();
            if (a == "<cancel>") {
                box->reject();
                return;
            }
            box->setTextValue(a == "<same>" ? path : a.isEmpty() ? QString() : dir.filePath(a));
            // The Ok button is clicked, not accept() called, so the box's own button handling runs
            // as it would for a user.
            box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        poll.start(20);
        d.GetFileInformation();
        d.DownLoad_();
        poll.stop();

        QCOMPARE(unexpected, QStringList());
        // One input box per refusal plus the final accepted one: "empty, then a new path" has
        // boxes of size 1, so 2 input boxes.
        QCOMPARE(seen.size(), boxes.size() + 1);
        for (const Seen &s : seen) {
            QCOMPARE(s.title, QStringLiteral("New File..."));
            QCOMPARE(s.label, QStringLiteral("Please type in a new file path and name.\nExample: C:\\File2.txt"));
            // Every box offers the original path, even the one shown after a refused answer.
            QCOMPARE(s.offered, path);
        }
        const QList<MsgBox::Shown> shown = MsgBox::history();
        QCOMPARE(shown.size(), boxes.size() + 1);
        QCOMPARE(shown.first().title, QStringLiteral("Overwrite?"));
        for (int i = 0; i < boxes.size(); ++i) QCOMPARE(shown.at(i + 1).title, boxes.at(i));
        // Each row has at most one refusal box, so it always sits at index 1, right after
        // "Overwrite?".
        if (boxes.contains("Error!")) QCOMPARE(shown.at(1).text, QStringLiteral("You didn't specify a file!"));
        if (boxes.contains("Try Again?"))
            QCOMPARE(shown.at(1).text,
                     QStringLiteral("You typed in the same file! Would you like type in a different file?"));
        QCOMPARE(readFile(path), QByteArray("the user's file"));
        QCOMPARE(readFile(dir.filePath("new.bin")), server.file);
    }
};

QTEST_MAIN(tst_inputbox)
#include "tst_inputbox.moc"
