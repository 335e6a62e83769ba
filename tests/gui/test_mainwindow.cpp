// The main window's start state, its components and the resize rule.
#include "EditorFixture.h"
#include "Fixtures.h"
#include "Forms.h"
#include "MainForm.h"
#include "Convert.h"
#include "EditGridHelpers.h"
#include "Help.h"
#include "KeyHintMenu.h"
#include "ReplaceForm.h"
#include "Search.h"
#include "SetItemsForm.h"
#include "StatusPanels.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QSplitter>
#include <QtTest>

// Most cases read FormMain's widgets and actions directly after the fixture has created the forms.
class TestMainWindow : public EditorFixture
{
    Q_OBJECT
private slots:
    void windowsAreSingleInstances();
    void startState();
    void gridsShowHeaderAndTenEmptyRows();
    void gridSettings();
    void actions_data();
    void actions();
    void mainMenu();
    void popupMenus();
    void menusShowTheGridsKeys();
    void toolBar();
    void resizeSharesHeightInHalves_data();
    void resizeSharesHeightInHalves();
    void splitterShareIsKept();
    void exitWithoutChangesCloses();
    void searchTwiceOpensOneWindow();

private:
    // This helper lists a menu as text so that its whole layout compares as one list.
    static QStringList menuTexts(const QMenu *menu);
};

// All five secondary forms exist at start, have the main window as parent and stay hidden.
void TestMainWindow::windowsAreSingleInstances()
{
    QVERIFY(FormMain);
    QVERIFY(FormSetItems);
    QVERIFY(FormChange);
    QVERIFY(FormHelp);
    QVERIFY(FormSearch);
    QVERIFY(FormReplace);
    for (QWidget *w : {static_cast<QWidget *>(FormSetItems), static_cast<QWidget *>(FormChange),
                       static_cast<QWidget *>(FormHelp), static_cast<QWidget *>(FormSearch),
                       static_cast<QWidget *>(FormReplace)}) {
        QCOMPARE(w->parentWidget(), FormMain);
        QVERIFY(!w->isVisible());
    }
    QCOMPARE(FormMain->windowTitle(), QStringLiteral("Lexigrid 0.2"));
}

void TestMainWindow::startState()
{
    QCOMPARE(FormMain->LoadRow, 0);
    QCOMPARE(FormMain->WordCount, 0);
    QVERIFY(FormMain->Buff.isEmpty());
    QCOMPARE(FormMain->Edited, false);
    QVERIFY(FormMain->OldWordLen.isEmpty());
    QVERIFY(FormMain->OldFont.isEmpty());
    QVERIFY(FormMain->OldString.isEmpty());
    // Both grids stay disabled until a file is loaded.
    QVERIFY(!FormMain->StringGridEng->isEnabled());
    QVERIFY(!FormMain->StringGrid1->isEnabled());
    QCOMPARE(FormMain->StatusBar->panelText(0), QString());
    QCOMPARE(FormMain->StatusBar->panelText(1), QString());
    QCOMPARE(FormMain->OpenDialog.title(), QStringLiteral("Open Binary File"));
    QCOMPARE(FormMain->OpenDialog.defaultExt(), QStringLiteral("bin"));
    QCOMPARE(FormMain->SaveDialog.title(), QStringLiteral("Save Binary File"));
    QCOMPARE(FormMain->SaveDialog.defaultExt(), QStringLiteral("vkl"));
    // The filter is a list of description|pattern pairs joined by '|', with ';' between the
    // patterns of one pair. Open and save share the same filter.
    const QString filter = QStringLiteral(
        "VEK Lang or Binary File (.vkl,.bin)|*.vkl;*.bin|VEK Language File (.vkl)|*.vkl|Binary File (.bin)|*.bin");
    QCOMPARE(FormMain->OpenDialog.filter(), filter);
    QCOMPARE(FormMain->SaveDialog.filter(), filter);
}

