// The code page of each language in the window: File > Code Page, what it
// remembers per file, what a change reads again, and the letters saved and
// searched; File > Export PO and Import PO.
#include "CodePage.h"
#include "EditorCommandLine.h"
#include "EditorFixture.h"
#include "Forms.h"
#include "GridColumns.h"
#include "LangDocument.h"
#include "MainForm.h"
#include "PoFile.h"
#include "ReadBack.h"
#include "Search.h"
#include "StringGrid.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QtTest>

namespace {

const QByteArray Igrat = QByteArray::fromHex("C8E3F0E0F2FC");  // "Играть" in Windows-1251
const QByteArray Stop = QByteArray::fromHex("D1F2EEEF");        // "Стоп"

QByteArray russianFile()
{
    // Three words. The first has two parts: its text on row 1 and a part holding a single byte 1
    // on row 2. The second word is on row 3, and an empty word closes the file.
    return Fixtures::fileBytes({ Fixtures::word({ { 0, Igrat }, { 1, "\x01" } }),
                                 Fixtures::word({ { 0, Stop } }), Fixtures::emptyWord() });
}

QByteArray englishFile()
{
    return Fixtures::fileBytes({ Fixtures::word({ { 0, "Play" }, { 1, "\x01" } }), Fixtures::textWord("Stop"),
                                 Fixtures::emptyWord() });
}

QAction *codePageAction(const char *menuName, const QString &codePage)
{
    // Finds the submenu by object name and returns the action whose text is exactly the code page
    // name. It returns null if either is missing, and callers call trigger() on the result
    // directly.
    auto *menu = FormMain->findChild<QMenu *>(QString::fromLatin1(menuName));
    if (!menu)
        return nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text() == codePage)
            return action;
    }
    return nullptr;
}

QString checkedCodePage(const char *menuName)
{
    auto *menu = FormMain->findChild<QMenu *>(QString::fromLatin1(menuName));
    // Emitting aboutToShow lets the menu refresh its check marks as when it opens. The texts of
    // all checked actions are joined, so two checked entries could never equal a single name.
    emit menu->aboutToShow();
    QString checked;
    for (QAction *action : menu->actions()) {
        if (action->isChecked())
            checked += action->text();
    }
    return checked;
}

QString cell(StringGrid *grid, int column, int row)
{
    // Reads the store's cellView rather than the grid's own cells.
    return grid->store().cellView(column, row).toString();
}

} // namespace

// Each slot opens language files written by writeLanguage and answers file dialogs and message
// boxes through the fixture's prompter.
class TestCodePageEditor : public EditorFixture
{
    Q_OBJECT
private slots:
    void initTestCase();

    void menuOffersEveryCodePageForEachLanguage();
    void changeReadsTheFileAgainAndIsRemembered();
    void unsavedChangesAreOfferedFirst_data();
    void unsavedChangesAreOfferedFirst();
    void savedAndRefusedLettersFollowTheCodePage();
    void saveGoesOnToTheSameFileAfterAChange_data();
    void saveGoesOnToTheSameFileAfterAChange();
    void escapeTextsAreTheRereadRows();
    void savedFileOpensInItsCodePage_data();
    void savedFileOpensInItsCodePage();
    void searchUpperCasesByTheCodePage();
    void exportAndImportPo();
    void importRefusalNamesTheLineAndChangesNothing();
    void commandLineCodePage_data();
    void commandLineCodePage();
    void commandLineOpensInTheCodePage();

private:
    // The directory that user-scope QSettings files point at for this whole test case.
    QTemporaryDir m_settings;
};

void TestCodePageEditor::initTestCase()
{
    // Settings of this run only, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_settings.isValid());
    // Both native and INI user-scope settings are redirected, whichever format the editor uses.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
}

