// The window's use of its space: nothing shown cut, at the designed size
// and with fonts twice as large, for the largest tables; the letters'
// column taking the width left over.
#include "EditorFixture.h"
#include "ElidingPanel.h"
#include "GridColumns.h"
#include "LangDocument.h"
#include "LoadSaveProbe.h"
#include "MainForm.h"
#include "StatusPanels.h"

#include <QHeaderView>
#include <QLabel>
#include <QtTest>

namespace {

// The delegate draws a cell's text 2 pixels in from the left and 1 from
// the right.
constexpr int TextMargins = 3;

// Why 'label' cuts its text, or nothing when it shows it whole.
QString cutText(const QLabel *label)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QRect room = label->contentsRect();
    if (metrics.horizontalAdvance(label->text()) > room.width() || metrics.height() > room.height())
        return QStringLiteral("%1: '%2' in %3x%4").arg(label->objectName(), label->text())
                .arg(room.width()).arg(room.height());
    return QString();
}

} // namespace

class TestScreenSpace : public EditorFixture
{
    Q_OBJECT
private slots:
    void millionWordsShowWhole_data();
    void millionWordsShowWhole();
    void lettersTakeTheWidthLeft();
};

void TestScreenSpace::millionWordsShowWhole_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 2") << 2.0;
}

void TestScreenSpace::millionWordsShowWhole()
{
    QFETCH(qreal, scale);
    const QFont applicationFont = QApplication::font();
    QFont larger = applicationFont;
    larger.setPointSizeF(applicationFont.pointSizeF() * scale);
    QApplication::setFont(larger);
    for (StringGrid *grid : {FormMain->StringGridEng, FormMain->StringGrid1}) {
        QFont font = grid->font();
        font.setPointSizeF(font.pointSizeF() * scale);
        grid->setFont(font);
    }
    FormMain->show();
    FormMain->resize(622, 468);
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));

    // A million words in both grids: the edit language grown to them, saved,
    // and opened as the reference.
    Probe::openEdit(prompter(), writeLanguage(QStringLiteral("one.vkl"), {Fixtures::textWord("Play")}));
    QVERIFY(FormMain->editDocument()->setWordCount(1000000));
    const QString million = filePath(QStringLiteral("million.vkl"));
    Probe::saveAs(prompter(), million);
    Probe::openDefault(prompter(), million);
    QVERIFY(prompter().messages().isEmpty());
    QCOMPARE(FormMain->WordCount, 1000000);
    QCOMPARE(FormMain->defaultDocument()->wordCount(), 1000000);
    // The layouts settle over a few rounds of events.
    QTest::qWait(100);

    StatusPanels *bar = FormMain->StatusBar;
    QCOMPARE(bar->panelText(0), QStringLiteral("Default Language : Words = 1,000,000"));
    QCOMPARE(bar->panelText(1), QStringLiteral("Edit Language : Words = 1,000,000"));
    for (int i = 0; i < StatusPanels::PanelCount; ++i) {
        QVERIFY2(bar->shownText(i).endsWith(QLatin1String("1,000,000")), qPrintable(bar->shownText(i)));
        QVERIFY2(cutText(bar->panel(i)).isEmpty(), qPrintable(cutText(bar->panel(i))));
    }
    QVERIFY2(cutText(FormMain->translationPanel()).isEmpty(), qPrintable(cutText(FormMain->translationPanel())));
    QVERIFY(FormMain->translationPanel()->text().contains(QLatin1String("1,000,000")) || scale > 1);

    // The last word's number and item whole, every title whole, rows as
    // high as their letters.
    QVERIFY(FormMain->goToWord(1000000));
    for (StringGrid *grid : {FormMain->StringGridEng, FormMain->StringGrid1}) {
        const QFontMetrics metrics = grid->fontMetrics();
        const int row = grid == FormMain->StringGrid1 ? grid->row() : grid->rowCount() - 1;
        QCOMPARE(grid->cells(ColNro, row), QStringLiteral("1000000"));
        for (int column : {int(ColNro), int(ColItem), int(ColFull), int(ColWord), int(ColFont)}) {
            const QString text = grid->cells(column, row);
            QVERIFY2(metrics.horizontalAdvance(text) + TextMargins <= grid->columnWidth(column),
                     qPrintable(QStringLiteral("%1 in %2 px").arg(text).arg(grid->columnWidth(column))));
        }
        for (int column = 0; column < GridColumnCount; ++column)
            QVERIFY(grid->columnWidth(column) >= grid->horizontalHeader()->sectionSizeHint(column));
        QVERIFY(grid->rowHeight(0) >= metrics.height());
    }
    QApplication::setFont(applicationFont);
}

void TestScreenSpace::lettersTakeTheWidthLeft()
{
    Probe::openEdit(prompter(), writeLanguage(QStringLiteral("few.vkl"), {Fixtures::textWord("Play")}));
    FormMain->show();
    for (const QSize &size : {QSize(622, 468), QSize(1600, 1000), QSize(900, 700)}) {
        FormMain->resize(size);
        QCoreApplication::processEvents();
        for (StringGrid *grid : {FormMain->StringGridEng, FormMain->StringGrid1}) {
            int others = 0;
            for (int column = 0; column < ColString; ++column)
                others += grid->columnWidth(column);
            // Never below its designed 430 pixels, else to the grid's edge.
            QCOMPARE(grid->columnWidth(ColString), qMax(430, grid->viewport()->width() - others));
        }
    }
    QVERIFY(FormMain->StringGrid1->columnWidth(ColString) > 430);
}

QTEST_MAIN(TestScreenSpace)
#include "test_screenspace.moc"
