// Qt's Korean translation as start-up installs it: the standard buttons of the program's boxes
// read Korean, and without the file they keep Qt's English texts.
#include "ui/QtTranslation.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class tst_qttranslation : public QObject {
    Q_OBJECT
    static QString buttonText(QMessageBox::StandardButton which)
    {
        QMessageBox box;
        box.setStandardButtons(which);
        return box.button(which)->text();
    }
private slots:
    // Runs first: nothing installed yet.
    void missingFileKeepsEnglish()
    {
        QTemporaryDir empty;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("qtbase_ko\\.qm")));
        QVERIFY(!QtTranslation::install(*qApp, {empty.path()}));
        QCOMPARE(buttonText(QMessageBox::Ok).remove(QLatin1Char('&')), QStringLiteral("OK"));
    }

    void standardButtonsReadKorean()
    {
        QVERIFY2(QtTranslation::install(*qApp), "qtbase_ko.qm (qt6-translations-l10n) is not installed");
        QCOMPARE(buttonText(QMessageBox::Ok), QStringLiteral("확인"));
        // The reconnect box's buttons.
        QVERIFY(!buttonText(QMessageBox::Retry).contains(QStringLiteral("Retry")));
        QVERIFY(!buttonText(QMessageBox::Cancel).contains(QStringLiteral("Cancel")));
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No);
        QVERIFY(!buttons.button(QDialogButtonBox::Yes)->text().contains(QStringLiteral("Yes")));
    }
};

QTEST_MAIN(tst_qttranslation)
#include "tst_qttranslation.moc"