void TestCodePageEditor::menuOffersEveryCodePageForEachLanguage()
{
    QVERIFY(FormMain->MenuCodePage);
    QCOMPARE(FormMain->MenuCodePage->title(), QStringLiteral("&Code Page"));
    QStringList titles;
    for (QAction *action : FormMain->MenuCodePage->actions())
        titles << action->text();
    QCOMPARE(titles, QStringList({ "&Edit Language", "&Default Language" }));
    for (const char *menu : { "MenuCodePageEdit", "MenuCodePageDefault" }) {
        for (const CodePage *codePage : CodePage::offered())
            QVERIFY2(codePageAction(menu, codePage->name()), qPrintable(codePage->name()));
        // Both languages start checked on Latin-1.
        QCOMPARE(checkedCodePage(menu), QStringLiteral("Latin-1"));
    }
    QCOMPARE(FormMain->ActionExportPo->text(), QStringLiteral("Export &PO..."));
    QCOMPARE(FormMain->ActionImportPo->text(), QStringLiteral("&Import PO..."));
}

void TestCodePageEditor::changeReadsTheFileAgainAndIsRemembered()
{
    const QString path = writeLanguage(QStringLiteral("rus.bin"), russianFile());
    FormMain->openEditFile(path);
    // Read as Latin-1, each byte shows as a Latin-1 letter.
    QCOMPARE(cell(FormMain->StringGrid1, ColString, 1), QStringLiteral("Èãðàòü"));

    // Choosing a code page reads the file again in it. The part row still shows byte 1 escaped as
    // the text "\x01".
    codePageAction("MenuCodePageEdit", QStringLiteral("Windows-1251"))->trigger();
    QCOMPARE(cell(FormMain->StringGrid1, ColString, 1), QStringLiteral("Играть"));
    QCOMPARE(cell(FormMain->StringGrid1, ColString, 2), QStringLiteral("\\x01"));
    QCOMPARE(cell(FormMain->StringGrid1, ColString, 3), QStringLiteral("Стоп"));
    QCOMPARE(FormMain->editDocument()->codePage().name(), QStringLiteral("Windows-1251"));
    QCOMPARE(checkedCodePage("MenuCodePageEdit"), QStringLiteral("Windows-1251"));
    // The default grid's copy keeps its own code page.
    QCOMPARE(checkedCodePage("MenuCodePageDefault"), QStringLiteral("Latin-1"));
    QCOMPARE(cell(FormMain->StringGridEng, ColString, 1), QStringLiteral("Èãðàòü"));
    // Reading again leaves the document unmodified and asks nothing.
    QVERIFY(!FormMain->editDocument()->isModified());
    QVERIFY(prompter().messages().isEmpty());

    // The choice is remembered for this path, and the static lookup answers without the window.
    const CodePage *remembered = TFormMain::rememberedCodePage(path);
    QVERIFY(remembered);
    QCOMPARE(remembered->name(), QStringLiteral("Windows-1251"));

    // Opened again, into either grid, the file reads in its code page at once.
    prompter().answerFile(path);
    FormMain->ActionOpenDef->trigger();
    QCOMPARE(cell(FormMain->StringGridEng, ColString, 1), QStringLiteral("Играть"));
    QCOMPARE(checkedCodePage("MenuCodePageDefault"), QStringLiteral("Windows-1251"));
    QVERIFY(prompter().messages().isEmpty());
}

void TestCodePageEditor::unsavedChangesAreOfferedFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("changed");
    // Cancel leaves the edit in place and the change undone. No drops the edit and reads the file
    // again in the new code page.
    QTest::newRow("Cancel abandons") << int(Prompter::Cancel) << false;
    QTest::newRow("No reads again without the changes") << int(Prompter::No) << true;
}

void TestCodePageEditor::unsavedChangesAreOfferedFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, changed);
    const QString path = writeLanguage(QStringLiteral("rus.bin"), russianFile());
    FormMain->openEditFile(path);
    // Row 3 is the second word's text. Changing it makes the document modified, so the change of
    // code page must ask first.
    FormMain->editDocument()->setCell(3, ColString, QStringLiteral("Stoq"));
    QVERIFY(FormMain->editDocument()->isModified());

    prompter().answerMessage(Prompter::Button(answer));
    // "cp1251" is an alias: the document then reports Windows-1251.
    QCOMPARE(FormMain->setCodePage(1, *CodePage::byName(QStringLiteral("cp1251"))), changed);
    // The prompt reuses the save-before-exit question and the "Save changes" caption.
    QCOMPARE(prompter().messages(), QStringList({ "Would you like to save editedt\nwordlist before exit ?" }));
    QCOMPARE(prompter().lastMessage()->caption, QStringLiteral("Save changes"));
    if (changed) {
        QCOMPARE(cell(FormMain->StringGrid1, ColString, 3), QStringLiteral("Стоп"));
        QCOMPARE(FormMain->editDocument()->codePage().name(), QStringLiteral("Windows-1251"));
        QVERIFY(!FormMain->editDocument()->isModified());
    } else {
        QCOMPARE(cell(FormMain->StringGrid1, ColString, 3), QStringLiteral("Stoq"));
        QCOMPARE(FormMain->editDocument()->codePage().name(), QStringLiteral("Latin-1"));
        QVERIFY(FormMain->editDocument()->isModified());
        // An abandoned change is not remembered for the file.
        QVERIFY(!TFormMain::rememberedCodePage(path));
    }
}

