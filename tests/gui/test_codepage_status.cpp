// The code page in the status bar: the hint that a file's letters look
// like another code page, and the edit language's code page beside the
// panels, which opens File > Code Page > Edit Language.
#include "CodePage.h"
#include "EditorSettings.h"
#include "EditorFixture.h"
#include "ElidingPanel.h"
#include "Forms.h"
#include "GridColumns.h"
#include "LangDocument.h"
#include "MainForm.h"
#include "MenuTexts.h"
#include "StatusPanels.h"
#include "StringGrid.h"
#include "TextWords.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Looks a code page up by name and stops the whole run with qFatal when there is none, so every
// caller gets a valid reference.
const CodePage &page(const char *name)
{
    const CodePage *codePage = CodePage::byName(QString::fromLatin1(name));
    if (!codePage)
        qFatal("no code page %s", name);
    return *codePage;
}

// Builds the bytes of a language file whose texts are encoded in codePage.
QByteArray menuFile(const QStringList &texts, const CodePage &codePage)
{
    return textWordsFile(MenuTexts::encoded(texts, codePage));
}

// The status bar's temporary message, which is where the hint appears and what a cleared hint
// leaves empty.
QString message()
{
    return FormMain->StatusBar->currentMessage();
}

// Found by object name among the main form's children, so it finds the menu wherever it sits in
// the menu bar.
QMenu *editCodePageMenu()
{
    return FormMain->findChild<QMenu *>(QStringLiteral("MenuCodePageEdit"));
}

QToolButton *codePageButton()
{
    return FormMain->StatusBar->findChild<QToolButton *>(QStringLiteral("StatusCodePage"));
}

// Returns the first action whose text is exactly name, or nullptr when no action matches.
QAction *editCodePageAction(const QString &name)
{
    for (QAction *action : editCodePageMenu()->actions()) {
        if (action->text() == name)
            return action;
    }
    return nullptr;
}

} // namespace

// Each slot drives FormMain through the fixture's helpers and reads the result from the status bar
// message, the open documents and the code page item.
class TestCodePageStatus : public EditorFixture
{
    Q_OBJECT
private slots:
    void initTestCase();

    void hintNamesTheCodePageTheLettersLookLike_data();
    void hintNamesTheCodePageTheLettersLookLike();
    void hintIsShownOncePerFile();
    void choosingACodePageAnswersTheHint();
    void noHintForLettersReadRight_data();
    void noHintForLettersReadRight();
    void statusItemNamesTheEditCodePage_data();
    void statusItemNamesTheEditCodePage();
    void statusItemOpensTheEditLanguagesMenu();

private:
    // Holds the settings files of this run; it lives as long as the test object, so the paths set
    // in initTestCase stay valid for every slot.
    QTemporaryDir m_settings;
};

void TestCodePageStatus::initTestCase()
{
    // Settings of this run only, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_settings.isValid());
    // Both formats point into the temporary directory, so a QSettings of either format used by the
    // editor reads and writes there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
}

// Each row gives the texts, the code page they are written in, and the grid they open into: 1 uses
// Open Edit and the edit document, 0 uses Open Default and the default document.
void TestCodePageStatus::hintNamesTheCodePageTheLettersLookLike_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("writtenIn");
    QTest::addColumn<int>("grid");
    QTest::newRow("Russian, Open Edit") << MenuTexts::russian() << "Windows-1251" << 1;
    QTest::newRow("Russian, Open Default") << MenuTexts::russian() << "Windows-1251" << 0;
    QTest::newRow("Greek, Open Edit") << MenuTexts::greek() << "Windows-1253" << 1;
    QTest::newRow("Czech, Open Default") << MenuTexts::czech() << "Windows-1250" << 0;
}

void TestCodePageStatus::hintNamesTheCodePageTheLettersLookLike()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, writtenIn);
    QFETCH(int, grid);
    // The bytes are those of writtenIn, while the name says nothing of that code page.
    const QString path = writeLanguage(QStringLiteral("menu.vkl"), menuFile(texts, page(qPrintable(writtenIn))));
    FormMain->show();
    // The size at which the room check at the end is made.
    FormMain->resize(622, 468);
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    // The next file question is answered with path, so the triggered action opens this file.
    prompter().answerFile(path);
    (grid == 1 ? FormMain->ActionOpenEdit : FormMain->ActionOpenDef)->trigger();
    // Nothing is remembered for the new file, and it is read in Latin-1, not in writtenIn; that
    // gap is what the hint names.
    QCOMPARE((grid == 1 ? FormMain->editDocument() : FormMain->defaultDocument())->codePage().name(),
             QStringLiteral("Latin-1"));
    QCOMPARE(message(), QStringLiteral("The letters of menu.vkl look like ") + writtenIn
                                + QStringLiteral(": File > Code Page."));
    // A hint, nothing to answer.
    QVERIFY(prompter().messages().isEmpty());

    // At the designed size the items kept in the bar leave the hint its room.
    QTest::qWait(50);
    // The hint starts at the left, so its room ends where the first of the translation panel and
    // the code page item begins; a wider text would run under them.
    const int room = qMin(FormMain->translationPanel()->x(),
                          FormMain->StatusBar->findChild<QWidget *>(QStringLiteral("StatusCodePage"))->x());
    QVERIFY2(FormMain->StatusBar->fontMetrics().horizontalAdvance(message()) < room,
             qPrintable(QStringLiteral("%1 px of room").arg(room)));
}

