// The file workflow around the editor's actions: Save to the same file, the
// file in the title and the boxes, recent files, what is remembered between
// runs, files dropped on the window, files named on the command line.
#include "DropEvents.h"
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "EditorSettings.h"
#include "Forms.h"
#include "LangDocument.h"
#include "LoadSaveProbe.h"
#include "MainForm.h"
#include "Search.h"
#include "StatusPanels.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QScreen>
#include <QUrl>
#include <QtTest>

using Shown = FakePrompter::Shown;
using namespace Probe;

namespace {

// The tests compare the prompter's message list against this text character for character.
const QString kQuestion = QStringLiteral("Would you like to save editedt\nwordlist before exit ?");

// Types 'text' into the edit grid's Word String cell of 'row' as one step.
void typeInto(int row, const QString &text)
{
    // The begin/set/end sequence is what makes one Undo return the window to unmodified in
    // titleAndBoxesFollowTheLanguages.
    LangDocument *document = FormMain->editDocument();
    document->beginEdit(row, ColString);
    document->setCell(row, ColString, text);
    document->endEdit();
}

// Keeps only the names without folders, in the list's order, where the tests expect the newest
// first.
QStringList recentNames()
{
    QStringList names;
    for (const QString &file : FormMain->recentFiles().files())
        names << QFileInfo(file).fileName();
    return names;
}

// Keeps the texts as the menu shows them, mnemonic prefix included, e.g. "&1 f10.vkl".
QStringList recentMenuTexts()
{
    QStringList texts;
    for (const QAction *action : FormMain->MenuOpenRecent->actions())
        texts << action->text();
    return texts;
}

} // namespace

class TestFileWorkflow : public EditorFixture
{
    Q_OBJECT
private slots:
    void saveWritesToTheFileLastSavedTo();
    void saveEditProposesTheEditLanguagesOwnName();
    void titleAndBoxesFollowTheLanguages();
    void recentFilesKeepTheLastEight();
    void recentFileOpensAsOpenEditDoes();
    void missingRecentFileLeavesTheList();
    void settingsAreReadBackNextRun();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void firstSizeUsesTheScreen_data();
    void firstSizeUsesTheScreen();
    void windowStartsOnTheScreen();
    void dropOpensOnTheGridUnderIt_data();
    void dropOpensOnTheGridUnderIt();
    void dropAsksBeforeReplacingWork();
    void dropOfSeveralFilesOrAFolderOpensNothing_data();
    void dropOfSeveralFilesOrAFolderOpensNothing();
    void commandLineOpensBothLanguages();

private:
    // A language file of 'words' numbered words in this test's folder.
    QString writeNumbered(const QString &name, int words = 3)
    {
        return writeLanguage(name, EditGrid::numberedWords(words));
    }
    // Sends a drag of 'urls' and its drop to the main window at 'at'.
    void drop(const QList<QUrl> &urls, const QPoint &at);
};