void TestCodePageEditor::savedAndRefusedLettersFollowTheCodePage()
{
    const QString path = writeLanguage(QStringLiteral("rus.bin"), russianFile());
    FormMain->openEditFile(path);
    QVERIFY(FormMain->setCodePage(1, *CodePage::byName(QStringLiteral("Windows-1251"))));
    FormMain->editDocument()->setCell(3, ColString, QStringLiteral("Мир"));

    const QString saved = filePath(QStringLiteral("rus-Mod.vkl"));
    prompter().answerFile(saved);
    FormMain->ActionSaveEdit->trigger();
    QVERIFY(prompter().messages().isEmpty());
    // The expected bytes hold the first word unchanged and the edited second word written in
    // Windows-1251.
    QCOMPARE(readBack(saved),
             Fixtures::fileBytes({ Fixtures::word({ { 0, Igrat }, { 1, "\x01" } }),
                                   Fixtures::word({ { 0, QByteArray::fromHex("CCE8F0") } }),
                                   Fixtures::emptyWord() }));

    // A letter Windows-1251 does not have stops the save with the saver's
    // message, which names it.
    FormMain->editDocument()->setCell(3, ColString, QStringLiteral("Été"));
    prompter().answerFile(filePath(QStringLiteral("refused.vkl")));
    FormMain->ActionSaveEdit->trigger();
    QCOMPARE(prompter().messages(),
             QStringList({ QStringLiteral("Error word nro 2 has a letter without a single-byte code."
                                          " '\u00C9' U+00C9 in part 1.") }));
    // The Problems panel tells the same, measured in the same code page.
    QCOMPARE(FormMain->translationStatus()->counts().errors, 1);
    QCOMPARE(prompter().lastMessage()->caption, QStringLiteral("Save Error"));
    // A refused save writes no file at all.
    QVERIFY(!QFile::exists(filePath(QStringLiteral("refused.vkl"))));
}

void TestCodePageEditor::saveGoesOnToTheSameFileAfterAChange_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("setCodePage") << "call";
    QTest::newRow("Code Page menu") << "menu";
}

// A change of code page reads the same language again: Save still writes
// to the file it saved to, without a dialog.
void TestCodePageEditor::saveGoesOnToTheSameFileAfterAChange()
{
    QFETCH(QString, how);
    const QString path = writeLanguage(QStringLiteral("rus.bin"), russianFile());
    FormMain->openEditFile(path);
    const QString saved = filePath(QStringLiteral("rus-Mod.vkl"));
    prompter().answerFile(saved);
    FormMain->ActionSaveEdit->trigger();
    QCOMPARE(FormMain->savedTo(), saved);
    // Clearing the record means the later emptiness check counts only what the code page changes
    // and Save show.
    prompter().shown.clear();

    // The code page goes to Windows-1251 and back to Latin-1, so the grid shows the Latin-1
    // reading again at the end.
    for (const QString &name : {QStringLiteral("Windows-1251"), QStringLiteral("Latin-1")}) {
        if (how == "call")
            QVERIFY(FormMain->setCodePage(1, *CodePage::byName(name)));
        else
            codePageAction("MenuCodePageEdit", name)->trigger();
        QCOMPARE(FormMain->editDocument()->codePage().name(), name);
    }
    QVERIFY(prompter().shown.isEmpty());
    QCOMPARE(cell(FormMain->StringGrid1, ColString, 1), QStringLiteral("Èãðàòü"));
    QCOMPARE(FormMain->savedTo(), saved);

    FormMain->editDocument()->setCell(3, ColString, QStringLiteral("Stoq"));
    // The saved file is removed so that its return proves Save wrote again to the same path, with
    // no dialog shown.
    QFile::remove(saved);
    FormMain->ActionSave->trigger();
    QCOMPARE(prompter().shown.size(), qsizetype(0));
    QVERIFY(QFile::exists(saved));
    QVERIFY(!FormMain->Edited);
}