// Once said, the hint is not said again for the file, not even in an
// editor started afresh; another file has a hint of its own.
void TestCodePageStatus::hintIsShownOncePerFile()
{
    // Two files with the same bytes, so they differ only by name and path.
    const QByteArray russian = menuFile(MenuTexts::russian(), page("Windows-1251"));
    const QString first = writeLanguage(QStringLiteral("ru.vkl"), russian);
    const QString second = writeLanguage(QStringLiteral("ru2.vkl"), russian);
    FormMain->openEditFile(first);
    QVERIFY(message().startsWith(QStringLiteral("The letters of ru.vkl look like Windows-1251")));
    // Cleared, so an empty message below proves that no new hint came.
    FormMain->StatusBar->clearMessage();

    // Opening the same file again, as the edit file and then as the default file, brings no second
    // hint.
    FormMain->openEditFile(first);
    QCOMPARE(message(), QString());
    prompter().answerFile(first);
    FormMain->ActionOpenDef->trigger();
    QCOMPARE(message(), QString());

    // A fresh editor: the record of a shown hint has to outlast the old forms.
    destroyForms();
    createForms();
    FormMain->openEditFile(first);
    // Proves the file really opened, so the empty message is not the result of an open that
    // failed.
    QCOMPARE(FormMain->editDocument()->fileName(), first);
    QCOMPARE(message(), QString());
    FormMain->openEditFile(second);
    QVERIFY(message().startsWith(QStringLiteral("The letters of ru2.vkl look like Windows-1251")));
}

void TestCodePageStatus::choosingACodePageAnswersTheHint()
{
    // Opened with nothing remembered, the file is read in Latin-1 and the hint is shown.
    const QString path = writeLanguage(QStringLiteral("ru.vkl"), menuFile(MenuTexts::russian(), page("Windows-1251")));
    FormMain->openEditFile(path);
    QVERIFY(!message().isEmpty());
    // Choosing Windows-1251 reads the file again in that code page.
    editCodePageAction(QStringLiteral("Windows-1251"))->trigger();
    // Row 1's Word String now reads as a Russian word, so the hint is answered and cleared.
    QCOMPARE(FormMain->StringGrid1->store().cellView(ColString, 1).toString(), QStringLiteral("Музыка"));
    QCOMPARE(message(), QString());
}

void TestCodePageStatus::noHintForLettersReadRight_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("writtenIn");
    QTest::addColumn<QString>("readIn");
    // Each row is a case that must give no hint: texts written in one code page and opened in
    // another, or in the same one.
    QTest::newRow("Russian in its code page") << MenuTexts::russian() << "Windows-1251" << "Windows-1251";
    QTest::newRow("German in Latin-1") << MenuTexts::german() << "Latin-1" << "Latin-1";
    QTest::newRow("English") << MenuTexts::english() << "Latin-1" << "Windows-1251";
    QTest::newRow("three Russian words") << MenuTexts::russian().mid(0, 3) << "Windows-1251" << "Latin-1";
}

void TestCodePageStatus::noHintForLettersReadRight()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, writtenIn);
    QFETCH(QString, readIn);
    // writtenIn sets the bytes, readIn the code page the file is opened in.
    const QString path = writeLanguage(QStringLiteral("menu.vkl"), menuFile(texts, page(qPrintable(writtenIn))));
    // The code page remembered for the file is the one it opens in.
    FormMain->useCodePage(&page(qPrintable(readIn)), path);
    // useCodePage stored readIn for path beforehand, so this open reads the file in readIn.
    FormMain->openEditFile(path);
    QCOMPARE(FormMain->editDocument()->codePage().name(), readIn);
    QCOMPARE(FormMain->editDocument()->fileName(), path);
    QCOMPARE(message(), QString());
}