void TestFileWorkflow::saveWritesToTheFileLastSavedTo()
{
    const QString opened = writeNumbered(QStringLiteral("deu.vkl"));
    const QByteArray openedBytes = readFile(opened);
    openEdit(prompter(), opened);
    QVERIFY(FormMain->ActionSave->isEnabled());
    // Right after an open savedTo is empty, and that is why the first Save asks for a name.
    QVERIFY(FormMain->savedTo().isEmpty());

    // The first Save of a run asks for a name, as Save Edit does.
    const QString target = filePath(QStringLiteral("deu-Mod.vkl"));
    prompter().shown.clear();
    prompter().answerFile(target);
    FormMain->ActionSave->trigger();
    QCOMPARE(prompter().shown.size(), 1);
    QCOMPARE(prompter().shown.first().kind, Shown::SaveDialog);
    // The proposal is the opened name with "-Mod" added and no suffix: deu.vkl gives deu-Mod.
    QCOMPARE(prompter().shown.first().text, filePath(QStringLiteral("deu-Mod")));
    QCOMPARE(FormMain->savedTo(), target);
    // Nothing was edited yet, so the saved bytes equal those of the file that was opened.
    QCOMPARE(readFile(target), openedBytes);

    // Later ones write there without a dialog; the opened file stays.
    typeInto(1, QStringLiteral("Neu"));
    QVERIFY(FormMain->isWindowModified());
    prompter().shown.clear();
    FormMain->ActionSave->trigger();
    QVERIFY(prompter().shown.isEmpty());
    // A Save without a dialog clears both Edited and the window's modified mark.
    QVERIFY(!FormMain->Edited);
    QVERIFY(!FormMain->isWindowModified());
    QVERIFY(readFile(target).contains("Neu"));
    // Every Save went to the target, so the originally opened file is still byte for byte the
    // same.
    QCOMPARE(readFile(opened), openedBytes);

    // Cancelling the first dialog of a new language's Save writes nothing.
    openEdit(prompter(), writeNumbered(QStringLiteral("fra.vkl")));
    // Opening another edit language resets savedTo, so its Save asks again instead of writing to
    // deu-Mod.vkl.
    QVERIFY(FormMain->savedTo().isEmpty());
    const QByteArray targetBytes = readFile(target);
    prompter().shown.clear();
    prompter().cancelFile();
    FormMain->ActionSave->trigger();
    QCOMPARE(prompter().shown.size(), 1);
    QCOMPARE(prompter().shown.first().kind, Shown::SaveDialog);
    // The cancelled dialog leaves deu-Mod.vkl exactly as it was before.
    QCOMPARE(readFile(target), targetBytes);
}

void TestFileWorkflow::saveEditProposesTheEditLanguagesOwnName()
{
    openEdit(prompter(), writeNumbered(QStringLiteral("deu.vkl")));
    openDefault(prompter(), writeNumbered(QStringLiteral("eng.vkl")));
    prompter().shown.clear();
    FormMain->ActionSaveEdit->trigger();
    QCOMPARE(prompter().shown.last().kind, Shown::SaveDialog);
    // The proposal comes from the edit language (deu), even though eng was opened after it as the
    // default.
    QCOMPARE(prompter().shown.last().text, filePath(QStringLiteral("deu-Mod")));

    // Once saved, the file saved to is the edit language's own.
    const QString saved = filePath(QStringLiteral("final.vkl"));
    saveAs(prompter(), saved);
    // After Save As the edit document carries the saved name, so the next proposal is "final-Mod".
    QCOMPARE(FormMain->editDocument()->fileName(), saved);
    prompter().shown.clear();
    FormMain->ActionSaveEdit->trigger();
    QCOMPARE(prompter().shown.last().text, filePath(QStringLiteral("final-Mod")));
    // The folder the dialog opens in is the one saved to last.
    QCOMPARE(prompter().shown.last().request.directory, folderPath());
}