// After a change of code page the texts Esc puts back are those of the
// row read again, not the ones read in the code page before.
void TestCodePageEditor::escapeTextsAreTheRereadRows()
{
    const QString path = writeLanguage(QStringLiteral("rus.bin"), russianFile());
    FormMain->openEditFile(path);
    StringGrid *grid = FormMain->StringGrid1;
    // Row 1 made current by the user: its texts are kept for Esc.
    FormMain->show();
    FormMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FormMain));
    grid->setFocus();
    grid->setRow(2);
    grid->setRow(1);
    QCOMPARE(grid->col(), int(ColString));
    QCOMPARE(FormMain->OldString, QStringLiteral("Èãðàòü"));

    QVERIFY(FormMain->setCodePage(1, *CodePage::byName(QStringLiteral("Windows-1251"))));
    QCOMPARE(cell(grid, ColString, 1), QStringLiteral("Играть"));
    // The reread row supplies the Esc texts: the new string, and the font and word length cells of
    // that row.
    QCOMPARE(FormMain->OldString, QStringLiteral("Играть"));
    QCOMPARE(FormMain->OldFont, QStringLiteral("0x00"));
    QCOMPARE(FormMain->OldWordLen, QStringLiteral("0x06"));
}

void TestCodePageEditor::savedFileOpensInItsCodePage_data()
{
    QTest::addColumn<QString>("save");
    QTest::addColumn<int>("grid");
    // Grid 1 opens the saved file as the edit language and 0 as the default language. ActionSave
    // is the first save, which still asks for a name.
    QTest::newRow("Save Edit, opened as edit language") << "ActionSaveEdit" << 1;
    QTest::newRow("Save Edit, opened as default language") << "ActionSaveEdit" << 0;
    QTest::newRow("first Save, opened as edit language") << "ActionSave" << 1;
}

// A file written under a new name holds its letters in the edit language's
// code page: it opens in it, in an editor started afresh.
void TestCodePageEditor::savedFileOpensInItsCodePage()
{
    QFETCH(QString, save);
    QFETCH(int, grid);
    const QString path = writeLanguage(QStringLiteral("rus.bin"), russianFile());
    FormMain->openEditFile(path);
    codePageAction("MenuCodePageEdit", QStringLiteral("Windows-1251"))->trigger();
    QCOMPARE(cell(FormMain->StringGrid1, ColString, 1), QStringLiteral("Играть"));

    const QString saved = filePath(QStringLiteral("rus-Mod.vkl"));
    prompter().answerFile(saved);
    FormMain->findChild<QAction *>(save)->trigger();
    QCOMPARE(prompter().shown.last().kind, FakePrompter::Shown::SaveDialog);
    // The save dialog proposes the name without its extension.
    QCOMPARE(prompter().shown.last().text, filePath(QStringLiteral("rus-Mod")));
    QVERIFY(QFile::exists(saved));
    QVERIFY(prompter().messages().isEmpty());

    // A new window starts on Latin-1, so the code page used on opening can come only from what was
    // remembered for the saved path.
    destroyForms();
    createForms();
    QCOMPARE(FormMain->editDocument()->codePage().name(), QStringLiteral("Latin-1"));
    prompter().answerFile(saved);
    (grid == 1 ? FormMain->ActionOpenEdit : FormMain->ActionOpenDef)->trigger();
    StringGrid *opened = grid == 1 ? FormMain->StringGrid1 : FormMain->StringGridEng;
    LangDocument *document = grid == 1 ? FormMain->editDocument() : FormMain->defaultDocument();
    QCOMPARE(document->fileName(), saved);
    QCOMPARE(document->codePage().name(), QStringLiteral("Windows-1251"));
    QCOMPARE(cell(opened, ColString, 1), QStringLiteral("Играть"));
    QCOMPARE(cell(opened, ColString, 2), QStringLiteral("\\x01"));
    QCOMPARE(cell(opened, ColString, 3), QStringLiteral("Стоп"));
    QVERIFY(prompter().messages().isEmpty());
}

