/*
 * Exercises StatusPanels, a status bar with two sunken label panels. It checks how each panel
 * stores its text and ignores bad indexes, how panel 0's set width leaves panel 1 the rest of the
 * bar, and how each panel picks, from a list of alternative forms, the longest one that fits. The
 * layout cases show the bar in a real main window and wait for it to be exposed before measuring.
 * The font-scaled cases change the application font and put it back at the end.
 */
#include "StatusPanels.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QtTest>

class TestStatusPanels : public QObject
{
    Q_OBJECT
private slots:
    void texts();
    void panelZeroWidthAndTheRest();
    void formsFitTheirPanel_data();
    void formsFitTheirPanel();
};

void TestStatusPanels::texts()
{
    StatusPanels bar;
    // Before anything is set, both panels read back as a null QString.
    QCOMPARE(bar.panelText(0), QString());
    QCOMPARE(bar.panelText(1), QString());
    // Set in reverse order to show that each index keeps its own text.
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

    // Panel 0 takes half the bar; panel 1 is given no width, so panelWidth(1) is expected to
    // report what its label actually got.
    bar->setPanelWidth(0, bar->width() / 2);
    // A long text with a short form does not push the panels around.
    bar->setPanelForms(0, {QString(200, QLatin1Char('x')), QStringLiteral("x")});
    bar->setPanelForms(1, {QString(300, QLatin1Char('y')), QStringLiteral("y")});
    // QTRY_ because the bar settles its layout through queued events after the width and forms
    // change.
    QTRY_COMPARE(bar->panel(0)->width(), bar->width() / 2);
    QCOMPARE(bar->panelWidth(0), bar->width() / 2);
    QCOMPARE(bar->panelWidth(1), bar->panel(1)->width());
    // Panel 1 follows panel 0 and reaches to the right end, short of the size grip.
    QTRY_VERIFY(bar->panel(1)->x() >= bar->panel(0)->geometry().right());
    QTRY_VERIFY(bar->panel(1)->geometry().right() > bar->width() - 30);

    // After a resize the width is set again from the new bar width, so 400 / 2 gives the 200
    // checked below.
    window.resize(400, 300);
    bar->setPanelWidth(0, bar->width() / 2);
    QTRY_COMPARE(bar->panel(0)->width(), 200);
    QTRY_VERIFY(bar->panel(1)->x() >= bar->panel(0)->geometry().right());
    QTRY_VERIFY(bar->panel(1)->geometry().right() > bar->width() - 30);
    // Strictly inside the bar, so panel 1 never covers the bar's last pixels.
    QVERIFY(bar->panel(1)->geometry().right() < bar->width());
}

void TestStatusPanels::formsFitTheirPanel_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<qreal>("fontScale");
    // Six rows: three window widths times two font scales; 120 px at double size leaves the panels
    // too little room for their longer forms.
    for (int width : {638, 320, 120})
        for (qreal scale : {1.0, 2.0})
            QTest::addRow("%d px, font x%.0f", width, scale) << width << scale;
}

void TestStatusPanels::formsFitTheirPanel()
{
    QFETCH(int, windowWidth);
    QFETCH(qreal, fontScale);
    const QFont before = QApplication::font();
    QFont font = before;
    font.setPointSizeF(before.pointSizeF() * fontScale);
    QApplication::setFont(font);
    QMainWindow window;
    auto *bar = new StatusPanels(&window);
    window.setStatusBar(bar);
    window.resize(windowWidth, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList forms[] = {
        {QStringLiteral("Default Language : Words = 1,000,000"), QStringLiteral("Words = 1,000,000"),
         QStringLiteral("1,000,000")},
        {QStringLiteral("Edit Language : Words = 1,000,000"), QStringLiteral("Words = 1,000,000"),
         QStringLiteral("1,000,000")},
    };
    for (int i = 0; i < 2; ++i)
        bar->setPanelForms(i, forms[i]);
    // processEvents lets the bar lay out and choose its forms before shownText is read.
    bar->setPanelWidth(0, bar->width() / 2);
    QApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        const QLabel *panel = bar->panel(i);
        const QString shown = bar->shownText(i);
        QVERIFY2(forms[i].contains(shown), qPrintable(shown));
        // panelText keeps the first, full form even when a shorter form is on screen.
        QCOMPARE(bar->panelText(i), forms[i].first());
        // Whole, and the longest form that is whole.
        const int room = panel->contentsRect().width();
        QVERIFY2(panel->fontMetrics().horizontalAdvance(shown) <= room,
                 qPrintable(QStringLiteral("%1 in %2 px").arg(shown).arg(room)));
        const int index = int(forms[i].indexOf(shown));
        // A shown form past index 0 means a longer one was dropped, so that longer one must not
        // fit, within 4 px of tolerance.
        if (index > 0)
            QVERIFY(panel->fontMetrics().horizontalAdvance(forms[i].at(index - 1)) > room - 4);
        QVERIFY(panel->height() >= panel->fontMetrics().height());
    }
    // The full texts show where there is room.
    if (windowWidth == 638 && fontScale == 1.0)
        QCOMPARE(bar->shownText(0), forms[0].first());
    // Restores the font so the next data row starts from the original size.
    QApplication::setFont(before);
}

QTEST_MAIN(TestStatusPanels)
#include "test_statuspanels.moc"