void TestFileWorkflow::titleAndBoxesFollowTheLanguages()
{
    // With no file open the title has neither a file name nor the "[*]" placeholder.
    QCOMPARE(FormMain->windowTitle(), QStringLiteral("Lexigrid 0.2"));
    QCOMPARE(FormMain->GroupBoxDefault->title(), QStringLiteral("Default Language"));
    QCOMPARE(FormMain->GroupBoxEdit->title(), QStringLiteral("Edit Language"));

    openEdit(prompter(), writeNumbered(QStringLiteral("deu.vkl")));
    // "[*]" is Qt's window-modified placeholder; a mark shows there only while isWindowModified is
    // true.
    QCOMPARE(FormMain->windowTitle(), QStringLiteral("deu.vkl[*] - Lexigrid 0.2"));
    QVERIFY(!FormMain->isWindowModified());
    QCOMPARE(FormMain->GroupBoxEdit->title(), QStringLiteral("Edit Language - deu.vkl"));
    // The blank default grid took a copy of it.
    QCOMPARE(FormMain->GroupBoxDefault->title(), QStringLiteral("Default Language - deu.vkl"));

    openDefault(prompter(), writeNumbered(QStringLiteral("eng.vkl")));
    QCOMPARE(FormMain->GroupBoxDefault->title(), QStringLiteral("Default Language - eng.vkl"));
    // Opening a default language leaves the title on the edit file.
    QCOMPARE(FormMain->windowTitle(), QStringLiteral("deu.vkl[*] - Lexigrid 0.2"));

    typeInto(2, QStringLiteral("Zwei"));
    QVERIFY(FormMain->isWindowModified());
    // Undo back to the state that was opened clears the mark, and Redo sets it again.
    FormMain->ActionUndo->trigger();
    QVERIFY(!FormMain->isWindowModified());
    FormMain->ActionRedo->trigger();
    QVERIFY(FormMain->isWindowModified());

    saveAs(prompter(), filePath(QStringLiteral("deu2.vkl")));
    QCOMPARE(FormMain->windowTitle(), QStringLiteral("deu2.vkl[*] - Lexigrid 0.2"));
    QCOMPARE(FormMain->GroupBoxEdit->title(), QStringLiteral("Edit Language - deu2.vkl"));
    // Save As marks the new state as saved, so the window is unmodified again.
    QVERIFY(!FormMain->isWindowModified());
    // Undoing past the save changes the table against the file again.
    FormMain->ActionUndo->trigger();
    QVERIFY(FormMain->isWindowModified());
}

void TestFileWorkflow::recentFilesKeepTheLastEight()
{
    // With no recent files the menu starts disabled.
    QVERIFY(!FormMain->MenuOpenRecent->isEnabled());
    // Ten files, f1 to f10, are opened; only the last eight stay, newest first, so f1 and f2 drop
    // out.
    for (int n = 1; n <= 10; ++n)
        openEdit(prompter(), writeNumbered(QStringLiteral("f%1.vkl").arg(n)));
    QCOMPARE(recentNames(), QStringList({"f10.vkl", "f9.vkl", "f8.vkl", "f7.vkl", "f6.vkl", "f5.vkl",
                                         "f4.vkl", "f3.vkl"}));
    QVERIFY(FormMain->MenuOpenRecent->isEnabled());
    QCOMPARE(recentMenuTexts().first(), QStringLiteral("&1 f10.vkl"));
    QCOMPARE(recentMenuTexts().last(), QStringLiteral("&8 f3.vkl"));
    // Each menu action keeps the full path in its data, while its text shows only the name.
    QCOMPARE(FormMain->MenuOpenRecent->actions().first()->data().toString(),
             filePath(QStringLiteral("f10.vkl")));

    // Opened again, a file moves to the front, once.
    openEdit(prompter(), filePath(QStringLiteral("f5.vkl")));
    // f5 was already in the list. It moves to the front, is not duplicated, and the list stays at
    // eight.
    QCOMPARE(recentNames().mid(0, 3), QStringList({"f5.vkl", "f10.vkl", "f9.vkl"}));
    QCOMPARE(recentNames().count(QStringLiteral("f5.vkl")), 1);
    QCOMPARE(recentNames().size(), 8);

    // Saving as the edit language counts; a default language does not.
    saveAs(prompter(), filePath(QStringLiteral("saved.vkl")));
    openDefault(prompter(), writeNumbered(QStringLiteral("eng.vkl")));
    // saved.vkl, the Save As target, leads the list; eng.vkl opened as default never enters it.
    QCOMPARE(recentNames().first(), QStringLiteral("saved.vkl"));
    QVERIFY(!recentNames().contains(QStringLiteral("eng.vkl")));

    // A name holding '&' shows as written.
    openEdit(prompter(), writeNumbered(QStringLiteral("R&D.vkl")));
    // The '&' in the name is doubled so the menu shows it literally; only the number prefix keeps
    // a single mnemonic '&'.
    QCOMPARE(recentMenuTexts().first(), QStringLiteral("&1 R&&D.vkl"));
}