void TestMainWindow::gridsShowHeaderAndTenEmptyRows()
{
    const QStringList titles = {"Nro", "Item", "Full", "Word", "Font", "Word String"};
    for (StringGrid *grid : {FormMain->StringGridEng, FormMain->StringGrid1}) {
        // rowCount counts the title row as row 0, while the model holds only the 10 data rows.
        // cells takes the column first.
        QCOMPARE(grid->rowCount(), 11);
        QCOMPARE(grid->model()->rowCount(), 10);
        for (int column = 0; column < titles.size(); ++column) {
            QCOMPARE(grid->cells(column, 0), titles.at(column));
            QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(), titles.at(column));
        }
        for (int row = 1; row < 11; ++row)
            for (int column = 0; column < 6; ++column)
                QVERIFY(grid->cells(column, row).isEmpty());
    }
}

void TestMainWindow::gridSettings()
{
    // These are the designed column widths. The fourth column is 33 in the edit grid and 32 in the
    // default grid.
    const QList<int> engWidths = {32, 32, 32, 32, 31, 430};
    const QList<int> editWidths = {32, 32, 32, 33, 31, 430};
    // The designed widths, or more where a title needs it; the letters
    // take the width left over.
    for (int column = 0; column < 6; ++column) {
        for (auto [grid, widths] : {std::pair{FormMain->StringGridEng, engWidths}, {FormMain->StringGrid1, editWidths}}) {
            QVERIFY(grid->columnWidth(column) >= widths.at(column));
            QVERIFY(grid->columnWidth(column) >= grid->horizontalHeader()->sectionSizeHint(column));
            // An exact width is expected only where the title fits the designed width, and only
            // for the first five columns. The sixth column, the word string, takes whatever width
            // is left, so only its lower bound is checked.
            if (column < 5 && grid->horizontalHeader()->sectionSizeHint(column) <= widths.at(column))
                QCOMPARE(grid->columnWidth(column), widths.at(column));
        }
    }
    for (StringGrid *grid : {FormMain->StringGridEng, FormMain->StringGrid1}) {
        // Every row is 16 pixels high, and the user cannot resize it.
        QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 16);
        QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    }
    // The default grid is read only and opens its popup menu by itself. The edit grid is editable
    // and does not.
    QVERIFY(!FormMain->StringGridEng->editingOption());
    QVERIFY(FormMain->StringGrid1->editingOption());
    QCOMPARE(FormMain->StringGrid1->popupMenu(), FormMain->PopupMenu1);
    QVERIFY(!FormMain->StringGrid1->autoPopup());
    QCOMPARE(FormMain->StringGridEng->popupMenu(), FormMain->PopupMenuEng);
    QVERIFY(FormMain->StringGridEng->autoPopup());
    QCOMPARE(FormMain->StringGrid1->parentWidget(), FormMain->GroupBoxEdit);
    QCOMPARE(FormMain->StringGridEng->parentWidget(), FormMain->GroupBoxDefault);
    QCOMPARE(FormMain->GroupBoxDefault->title(), QStringLiteral("Default Language"));
    QCOMPARE(FormMain->GroupBoxEdit->title(), QStringLiteral("Edit Language"));
}

