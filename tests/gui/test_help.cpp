// The Mini Help window: its text, line for line, and its behaviour when
// opened from the main window's Mini Help action.
#include "EditorFixture.h"
#include "Fixtures.h"
#include "Forms.h"
#include "Help.h"
#include "MainForm.h"
#include "StringGrid.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// The help text. An empty entry for lines 3-4 and 6-9 means "a line of our
// own words"; those are only checked to be non-empty text.
const char *const ExpectedLines[] = {
    "How to use Language Tools",
    "--------------------------------------------",
    nullptr,
    nullptr,
    "",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "",
    "",
    "Main Features :",
    "------------------------",
    " - Default Lang\tViewer for default language (Usually English)",
    " - Edit Language\tViewer & Editor for your own translation",
    " - Change Font\tMulti convert fonts what are used in strings",
    " - Word Count\tChanges word count of \"Editable Language\"",
    " - Add/Remove\tAdd or Remove language words",
    " - Search  \tIt is string search dialog \t",
    "",
    "Quick Keys :",
    "--------------------",
    " - Add word\tCTRL+Insert",
    " - Add string\tCTRL+Enter",
    " - Del word/string\tCTRL+Delete",
    "",
    "",
    "How To Start",
    "---------------------",
    "Open edit language. This will open same language to \"Default ",
    "Language\" grind too if it is blank..",
    "",
    "Now you can watch Default language and make your own ",
    "translations to \"Editable Language\". If you have wanted language ",
    "already, you can open it into \"Editable Language\" grid with \"Open ",
    "Edit\" action and make modificatios if needed.",
    "",
    "If there is too many or too few words in editable language, you can ",
    "correct word count using \"Word Count\" dialog or justAdd/Remove ",
    "single word into list.",
    "",
    "If there is a many word strings that use wrong font, you can use ",
    "\"Change Font\" form to change used font of multiple words in ",
    "\"Editable Language\" grid..",
};

} // namespace

class TestHelp : public EditorFixture
{
    Q_OBJECT
private slots:
    void components();
    void textLines();
    void textCannotBeChanged();
    void opensRightAfterStartAndCloseReturns();
    void escCloses();

private:
    void runHelp(const std::function<void()> &interact);
};

// ActionHelp shows the window modally, so trigger does not return until the window closes. The
// zero-delay single shot runs interact inside that modal loop. The ten-second safety timer rejects
// the window if interact leaves it open, so the test cannot hang.
void TestHelp::runHelp(const std::function<void()> &interact)
{
    bool ran = false;
    QTimer::singleShot(0, FormHelp, [&] {
        ran = true;
        interact();
    });
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, FormHelp, &QDialog::reject);
    safety.start(10000);
    FormMain->ActionHelp->trigger();
    // A single-shot timer that has fired is no longer active, so an inactive timer means the
    // safety reject closed the window, not interact.
    const bool timedOut = !safety.isActive();
    safety.stop();
    QVERIFY(ran);
    QVERIFY2(!timedOut, "the window did not close");
    QVERIFY(!FormHelp->isVisible());
}

void TestHelp::components()
{
    QCOMPARE(FormHelp->windowTitle(), QStringLiteral("Mini Help"));
    QCOMPARE(FormHelp->size(), QSize(368, 328));
    QCOMPARE(FormHelp->pos(), QPoint(302, 134));
    QVERIFY(FormHelp->isModal());
    const Qt::WindowFlags flags = FormHelp->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    QPlainTextEdit *memo = FormHelp->Memo;
    QCOMPARE(memo->objectName(), QStringLiteral("Memo"));
    QCOMPARE(memo->geometry(), QRect(8, 8, 352, 280));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(FormHelp->ButtonClose->text(), QStringLiteral("Close"));
    QCOMPARE(FormHelp->ButtonClose->geometry(), QRect(287, 296, 75, 25));
    QVERIFY(FormHelp->ButtonClose->isDefault());
    // Walks the focus chain past widgets that take no Tab focus; the first one that does must be
    // Close, so Tab moves from the memo straight to the button.
    QWidget *next = memo->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    QCOMPARE(next, FormHelp->ButtonClose);
}

void TestHelp::textLines()
{
    const QStringList lines = FormHelp->Memo->toPlainText().split(QLatin1Char('\n'));
    // The line count must match the table and also be exactly 44, so neither can change without
    // the other.
    QCOMPARE(lines.size(), int(std::size(ExpectedLines)));
    QCOMPARE(lines.size(), 44);
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray where = "line " + QByteArray::number(i + 1);
        // A null entry accepts any non-empty line without tabs; any other entry must match
        // exactly.
        if (ExpectedLines[i]) {
            QVERIFY2(lines.at(i) == QLatin1String(ExpectedLines[i]), where.constData());
        } else {
            QVERIFY2(!lines.at(i).trimmed().isEmpty(), where.constData());
            QVERIFY2(!lines.at(i).contains(QLatin1Char('\t')), where.constData());
        }
    }
    // The static helpLines must give the same lines the memo shows.
    QCOMPARE(TFormHelp::helpLines(), lines);
}

void TestHelp::textCannotBeChanged()
{
    const QString before = FormHelp->Memo->toPlainText();
    runHelp([&] {
        QPlainTextEdit *memo = FormHelp->Memo;
        memo->setFocus();
        // The memo is read-only, so typing, Delete, Backspace and Ctrl+X leave the text unchanged.
        QTest::keyClicks(memo, QStringLiteral("typed"));
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
        // Selecting and scrolling still work.
        QCOMPARE(memo->textCursor().selectedText().size(), before.size());
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
        QTest::mouseClick(FormHelp->ButtonClose, Qt::LeftButton);
    });
    QCOMPARE(FormHelp->Memo->toPlainText(), before);
}

void TestHelp::opensRightAfterStartAndCloseReturns()
{
    QVERIFY(FormMain->ActionHelp->isEnabled());
    // Right after start no file is open and the edit grid is disabled, yet Mini Help is already
    // available.
    QVERIFY(!FormMain->StringGrid1->isEnabled());
    QPoint shownAt;
    runHelp([&] {
        QVERIFY(FormHelp->isVisible());
        shownAt = FormHelp->pos();
        QTest::mouseClick(FormHelp->ButtonClose, Qt::LeftButton);
    });
    QCOMPARE(shownAt, QPoint(302, 134));
    // The Close button accepts the dialog rather than rejecting it.
    QCOMPARE(FormHelp->result(), int(QDialog::Accepted));
    QVERIFY(!FormMain->Edited);
    QCOMPARE(FormMain->WordCount, 0);
    // The blank grid of 11 rows with empty numbers is left as it was by showing help.
    QCOMPARE(FormMain->StringGrid1->rowCount(), 11);
    QVERIFY(FormMain->StringGrid1->cells(ColNro, 1).isEmpty());

    // The title-bar close button ends it too.
    runHelp([&] { FormHelp->close(); });
}

void TestHelp::escCloses()
{
    bool openAfterEsc = true;
    runHelp([&] {
        // Escape is sent to the memo; the test expects it to close the dialog all the same.
        QTest::keyClick(FormHelp->Memo, Qt::Key_Escape);
        openAfterEsc = FormHelp->isVisible();
    });
    QVERIFY(!openAfterEsc);
}

QTEST_MAIN(TestHelp)
#include "test_help.moc"