void TestFileWorkflow::recentFileOpensAsOpenEditDoes()
{
    const QString first = writeNumbered(QStringLiteral("first.vkl"), 3);
    const QString second = writeNumbered(QStringLiteral("second.vkl"), 5);
    openEdit(prompter(), first);
    openEdit(prompter(), second);
    // Index 1 is the entry after the newest; with second.vkl opened last, it points at first.vkl.
    QAction *firstEntry = FormMain->MenuOpenRecent->actions().at(1);
    QCOMPARE(firstEntry->data().toString(), first);

    // With unsaved changes the save question comes first; Cancel keeps all.
    typeInto(1, QStringLiteral("changed"));
    prompter().shown.clear();
    prompter().answerMessage(Prompter::Cancel);
    firstEntry->trigger();
    // Cancel on the save question stops the open: second.vkl stays loaded with its five words.
    QCOMPARE(prompter().messages(), QStringList({kQuestion}));
    QCOMPARE(FormMain->editDocument()->fileName(), second);
    QCOMPARE(FormMain->WordCount, 5);

    // No discards the edits and opens the file. first.vkl then moves to the front and Edited is
    // cleared.
    prompter().answerMessage(Prompter::No);
    FormMain->MenuOpenRecent->actions().at(1)->trigger();
    QCOMPARE(FormMain->editDocument()->fileName(), first);
    QCOMPARE(FormMain->WordCount, 3);
    QVERIFY(!FormMain->Edited);
    QCOMPARE(recentNames().first(), QStringLiteral("first.vkl"));
}

void TestFileWorkflow::missingRecentFileLeavesTheList()
{
    const QString gone = writeNumbered(QStringLiteral("gone.vkl"));
    const QString kept = writeNumbered(QStringLiteral("kept.vkl"), 4);
    openEdit(prompter(), gone);
    openEdit(prompter(), kept);
    // Deleting gone.vkl after it was listed leaves its menu entry pointing at nothing.
    QVERIFY(QFile::remove(gone));
    typeInto(1, QStringLiteral("changed"));

    prompter().shown.clear();
    FormMain->MenuOpenRecent->actions().at(1)->trigger();
    // No save question: nothing would be opened.
    QCOMPARE(prompter().shown.size(), 1);
    // The one message shown names the missing path; if the check fails, its text is printed.
    QVERIFY2(prompter().shown.first().text.contains(gone), qPrintable(prompter().shown.first().text));
    QCOMPARE(recentNames(), QStringList({"kept.vkl"}));
    QCOMPARE(recentMenuTexts(), QStringList({"&1 kept.vkl"}));
    // The dead entry is removed from the menu and also from the stored settings, read here through
    // a fresh EditorSettings.
    QCOMPARE(EditorSettings().recentFiles(), QStringList({kept}));
    QCOMPARE(FormMain->editDocument()->fileName(), kept);
    // The loaded document and its unsaved edit are left as they were.
    QVERIFY(FormMain->Edited);
}