void TestMainWindow::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("picture");
    QTest::addColumn<bool>("enabled");
    // An empty key means the action has no shortcut, since QKeySequence("") is empty.
    QTest::addColumn<QString>("key");  // the first of its shortcut keys

    QTest::newRow("open default") << "ActionOpenDef" << "&Open Default" << "File" << 0 << true << "Ctrl+Shift+O";
    QTest::newRow("open edit") << "ActionOpenEdit" << "Open &Edit" << "File" << 1 << true << "Ctrl+O";
    // Save and Save Edit share picture 2. Search, Find Next and Replace all share picture 7.
    QTest::newRow("save edit") << "ActionSaveEdit" << "&Save Edit" << "File" << 2 << false << "Ctrl+Shift+S";
    QTest::newRow("word count") << "ActionSetCount" << "&Word Count" << "Edit" << 4 << false << "";
    QTest::newRow("change font") << "ActionSetFont" << "Change &Font" << "Edit" << 5 << false << "";
    QTest::newRow("exit") << "ActionExit" << "E&xit" << "File" << 3 << true << "Ctrl+Q";
    QTest::newRow("help") << "ActionHelp" << "Mini &Help" << "Help" << 6 << true << "F1";
    QTest::newRow("search") << "ActionFind" << "Search" << "Edit" << 7 << false << "Ctrl+F";
    QTest::newRow("add word") << "ActionAddWord" << "Add Word" << "Edit" << 8 << false << "";
    QTest::newRow("delete word") << "ActionDelWord" << "Delete Word" << "Edit" << 9 << false << "";
    QTest::newRow("save") << "ActionSave" << "S&ave" << "File" << 2 << false << "Ctrl+S";
    QTest::newRow("find next") << "ActionFindNext" << "Find &Next" << "Edit" << 7 << false << "F3";
    QTest::newRow("replace") << "ActionReplace" << "Replace..." << "Edit" << 7 << false << "Ctrl+H";
}

void TestMainWindow::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, category);
    QFETCH(int, picture);
    QFETCH(bool, enabled);
    QFETCH(QString, key);

    auto *action = FormMain->findChild<QAction *>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    // category and imageIndex are dynamic properties set on each action.
    QCOMPARE(action->property("category").toString(), category);
    QCOMPARE(action->property("imageIndex").toInt(), picture);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->shortcut(), QKeySequence(key));
    // The tool bar's tooltips show the key after the caption.
    if (!key.isEmpty())
        QVERIFY2(action->toolTip().endsWith(
                     QStringLiteral(" (%1)").arg(QKeySequence(key).toString(QKeySequence::NativeText))),
                 qPrintable(action->toolTip()));
    QVERIFY(!action->icon().isNull());
    // Each action's icon yields a 16 by 16 pixmap.
    QCOMPARE(action->icon().pixmap(16, 16).size(), QSize(16, 16));
}

QStringList TestMainWindow::menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

void TestMainWindow::mainMenu()
{
    const QList<QAction *> top = FormMain->menuBar()->actions();
    // The menu bar has exactly three menus: File, Edit and Help.
    QCOMPARE(top.size(), 3);
    // The titles read as before, with Alt+letter to open them.
    const struct
    {
        const char *title;
        Qt::Key letter;
    } titles[] = {{"File", Qt::Key_F}, {"Edit", Qt::Key_E}, {"Help", Qt::Key_H}};
    for (int i = 0; i < 3; ++i) {
        // The '&' is removed to compare the visible title. QKeySequence::mnemonic then reads the
        // same '&' marker as the Alt+letter that opens the menu.
        QCOMPARE(QString(top.at(i)->text()).remove(QLatin1Char('&')), QString::fromLatin1(titles[i].title));
        QCOMPARE(QKeySequence::mnemonic(top.at(i)->text()), QKeySequence(Qt::ALT | titles[i].letter));
    }
    QCOMPARE(menuTexts(top.at(0)->menu()),
             QStringList({"&Open Default", "Open &Edit", "Open &Recent", "-", "S&ave", "&Save Edit",
                          "-", "&Code Page", "Export &PO...", "&Import PO...", "-", "E&xit"}));
    QCOMPARE(menuTexts(top.at(1)->menu()),
             QStringList({"Undo", "Redo", "-", "Search", "Find &Next", "Replace...", "Add Word", "Delete Word", "Add Part",
                          "Delete Part", "-", "&Word Count", "Change &Font", "-", "&Go to Word...", "Next &Untranslated",
                          "Previous U&ntranslated", "Next &Problem", "Previous Pro&blem",
                          "Problems &Panel", "&Words Panel", "-", "Mark &Reviewed", "Needs Re&view",
                          "Ne&xt Needs Review", "Prev&ious Needs Review", "Edit N&ote..."}));
    QCOMPARE(menuTexts(top.at(2)->menu()),
             QStringList({"Mini &Help", "-", "&About Lexigrid", "About &Qt"}));
}

