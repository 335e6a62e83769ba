#include "StatusPanels.h"

#include <QLabel>
#include <QMainWindow>
#include <QtTest>

class TestStatusPanels : public QObject
{
    Q_OBJECT
private slots:
    void texts();
    void panelZeroWidthAndTheRest();
};

void TestStatusPanels::texts()
{
    StatusPanels bar;
    QCOMPARE(bar.panelText(0), QString());
    QCOMPARE(bar.panelText(1), QString());
    bar.setPanelText(1, QStringLiteral("Edit Language : Words = 12"));
    bar.setPanelText(0, QStringLiteral("Default Language : Words = 10"));
    QCOMPARE(bar.panelText(0), QStringLiteral("Default Language : Words = 10"));
    QCOMPARE(bar.panelText(1), QStringLiteral("Edit Language : Words = 12"));
    QCOMPARE(bar.panel(1)->text(), QStringLiteral("Edit Language : Words = 12"));
    QCOMPARE(bar.panel(0)->frameShadow(), QFrame::Sunken);
    // Indexes outside the two panels are ignored.
    bar.setPanelText(2, QStringLiteral("x"));
    QCOMPARE(bar.panelText(2), QString());
    QCOMPARE(bar.panel(-1), nullptr);
}

void TestStatusPanels::panelZeroWidthAndTheRest()
{
    QMainWindow window;
    auto *bar = new StatusPanels(&window);
    window.setStatusBar(bar);
    window.resize(638, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    bar->setPanelWidth(0, bar->width() / 2);
    // A long text does not push the panels around.
    bar->setPanelText(0, QString(200, QLatin1Char('x')));
    bar->setPanelText(1, QString(300, QLatin1Char('y')));
    QTRY_COMPARE(bar->panel(0)->width(), bar->width() / 2);
    QCOMPARE(bar->panelWidth(0), bar->width() / 2);
    QCOMPARE(bar->panelWidth(1), bar->panel(1)->width());
    // Panel 1 follows panel 0 and reaches to the right end, short of the size grip.
    QTRY_VERIFY(bar->panel(1)->x() >= bar->panel(0)->geometry().right());
    QTRY_VERIFY(bar->panel(1)->geometry().right() > bar->width() - 30);

    window.resize(400, 300);
    bar->setPanelWidth(0, bar->width() / 2);
    QTRY_COMPARE(bar->panel(0)->width(), 200);
    QTRY_VERIFY(bar->panel(1)->x() >= bar->panel(0)->geometry().right());
    QTRY_VERIFY(bar->panel(1)->geometry().right() > bar->width() - 30);
    QVERIFY(bar->panel(1)->geometry().right() < bar->width());
}

QTEST_MAIN(TestStatusPanels)
#include "test_statuspanels.moc"