void TestFileWorkflow::settingsAreReadBackNextRun()
{
    const QString opened = writeNumbered(QStringLiteral("deu.vkl"));
    openEdit(prompter(), opened);
    // Saving into a subfolder lets the test tell the Open folder (the test folder) from the Save
    // folder (out) after the restart.
    QDir(folderPath()).mkdir(QStringLiteral("out"));
    saveAs(prompter(), filePath(QStringLiteral("out/deu2.vkl")));
    FormSearch->EditFind->setText(QStringLiteral("W2"));
    FormSearch->RadioButtonDef->setChecked(true);
    // The search text and the chosen grid are part of what the next run must restore.
    FormSearch->ButtonFindClick(nullptr);

    FormMain->show();
    const QRect area = FormMain->screen()->availableGeometry();
    // The rectangle lies inside the screen's available area, so the next run can restore it
    // unchanged.
    const QRect placed(area.topLeft() + QPoint(20, 30), QSize(500, 400));
    FormMain->setGeometry(placed);
    // Lets the geometry change take effect before Exit runs.
    QCoreApplication::processEvents();
    FormMain->ActionExit->trigger();
    QVERIFY(!FormMain->isVisible());

    // The next run.
    destroyForms();
    createForms();
    QCOMPARE(FormMain->geometry(), placed);
    // The Open dialog remembers the folder opened from and the Save dialog the folder saved to, so
    // the two differ.
    QCOMPARE(FormMain->OpenDialog.initialDir(), folderPath());
    QCOMPARE(FormMain->SaveDialog.initialDir(), filePath(QStringLiteral("out")));
    QCOMPARE(FormSearch->EditFind->text(), QStringLiteral("W2"));
    QVERIFY(FormSearch->RadioButtonDef->isChecked());
    // deu2.vkl was recorded last, so it comes first.
    QCOMPARE(recentNames(), QStringList({"deu2.vkl", "deu.vkl"}));

    // The Open dialog opens in the remembered folder.
    prompter().shown.clear();
    FormMain->ActionOpenEdit->trigger();
    QCOMPARE(prompter().shown.last().kind, Shown::OpenDialog);
    QCOMPARE(prompter().shown.last().request.directory, folderPath());
}

void TestFileWorkflow::windowFitsTheScreen_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("fitted");
    const QRect area(0, 0, 800, 600);
    // A rectangle that fits inside the area is returned unchanged.
    QTest::newRow("inside") << QRect(10, 10, 622, 468) << area << QRect(10, 10, 622, 468);
    // A rectangle that fits in size is moved, not shrunk: at x 500 a width of 622 would end at
    // 1122, so x becomes 800 - 622 = 178.
    QTest::newRow("hangs over the right") << QRect(500, 10, 622, 468) << area << QRect(178, 10, 622, 468);
    // Negative positions are moved to the area's top left.
    QTest::newRow("above and left") << QRect(-50, -20, 300, 200) << area << QRect(0, 0, 300, 200);
    // A rectangle larger than the area in both directions becomes the area itself.
    QTest::newRow("larger than the screen") << QRect(-10, 40, 1244, 936) << area << QRect(0, 0, 800, 600);
    // The area's offset counts: a 622x468 rectangle is cut to the 400x300 area at 100,30.
    QTest::newRow("offset area") << QRect(0, 0, 622, 468) << QRect(100, 30, 400, 300)
                                 << QRect(100, 30, 400, 300);
    // A rectangle starting left of a screen that begins at x 1920 is moved right to 1920; its y is
    // kept.
    QTest::newRow("on a second screen") << QRect(1900, 100, 300, 200) << QRect(1920, 0, 1024, 768)
                                        << QRect(1920, 100, 300, 200);
}

void TestFileWorkflow::windowFitsTheScreen()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, area);
    QFETCH(QRect, fitted);
    QCOMPARE(WindowPlacement::fitInto(wanted, area), fitted);
}

void TestFileWorkflow::firstSizeUsesTheScreen_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("first");
    const QSize designed(622, 468);
    // A large area gets two thirds of its size, centred: 1920x1040 gives 1280x693, placed at
    // (1920-1280)/2 = 320 and 173.
    QTest::newRow("full HD") << QRect(0, 0, 1920, 1040) << QRect(320, 173, 1280, 693);
    // Two thirds of 800x600 is 533x400, below the designed 622x468, so the designed size is used,
    // centred at (89,66).
    QTest::newRow("small screen: the designed size") << QRect(0, 0, 800, 600) << QRect(89, 66, 622, 468);
    // An area smaller than designed gets the whole area.
    QTest::newRow("smaller than designed") << QRect(0, 0, 600, 400) << QRect(0, 0, 600, 400);
    // The second screen's x of 1920 is added to the centred position: 1920 + (2560-1707)/2,
    // rounded down, gives 2346.
    QTest::newRow("second screen") << QRect(1920, 0, 2560, 1440) << QRect(2346, 240, 1707, 960);
}