void TestCodePageStatus::statusItemNamesTheEditCodePage_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("shown");
    // Each row names how the edit code page is changed and the name the document and the item must
    // then show.
    QTest::newRow("setCodePage without a file") << "call" << "KOI8-R";
    QTest::newRow("Code Page menu, the file read again") << "menu" << "Windows-1251";
    QTest::newRow("the command line") << "command line" << "Windows-1253";
    QTest::newRow("a file opened in its remembered code page") << "remembered" << "ISO-8859-5";
    QTest::newRow("the default language's code page") << "default" << "Latin-1";
    QTest::newRow("the save question cancelled") << "cancelled" << "Latin-1";
}

void TestCodePageStatus::statusItemNamesTheEditCodePage()
{
    QFETCH(QString, how);
    QFETCH(QString, shown);
    // The item starts at Latin-1 and takes no focus, so a click on it leaves keyboard focus where
    // it was.
    QToolButton *button = codePageButton();
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Latin-1"));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    const QString path = writeLanguage(QStringLiteral("ru.vkl"), menuFile(MenuTexts::russian(), page("Windows-1251")));
    if (how == "call") {
        // Grid 1 is the edit document; no file is open, yet the item follows the change.
        QVERIFY(FormMain->setCodePage(1, page("KOI8-R")));
    } else if (how == "menu") {
        FormMain->openEditFile(path);
        editCodePageAction(QStringLiteral("Windows-1251"))->trigger();
        QCOMPARE(FormMain->StringGrid1->store().cellView(ColString, 1).toString(), QStringLiteral("Музыка"));
    } else if (how == "command line") {
        FormMain->useCodePage(&page("Windows-1253"), path);
        // An empty first argument: no default file, path as the edit file.
        FormMain->openFromCommandLine(QString(), path);
    } else if (how == "remembered") {
        // Remembered for path before the open, so the open takes ISO-8859-5.
        EditorSettings().setCodePageName(path, QStringLiteral("ISO-8859-5"));
        FormMain->openEditFile(path);
    } else if (how == "default") {
        // The edit file opens in Latin-1, and changing the default document's code page must leave
        // the item on it.
        FormMain->openEditFile(path);
        QVERIFY(FormMain->setCodePage(0, page("Windows-1251")));
        QCOMPARE(FormMain->defaultDocument()->codePage().name(), QStringLiteral("Windows-1251"));
    } else if (how == "cancelled") {
        FormMain->openEditFile(path);
        // An unsaved change makes setCodePage ask about saving.
        FormMain->editDocument()->setCell(1, ColString, QStringLiteral("Play"));
        prompter().answerMessage(Prompter::Cancel);
        // The cancelled question makes setCodePage return false and leaves the edit document in
        // Latin-1.
        QVERIFY(!FormMain->setCodePage(1, page("Windows-1251")));
    }
    // Only the edit document's code page is checked, since the item follows only that one.
    QCOMPARE(FormMain->editDocument()->codePage().name(), shown);
    QCOMPARE(button->text(), shown);
}

void TestCodePageStatus::statusItemOpensTheEditLanguagesMenu()
{
    // The window must be exposed for real mouse clicks and a visible popup menu.
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    QVERIFY(FormMain->setCodePage(1, page("Windows-1251")));
    QToolButton *button = codePageButton();
    // A status bar item that a message does not cover.
    FormMain->StatusBar->showMessage(QStringLiteral("A message"));
    QVERIFY(button->isVisible());

    QMenu *menu = editCodePageMenu();
    QVERIFY(!menu->isVisible());
    // QTRY_VERIFY polls, since the menu can appear only once events have been processed.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    // The menu is the active popup, so it takes the next click.
    QCOMPARE(QApplication::activePopupWidget(), menu);
    // It leaves the item in view, and checks the code page the item names.
    QVERIFY(!menu->geometry().contains(button->mapToGlobal(button->rect().center())));
    QCOMPARE(editCodePageAction(QStringLiteral("Windows-1251"))->isChecked(), true);

    QAction *koi8 = editCodePageAction(QStringLiteral("KOI8-R"));
    // Clicks the middle of the KOI8-R entry inside the open menu.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(koi8).center());
    QTRY_VERIFY(!menu->isVisible());
    // The choice reaches the document, and the item shows the new name.
    QCOMPARE(FormMain->editDocument()->codePage().name(), QStringLiteral("KOI8-R"));
    QCOMPARE(button->text(), QStringLiteral("KOI8-R"));
}

QTEST_MAIN(TestCodePageStatus)
#include "test_codepage_status.moc"