void TestMainWindow::menusShowTheGridsKeys()
{
    // The edit grid's keys beside the entries, as text: the grid decides
    // between a word and a part by the row, no shortcut does.
    const QList<QPair<QAction *, QKeySequence>> hints = {
        {FormMain->ActionAddWord, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {FormMain->ActionDelWord, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {FormMain->ActionAddPart, QKeySequence(Qt::CTRL | Qt::Key_Enter)},
        {FormMain->ActionDelPart, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
    };
    // The Edit menu is the second menu on the bar. qobject_cast yields null if it or PopupMenu1 is
    // not a KeyHintMenu, and the QVERIFY catches that.
    auto *edit = qobject_cast<KeyHintMenu *>(FormMain->menuBar()->actions().at(1)->menu());
    auto *popup = qobject_cast<KeyHintMenu *>(FormMain->PopupMenu1);
    QVERIFY(edit && popup);
    for (const auto &[action, key] : hints) {
        QVERIFY(action->shortcuts().isEmpty());
        // The expected entry is the action text, a tab, then the key in the platform's spelling.
        const QString expected = action->text() + QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
        QCOMPARE(edit->entryText(action), expected);
        QCOMPARE(popup->entryText(action), expected);
    }
    // Entries with a shortcut show it as before.
    QCOMPARE(edit->entryText(FormMain->ActionFind), FormMain->ActionFind->text() + QLatin1Char('\t')
                                                           + FormMain->ActionFind->shortcut().toString(QKeySequence::NativeText));

    // The entries work on the current row as the keys do.
    EditGrid::loadEdit(EditGrid::numberedWords(3));
    FormMain->StringGrid1->setRow(2);
    // Add Part on row 2 inserts one row below it, giving 12 rows. The new row 3 has an empty Nro,
    // so it is a part and not a new word.
    FormMain->ActionAddPart->trigger();
    QCOMPARE(FormMain->StringGrid1->rowCount(), 12);
    QVERIFY(FormMain->StringGrid1->cells(ColNro, 3).isEmpty());
    FormMain->StringGrid1->setEditorMode(false);
    FormMain->StringGrid1->setRow(3);
    // Delete Part on that row removes it again, and the word count stays 3.
    FormMain->ActionDelPart->trigger();
    QCOMPARE(FormMain->StringGrid1->rowCount(), 11);
    QCOMPARE(FormMain->WordCount, 3);
}

void TestMainWindow::popupMenus()
{
    QCOMPARE(menuTexts(FormMain->PopupMenu1),
             QStringList({"Undo", "Redo", "-", "Open &Edit", "&Save Edit", "-", "Search", "Add Word",
                          "Delete Word", "Add Part", "Delete Part", "-", "&Word Count", "Change &Font", "-",
                          "Mark &Reviewed", "Needs Re&view", "Edit N&ote..."}));
    // The default grid's popup holds only Open Default.
    QCOMPARE(menuTexts(FormMain->PopupMenuEng), QStringList({"&Open Default"}));
}

void TestMainWindow::toolBar()
{
    QStringList texts;
    // Tool bar entries are compared by object name, because some captions are shared with menu
    // entries.
    for (const QAction *action : FormMain->ToolBar->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    QCOMPARE(texts, QStringList({"ActionOpenDef", "ActionOpenEdit", "-", "ActionSaveEdit", "-",
                                 "ActionSetCount", "ActionSetFont", "-", "ActionFind"}));
    // The tool bar is 26 pixels high and shows icons only.
    QCOMPARE(FormMain->ToolBar->height(), 26);
    QCOMPARE(FormMain->ToolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

void TestMainWindow::resizeSharesHeightInHalves_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("design") << QSize(622, 468);
    // Window heights differing by 1 give the grid space both an odd and an even height.
    QTest::newRow("odd space") << QSize(700, 501);
    QTest::newRow("even space") << QSize(700, 502);
    QTest::newRow("large") << QSize(1200, 900);
    QTest::newRow("small") << QSize(400, 300);
}

void TestMainWindow::resizeSharesHeightInHalves()
{
    QFETCH(QSize, size);
    FormMain->show();
    FormMain->resize(size);
    QCoreApplication::processEvents();

    // The grids' space is the client area less the line between them.
    QWidget *client = FormMain->centralWidget();
    // The space is split with integer halving. If the space were 401, the default box would get
    // 200 and the edit box 201, so the two never differ by more than one pixel.
    const int space = client->height() - FormMain->Splitter->handleWidth();
    QCOMPARE(FormMain->GroupBoxDefault->height(), space / 2);
    QCOMPARE(FormMain->GroupBoxEdit->height(), space - space / 2);
    QVERIFY(qAbs(FormMain->GroupBoxDefault->height() - FormMain->GroupBoxEdit->height()) <= 1);
    // The edit box starts just below the splitter handle.
    QCOMPARE(FormMain->GroupBoxEdit->y(), FormMain->GroupBoxDefault->height() + FormMain->Splitter->handleWidth());
    QCOMPARE(FormMain->GroupBoxDefault->width(), client->width());
    // The first status panel takes half the status bar's width.
    QCOMPARE(FormMain->StatusBar->panelWidth(0), FormMain->StatusBar->width() / 2);
}

void TestMainWindow::splitterShareIsKept()
{
    FormMain->show();
    FormMain->resize(700, 600);
    // Waiting until the window is exposed gives the splitter real geometry before the handle is
    // dragged.
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    QSplitter *splitter = FormMain->Splitter;
    auto space = [splitter] { return splitter->height() - splitter->handleWidth(); };
    const int half = space() / 2;

    // The line dragged 100 pixels up.
    QWidget *handle = splitter->handle(1);
    const QPoint middle = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QTest::mouseMove(handle, middle - QPoint(0, 100));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle - QPoint(0, 100));
    const int upper = FormMain->GroupBoxDefault->height();
    // A tolerance of 2 pixels allows for rounding in the splitter's layout.
    QVERIFY2(qAbs(upper - (half - 100)) <= 2, qPrintable(QString::number(upper)));
    // The share is the upper box's fraction of the space, and the resize below must keep this
    // fraction.
    const double share = double(upper) / space();

    // A taller window keeps the share,
    FormMain->resize(700, 900);
    QCoreApplication::processEvents();
    QVERIFY(qAbs(FormMain->GroupBoxDefault->height() - share * space()) <= 2);

    // and so does the next run.
    FormMain->resize(700, 600);
    QCoreApplication::processEvents();
    // The forms are closed, destroyed and created again. At the same size, the new window must
    // show the dragged height, so the share outlives the forms.
    QVERIFY(FormMain->close());
    destroyForms();
    createForms();
    FormMain->show();
    FormMain->resize(700, 600);
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    QCoreApplication::processEvents();
    QVERIFY2(qAbs(FormMain->GroupBoxDefault->height() - upper) <= 2,
             qPrintable(QString::number(FormMain->GroupBoxDefault->height())));
}

void TestMainWindow::exitWithoutChangesCloses()
{
    FormMain->show();
    QVERIFY(FormMain->isVisible());
    // With nothing changed, Exit closes the window without asking anything.
    FormMain->ActionExit->trigger();
    QVERIFY(!FormMain->isVisible());
    QVERIFY(prompter().messages().isEmpty());
}

void TestMainWindow::searchTwiceOpensOneWindow()
{
    FormMain->show();
    // Search is enabled by hand because it stays disabled until a file is loaded.
    FormMain->ActionFind->setEnabled(true);
    FormMain->ActionFind->trigger();
    FormMain->ActionFind->trigger();
    QVERIFY(FormSearch->isVisible());
    // There is exactly one search form after two triggers, so the second trigger reuses the open
    // window.
    QCOMPARE(FormMain->findChildren<TFormSearch *>().size(), 1);
    // The search window is modeless, so the grids stay usable while it is open.
    QVERIFY(!FormSearch->isModal());
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