void TestFileWorkflow::firstSizeUsesTheScreen()
{
    QFETCH(QRect, area);
    QFETCH(QRect, first);
    const QRect geometry = WindowPlacement::firstGeometry(area, QSize(622, 468));
    QCOMPARE(geometry, first);
    // Every row's result must lie inside its area.
    QVERIFY(area.contains(geometry));
}

void TestFileWorkflow::windowStartsOnTheScreen()
{
    // First run, and a run after one on a larger screen: the window never
    // starts larger than the room the screen has (at any scale factor, see
    // the test's scaled run).
    for (const QRect &remembered : {QRect(), QRect(-300, -200, 5000, 4000)}) {
        // An invalid QRect stands for no stored geometry, i.e. a first run. The other value stores
        // 5000x4000 starting above and left of the screen.
        if (remembered.isValid())
            EditorSettings().setWindowGeometry(remembered);
        destroyForms();
        createForms();
        FormMain->show();
        // Waits for the window to be exposed, because the frame geometry checked next is only
        // settled once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(FormMain));
        const QRect area = FormMain->screen()->availableGeometry();
        QVERIFY2(area.contains(FormMain->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(FormMain->frameGeometry().x())
                                .arg(FormMain->frameGeometry().y())
                                .arg(FormMain->frameGeometry().width())
                                .arg(FormMain->frameGeometry().height())
                                .arg(area.width())
                                .arg(area.height())));
        // The first-run size is compared only when 622x468 fits, because smaller areas get the
        // whole area instead.
        if (!remembered.isValid() && area.width() >= 622 && area.height() >= 468)
            QCOMPARE(FormMain->size(), WindowPlacement::firstGeometry(area, QSize(622, 468)).size());
    }
}

void TestFileWorkflow::drop(const QList<QUrl> &urls, const QPoint &at)
{
    dropOnMainWindow(urls, at);
}

void TestFileWorkflow::dropOpensOnTheGridUnderIt_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("asDefault");
    // The drop point chooses the language. The upper grid opens the file as default; the lower
    // grid and anywhere else, here the status bar, open it as edit.
    QTest::newRow("upper grid") << "StringGridEng" << true;
    QTest::newRow("lower grid") << "StringGrid1" << false;
    QTest::newRow("status bar") << "StatusBar" << false;
}

void TestFileWorkflow::dropOpensOnTheGridUnderIt()
{
    QFETCH(QString, target);
    QFETCH(bool, asDefault);
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    openEdit(prompter(), writeNumbered(QStringLiteral("deu.vkl"), 3));
    openDefault(prompter(), writeNumbered(QStringLiteral("eng.vkl"), 3));
    const QString dropped = writeNumbered(QStringLiteral("dropped.vkl"), 6);

    auto *widget = FormMain->findChild<QWidget *>(target);
    QVERIFY(widget);
    // The target widget's centre mapped into main window coordinates, which is where the drop
    // lands.
    const QPoint at = widget->mapTo(FormMain, widget->rect().center());
    prompter().shown.clear();
    drop({QUrl::fromLocalFile(dropped)}, at);
    // Nothing is edited, so the drop opens the file without asking anything.
    QVERIFY(prompter().messages().isEmpty());

    LangDocument *opened = asDefault ? FormMain->defaultDocument() : FormMain->editDocument();
    LangDocument *other = asDefault ? FormMain->editDocument() : FormMain->defaultDocument();
    QCOMPARE(opened->fileName(), dropped);
    QCOMPARE(opened->wordCount(), 6);
    QCOMPARE(other->wordCount(), 3);
    // A default-language drop is not recorded, so deu.vkl stays first in the list.
    QCOMPARE(recentNames().first(), asDefault ? QStringLiteral("deu.vkl") : QStringLiteral("dropped.vkl"));
}