void TestCodePageEditor::searchUpperCasesByTheCodePage()
{
    const QString path = writeLanguage(QStringLiteral("rus.bin"), russianFile());
    FormMain->openEditFile(path);
    FormMain->ActionFind->trigger();
    FormSearch->EditFind->setText(QStringLiteral("стоп"));
    // In Latin-1 the grid holds no Cyrillic letters at all.
    QTest::mouseClick(FormSearch->ButtonFind, Qt::LeftButton);
    QCOMPARE(prompter().messages(), QStringList({ "String 'стоп' not found." }));

    QVERIFY(FormMain->setCodePage(1, *CodePage::byName(QStringLiteral("Windows-1251"))));
    // After the change the search starts at row 1 and finds "Стоп" on row 3 from the lower-case
    // "стоп", with no new message.
    FormMain->StringGrid1->setRow(1);
    QTest::mouseClick(FormSearch->ButtonFind, Qt::LeftButton);
    QCOMPARE(FormMain->StringGrid1->row(), 3);
    QCOMPARE(prompter().messages().size(), 1);
}

void TestCodePageEditor::exportAndImportPo()
{
    const QString eng = writeLanguage(QStringLiteral("eng.bin"), englishFile());
    const QString rus = writeLanguage(QStringLiteral("rus.bin"), russianFile());
    prompter().answerFile(eng);
    FormMain->ActionOpenDef->trigger();
    FormMain->openEditFile(rus);
    // Default language English, edit language Russian read in Windows-1251.
    QVERIFY(FormMain->setCodePage(1, *CodePage::byName(QStringLiteral("Windows-1251"))));

    // The file is the tool's: the same PO code over the same two languages.
    const QString poPath = filePath(QStringLiteral("ru.po"));
    prompter().answerFile(poPath);
    FormMain->ActionExportPo->trigger();
    QVERIFY(prompter().messages().isEmpty());
    const QByteArray po = readBack(poPath);
    // Word 1's second part is written as the placeholder {f01:01} in both msgid and msgstr, and
    // the empty word 3 as "{}".
    QVERIFY(po.contains("msgctxt \"1\"\nmsgid \"Play{f01:01}\"\nmsgstr \"Играть{f01:01}\"\n"));
    QVERIFY(po.contains("msgctxt \"2\"\nmsgid \"Stop\"\nmsgstr \"Стоп\"\n"));
    QVERIFY(po.contains("msgctxt \"3\"\nmsgid \"{}\"\nmsgstr \"{}\"\n"));
    // The proposed PO name is taken from the edit file: rus.bin gives rus.po.
    QCOMPARE(prompter().shown.last().request.fileName, filePath(QStringLiteral("rus.po")));

    // Word 2 untranslated: it comes back as the default language's.
    QByteArray edited = po;
    // Word 2's msgstr is blanked and word 1 gets a new text, so the import shows both a
    // translation and a fallback.
    edited.replace("msgstr \"Стоп\"", "msgstr \"\"");
    edited.replace("msgstr \"Играть{f01:01}\"", "msgstr \"Пуск{f01:01}\"");
    writeLanguage(QStringLiteral("ru.po"), edited);
    prompter().answerFile(poPath);
    FormMain->ActionImportPo->trigger();
    QVERIFY2(prompter().messages().isEmpty(), qPrintable(prompter().messages().join('\n')));
    QCOMPARE(cell(FormMain->StringGrid1, ColString, 1), QStringLiteral("Пуск"));
    // The untranslated word comes back as the default language's text.
    QCOMPARE(cell(FormMain->StringGrid1, ColString, 3), QStringLiteral("Stop"));
    // The imported language is named after the PO file with a .vkl extension and stays modified
    // until saved.
    QCOMPARE(FormMain->editDocument()->fileName(), filePath(QStringLiteral("ru.vkl")));
    QVERIFY(FormMain->editDocument()->isModified());
    QCOMPARE(cell(FormMain->StringGridEng, ColString, 1), QStringLiteral("Play"));
    // The imported language exists on disk only once saved: the recent
    // files are the ones opened before, every one of them there.
    QVERIFY(!FormMain->recentFiles().files().isEmpty());
    for (const QString &recent : FormMain->recentFiles().files())
        QVERIFY2(QFileInfo::exists(recent), qPrintable(recent));
}

