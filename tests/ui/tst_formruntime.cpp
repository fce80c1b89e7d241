// The form runtime: twips geometry, the sizer and single form instances.
#include "ui/FormRuntime.h"
#include "UiTest.h"

#include <QtTest>

using namespace UiTest;

namespace {
class Probe : public QWidget, public SingleForm<Probe> {
public:
    int value = 0;
};
} // namespace

class tst_formruntime : public QObject {
    Q_OBJECT
private slots:
    // Neighbouring controls in twips stay neighbours on screen, whatever the rounding.
    void twipsEdgesMeet()
    {
        for (int left = 0; left < 600; left += 7) {
            const QRect a = twipsRect(left, 0, 1007, 100);
            const QRect b = twipsRect(left + 1007, 0, 1007, 100);
            QCOMPARE(a.right() + 1, b.left());
        }
        QCOMPARE(twipsRect(240, 2040, 2100, 1500), QRect(16, 136, 140, 100));
    }

    void sizerScalesAndRestores()
    {
        QWidget form;
        form.resize(400, 200);
        auto *frame = new QFrame(&form);
        frame->setGeometry(100, 50, 200, 100);
        auto *inner = new QLabel(QStringLiteral("가"), frame);
        inner->setGeometry(10, 10, 50, 20);
        inner->setFont(formFont(QStringLiteral("굴림"), 18)); // 24 px
        auto *edit = new QLineEdit(&form);
        edit->setGeometry(0, 0, 100, 30);
        Sizer sizer(&form);
        sizer.capture();
        form.show(); // a hidden form gets its resize events when shown

        form.resize(800, 300);
        QCOMPARE(frame->geometry(), QRect(200, 75, 400, 150));
        QCOMPARE(inner->geometry(), QRect(20, 15, 100, 30));
        QCOMPARE(inner->font().pixelSize(), 36); // by the smaller ratio
        QCOMPARE(edit->geometry(), QRect(0, 0, 200, 45));

        form.resize(400, 200);
        QCOMPARE(frame->geometry(), QRect(100, 50, 200, 100));
        QCOMPARE(inner->geometry(), QRect(10, 10, 50, 20));
        QCOMPARE(inner->font().pixelSize(), 24);
    }

    // A control whose owner sets its font after the capture (a grid laid out by its screen)
    // keeps that font as its design font instead of being reset to the captured one.
    void sizerKeepsAFontSetLater()
    {
        QWidget form;
        form.resize(400, 200);
        auto *grid = new QLabel(QStringLiteral("가"), &form);
        grid->setGeometry(0, 0, 200, 100);
        grid->setFont(formFont(QStringLiteral("굴림"), 9)); // 12 px at capture
        Sizer sizer(&form);
        sizer.capture();
        form.show();
        grid->setFont(formFont(QStringLiteral("굴림"), 12)); // 16 px, set by its owner
        form.resize(800, 400);
        QCOMPARE(grid->font().pixelSize(), 32);
        grid->setFont(formFont(QStringLiteral("굴림"), 18)); // 24 px at double size
        form.resize(400, 200);
        QCOMPARE(grid->font().pixelSize(), 12);
    }

    void singleInstance()
    {
        Probe *a = Probe::instance();
        a->value = 5;
        QCOMPARE(Probe::instance(), a);
        QVERIFY(Probe::exists());
        Probe::unload();
        QVERIFY(!Probe::exists());
        Probe *b = Probe::instance();
        QCOMPARE(b->value, 0);
        flushDeletes();
        // A form deleted by other means is forgotten, not left dangling.
        delete b;
        QVERIFY(!Probe::exists());
        QVERIFY(Probe::instance() != nullptr);
        Probe::unload();
        flushDeletes();
    }

    void buttonClicksOnlyWithLeftButton()
    {
        fpBtn b(nullptr, QStringLiteral("btn"), QStringLiteral("작업시작"), twipsRect(0, 0, 2100, 1000));
        int clicks = 0;
        connect(&b, &QAbstractButton::clicked, [&] { ++clicks; });
        QTest::mouseClick(&b, Qt::RightButton);
        Tap::tap(&b);
        QCOMPARE(clicks, 1);
        TouchLabel l(nullptr, QStringLiteral("lblOk_Cnt"), QStringLiteral("0"), twipsRect(0, 0, 2000, 600));
        int taps = 0;
        connect(&l, &TouchLabel::clicked, [&] { ++taps; });
        Tap::tap(&l);
        QCOMPARE(taps, 1);
    }
};

QTEST_MAIN(tst_formruntime)
#include "tst_formruntime.moc"