void TestFileWorkflow::dropAsksBeforeReplacingWork()
{
    openEdit(prompter(), writeNumbered(QStringLiteral("deu.vkl"), 3));
    typeInto(1, QStringLiteral("changed"));
    const QString dropped = writeNumbered(QStringLiteral("dropped.vkl"), 6);
    // The lower grid's centre, so the drop targets the edit language.
    const QPoint onEdit = FormMain->StringGrid1->mapTo(FormMain, FormMain->StringGrid1->rect().center());

    // Cancel keeps the three words and the edit; No below discards the edit and opens the dropped
    // six-word file.
    prompter().answerMessage(Prompter::Cancel);
    drop({QUrl::fromLocalFile(dropped)}, onEdit);
    QCOMPARE(prompter().messages(), QStringList({kQuestion}));
    QCOMPARE(FormMain->WordCount, 3);
    QVERIFY(FormMain->Edited);

    prompter().answerMessage(Prompter::No);
    drop({QUrl::fromLocalFile(dropped)}, onEdit);
    QCOMPARE(FormMain->WordCount, 6);
    QVERIFY(!FormMain->Edited);
}

void TestFileWorkflow::dropOfSeveralFilesOrAFolderOpensNothing_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("named");  // a text the message holds
    QTest::newRow("two files") << "two" << "one language file at a time";
    QTest::newRow("a folder") << "folder" << "is a folder";
    // A non-local URL is refused as well; the message has to contain the address.
    QTest::newRow("a web address") << "web" << "http://example.org/a.vkl";
}

void TestFileWorkflow::dropOfSeveralFilesOrAFolderOpensNothing()
{
    QFETCH(QString, what);
    QFETCH(QString, named);
    openEdit(prompter(), writeNumbered(QStringLiteral("deu.vkl"), 3));
    QList<QUrl> urls;
    if (what == QLatin1String("two"))
        urls = {QUrl::fromLocalFile(writeNumbered(QStringLiteral("a.vkl"), 5)),
                QUrl::fromLocalFile(writeNumbered(QStringLiteral("b.vkl"), 5))};
    else if (what == QLatin1String("folder"))
        urls = {QUrl::fromLocalFile(folderPath())};
    else
        urls = {QUrl(QStringLiteral("http://example.org/a.vkl"))};

    prompter().shown.clear();
    drop(urls, FormMain->StringGrid1->mapTo(FormMain, FormMain->StringGrid1->rect().center()));
    QCOMPARE(prompter().messages().size(), 1);
    QVERIFY2(prompter().messages().first().contains(named), qPrintable(prompter().messages().first()));
    // Nothing opened: the edit language and its word count are unchanged.
    QCOMPARE(FormMain->editDocument()->fileName(), filePath(QStringLiteral("deu.vkl")));
    QCOMPARE(FormMain->WordCount, 3);
}

void TestFileWorkflow::commandLineOpensBothLanguages()
{
    const QString edit = writeNumbered(QStringLiteral("deu.vkl"), 4);
    const QString reference = writeNumbered(QStringLiteral("eng.vkl"), 6);
    // The reference (default) file is the first argument and the edit file the second.
    FormMain->openFromCommandLine(reference, edit);
    QVERIFY(prompter().messages().isEmpty());
    QCOMPARE(FormMain->editDocument()->fileName(), edit);
    QCOMPARE(FormMain->editDocument()->wordCount(), 4);
    QCOMPARE(FormMain->defaultDocument()->fileName(), reference);
    QCOMPARE(FormMain->defaultDocument()->wordCount(), 6);
    // Save is enabled as soon as an edit file has been opened this way.
    QVERIFY(FormMain->ActionSave->isEnabled());

    // A reference alone is mirrored into the blank edit grid, as Open
    // Default does.
    destroyForms();
    createForms();
    FormMain->openFromCommandLine(reference, QString());
    QCOMPARE(FormMain->defaultDocument()->fileName(), reference);
    // The edit grid was blank, so it takes the reference's six words.
    QCOMPARE(FormMain->editDocument()->wordCount(), 6);
}

QTEST_MAIN(TestFileWorkflow)
#include "test_fileworkflow.moc"