// The default grid holds the same language, so it is the PO file's
// template: the msgid matches it and the msgstr is refused.
void TestCodePageEditor::importRefusalNamesTheLineAndChangesNothing()
{
    const QString rus = writeLanguage(QStringLiteral("rus.bin"), russianFile());
    FormMain->openEditFile(rus);
    const QString poPath = writeLanguage(QStringLiteral("bad.po"),
                                         "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                         "msgctxt \"1\"\nmsgid \"Èãðàòü{f01:01}\"\nmsgstr \"G{o}\"\n");
    prompter().answerFile(poPath);
    FormMain->ActionImportPo->trigger();
    QCOMPARE(prompter().messages(), QStringList({ "bad.po:6: word 1: unknown placeholder {o}" }));
    QCOMPARE(prompter().lastMessage()->caption, QStringLiteral("File Error"));
    // A refused import leaves the grid, the file name and the modified flag as they were.
    QCOMPARE(cell(FormMain->StringGrid1, ColString, 1), QStringLiteral("Èãðàòü"));
    QCOMPARE(FormMain->editDocument()->fileName(), rus);
    QVERIFY(!FormMain->editDocument()->isModified());
}

void TestCodePageEditor::commandLineCodePage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("error");
    // With no option the command line has no code page. The alias and the = form both resolve to a
    // code page's name, and an unknown name gives an error that lists every name.
    QTest::newRow("none") << QStringList{ "rus.bin" } << "" << "";
    QTest::newRow("an alias") << QStringList{ "--codepage", "cp1251", "rus.bin" } << "Windows-1251" << "";
    QTest::newRow("with =") << QStringList{ "--codepage=KOI8-R", "rus.bin" } << "KOI8-R" << "";
    QTest::newRow("unknown") << QStringList{ "--codepage", "%1", "rus.bin" } << ""
                             << "Unknown code page '%1'; one of " + CodePage::names().join(", ") + ".";
}

void TestCodePageEditor::commandLineCodePage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, codePage);
    QFETCH(QString, error);
    EditorCommandLine commandLine;
    // The program name goes first, as the first argument of a command line does.
    const auto outcome = commandLine.parse(QStringList{ "lexigrid" } + arguments);
    QCOMPARE(outcome, error.isEmpty() ? EditorCommandLine::Outcome::Run : EditorCommandLine::Outcome::Error);
    QCOMPARE(commandLine.errorText(), error);
    // codePage() is null when none was given, and that compares equal to the empty expectation.
    QCOMPARE(commandLine.codePage() ? commandLine.codePage()->name() : QString(), codePage);
    if (error.isEmpty())
        QCOMPARE(commandLine.editFile(), QStringLiteral("rus.bin"));
}

// lexigrid --codepage Windows-1251 rus.bin
void TestCodePageEditor::commandLineOpensInTheCodePage()
{
    const QString path = writeLanguage(QStringLiteral("rus.bin"), russianFile());
    // The code page is set for the path before the open. Both grids then show the file read in
    // Windows-1251, and the choice is remembered for the path.
    FormMain->useCodePage(CodePage::byName(QStringLiteral("Windows-1251")), path);
    FormMain->openFromCommandLine(QString(), path);
    QCOMPARE(cell(FormMain->StringGrid1, ColString, 1), QStringLiteral("Играть"));
    QCOMPARE(cell(FormMain->StringGridEng, ColString, 1), QStringLiteral("Играть"));
    QCOMPARE(TFormMain::rememberedCodePage(path)->name(), QStringLiteral("Windows-1251"));
    QVERIFY(prompter().messages().isEmpty());
}

QTEST_MAIN(TestCodePageEditor)
#include "test_codepage_editor.moc"
