// Opening and saving through the workspace, without a window: what each
// side holds afterwards, what a refused, cancelled or failed file leaves
// behind, and the bytes a save writes.
#include "GridColumns.h"
#include "MenuTexts.h"
#include "Progress.h"
#include "ReadBack.h"
#include "TextWords.h"
#include "TempFiles.h"
#include "Workspace.h"

#include <QDir>
#include <QFile>
#include <QUndoStack>
#include <QtTest>

namespace {

using Side = Workspace::Side;
using OpenResult = Workspace::OpenOutcome::Result;
using SaveResult = Workspace::SaveOutcome::Result;

// Stops the work at its first report.
class Stopping : public Progress
{
public:
    // Returning false at the first report asks the work to stop, so a load using it ends
    // Cancelled.
    bool report(qint64, qint64) override { return false; }
};

} // namespace

class TestWorkspace : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void openingTheEditSideCopiesIntoABlankDefault();
    void openingTheDefaultSideCopiesIntoABlankEdit();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void cancelledLoadChangesNothing();
    void progressIsMadeOnceTheFileIsChecked();
    void saveWritesTheTableAndMarksItSaved();
    void refusedSaveNamesTheRowAndWritesNothing();
    void saveIntoAFolderThatIsNotThere();
    void referenceFromTheSameFileIsACopy();
    void openTellsWhatCodePageTheLettersLookLike_data();
    void openTellsWhatCodePageTheLettersLookLike();

private:
    // Writes the bytes into the temporary folder under the given name and returns the file's path.
    QString write(const QString &name, const QByteArray &bytes) { return m_dir->write(name, bytes); }
    // Replaced in init before each test function, so every test writes into a fresh TempFiles.
    std::unique_ptr<TempFiles> m_dir;
};

void TestWorkspace::init()
{
    m_dir = std::make_unique<TempFiles>();
    QVERIFY(m_dir->isValid());
}

void TestWorkspace::openingTheEditSideCopiesIntoABlankDefault()
{
    Workspace workspace;
    // The empty middle word still counts as a word and gets its own row, so three words give three
    // rows.
    const QString path = write("deu.vkl", textWordsFile({"Hallo", "", "Welt"}));
    const Workspace::OpenOutcome outcome = workspace.open(Side::Edit, path, CodePage::latin1());
    QCOMPARE(outcome.result, OpenResult::Opened);
    QCOMPARE(outcome.words, 3);
    QCOMPARE(outcome.rows, 3);
    QVERIFY(outcome.copied);
    QCOMPARE(outcome.copiedTo, Side::Default);

    // Word k sits at row k here, as the checks on rows 1 and 3 show.
    const CellStore &edit = workspace.edit()->store();
    QCOMPARE(edit.rowCount(), 11);
    QCOMPARE(edit.cell(ColString, 1), QStringLiteral("Hallo"));
    QCOMPARE(edit.cell(ColNro, 3), QStringLiteral("3"));
    QCOMPARE(workspace.edit()->wordCount(), 3);
    QCOMPARE(workspace.edit()->fileName(), path);
    QVERIFY(!workspace.edit()->isModified());
    // The blank default side gets the same words and the same file name, so both sides start
    // alike.
    QCOMPARE(workspace.reference()->store().cell(ColString, 3), QStringLiteral("Welt"));
    QCOMPARE(workspace.reference()->fileName(), path);
    // The states measure the edit language from the start.
    QCOMPARE(workspace.status()->wordCount(), 3);
}

void TestWorkspace::openingTheDefaultSideCopiesIntoABlankEdit()
{
    Workspace workspace;
    const QString path = write("eng.vkl", textWordsFile({"One", "Two"}));
    const Workspace::OpenOutcome outcome = workspace.open(Side::Default, path, CodePage::latin1());
    QCOMPARE(outcome.result, OpenResult::Opened);
    QVERIFY(outcome.copied);
    QCOMPARE(outcome.copiedTo, Side::Edit);
    QCOMPARE(workspace.edit()->store().cell(ColString, 2), QStringLiteral("Two"));
    QVERIFY(workspace.holdsLanguage(Side::Edit));

    // With both sides holding a language, nothing is copied.
    const QString other = write("fra.vkl", textWordsFile({"Un"}));
    const Workspace::OpenOutcome second = workspace.open(Side::Default, other, CodePage::latin1());
    QCOMPARE(second.result, OpenResult::Opened);
    QVERIFY(!second.copied);
    // The new file replaces only the default side; the edit side keeps its own first word.
    QCOMPARE(workspace.reference()->store().cell(ColString, 1), QStringLiteral("Un"));
    QCOMPARE(workspace.edit()->store().cell(ColString, 1), QStringLiteral("One"));
}

void TestWorkspace::refusedFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("message");
    // Each message is compared exactly, and a %1 is replaced with the refused path below.
    QTest::newRow("too short") << QByteArray("\x01", 1) << false
                               << "File is too short for its word table.";
    QTest::newRow("firmware image") << QByteArray("VEKOSD and more bytes") << false
                                    << "Don't edit VEK or OSD .bin file. Use splitted Lang files.";
    QByteArray longWord = textWordsFile({"ab"});
    longWord[8] = char(151);  // F above 150
    QTest::newRow("word too long") << longWord << false << "Readed word 1 is too long !";
    // A folder at the path cannot be opened as a file, and its message carries the path.
    QTest::newRow("a folder") << QByteArray() << true << "Can't open file %1.";
}

void TestWorkspace::refusedFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);
    QFETCH(QString, message);
    Workspace workspace;
    const QString good = write("good.vkl", textWordsFile({"kept"}));
    QCOMPARE(workspace.open(Side::Edit, good, CodePage::latin1()).result, OpenResult::Opened);
    // This change, made before the refused open, must survive it. The cell, file name, modified
    // flag and the single undo step are checked afterwards.
    workspace.edit()->setCell(1, ColString, QStringLiteral("changed"));

    QString path = m_dir->path("refused");
    // The same name "refused" becomes either a folder or a file holding the bytes of the case.
    if (folder)
        QVERIFY(QDir(m_dir->folder()).mkdir("refused"));
    else
        path = write("refused.vkl", bytes);
    const Workspace::OpenOutcome outcome = workspace.open(Side::Edit, path, CodePage::latin1());
    QCOMPARE(outcome.result, OpenResult::Refused);
    QCOMPARE(outcome.message, message.contains("%1") ? message.arg(path) : message);
    QCOMPARE(workspace.edit()->store().cell(ColString, 1), QStringLiteral("changed"));
    QCOMPARE(workspace.edit()->fileName(), good);
    QVERIFY(workspace.edit()->isModified());
    // One entry, from the setCell above: a refused open neither clears the undo history nor adds
    // to it.
    QCOMPARE(workspace.edit()->undoStack()->count(), 1);
}

void TestWorkspace::cancelledLoadChangesNothing()
{
    Workspace workspace;
    const QString good = write("good.vkl", textWordsFile({"kept"}));
    QCOMPARE(workspace.open(Side::Edit, good, CodePage::latin1()).result, OpenResult::Opened);
    QList<QByteArray> many;
    // Enough words that the load reports progress, which Stopping answers by stopping.
    for (int i = 0; i < 5000; ++i)
        many << QByteArray("word");
    const QString large = write("large.vkl", textWordsFile(many));
    // The last argument is a factory that makes the progress object for this one load.
    const Workspace::OpenOutcome outcome = workspace.open(Side::Edit, large, CodePage::latin1(), [] {
        return std::unique_ptr<Progress>(new Stopping);
    });
    QCOMPARE(outcome.result, OpenResult::Cancelled);
    QCOMPARE(workspace.edit()->store().cell(ColString, 1), QStringLiteral("kept"));
    // The word count and file name stay those of the file opened first.
    QCOMPARE(workspace.edit()->wordCount(), 1);
    QCOMPARE(workspace.edit()->fileName(), good);
}

void TestWorkspace::progressIsMadeOnceTheFileIsChecked()
{
    Workspace workspace;
    int made = 0;
    // Counts the calls and returns no progress object; the open must still succeed without one.
    auto count = [&made] {
        ++made;
        return std::unique_ptr<Progress>();
    };
    // Two bytes are too short for a word table, so the open is refused before any progress object
    // is made.
    const QString refused = write("short.vkl", QByteArray("\x05\x00", 2));
    QCOMPARE(workspace.open(Side::Edit, refused, CodePage::latin1(), count).result, OpenResult::Refused);
    QCOMPARE(made, 0);
    const QString good = write("good.vkl", textWordsFile({"a"}));
    QCOMPARE(workspace.open(Side::Edit, good, CodePage::latin1(), count).result, OpenResult::Opened);
    // One call for the one good open: the factory is used only after the file passes its check.
    QCOMPARE(made, 1);
}

void TestWorkspace::saveWritesTheTableAndMarksItSaved()
{
    Workspace workspace;
    const QByteArray bytes = textWordsFile({"Hallo", "Welt"});
    const QString path = write("deu.vkl", bytes);
    QCOMPARE(workspace.open(Side::Edit, path, CodePage::latin1()).result, OpenResult::Opened);
    workspace.edit()->setCell(2, ColString, QStringLiteral("Erde"));
    // The Word and Full cells are set to 0x04, the four letters of Erde.
    workspace.edit()->setCell(2, ColWord, QStringLiteral("0x04"));
    workspace.edit()->setCell(2, ColFull, QStringLiteral("0x04"));
    QVERIFY(workspace.edit()->isModified());

    const QString target = m_dir->path("deu-Mod.vkl");
    const Workspace::SaveOutcome outcome = workspace.save(target);
    QCOMPARE(outcome.result, SaveResult::Saved);
    QCOMPARE(outcome.wordCount, 2);
    // The saved file equals a table built fresh from the new words.
    QCOMPARE(readBackOrEmpty(target), textWordsFile({"Hallo", "Erde"}));
    QVERIFY(!workspace.edit()->isModified());
    // After a save the document takes the target as its file name and no longer counts as
    // modified.
    QCOMPARE(workspace.edit()->fileName(), target);
    // The file opened stays as it was.
    QCOMPARE(readBackOrEmpty(path), bytes);
}

void TestWorkspace::refusedSaveNamesTheRowAndWritesNothing()
{
    Workspace workspace;
    const QString path = write("deu.vkl", textWordsFile({"a", "b", "c"}));
    QCOMPARE(workspace.open(Side::Edit, path, CodePage::latin1()).result, OpenResult::Opened);
    // A letter Latin-1 has no byte for stops the save at word 2.
    workspace.edit()->setCell(2, ColString, QStringLiteral("\u2026"));
    const QString target = m_dir->path("out.vkl");
    const Workspace::SaveOutcome outcome = workspace.save(target);
    QCOMPARE(outcome.result, SaveResult::Refused);
    // row is the grid row of the refused word, 2 here, as word k sits at row k.
    QCOMPARE(outcome.row, 2);
    QVERIFY(outcome.message.startsWith(QStringLiteral("Error word nro 2 ")));
    QVERIFY(!QFile::exists(target));
    QVERIFY(workspace.edit()->isModified());

    // Words out of order are refused at the head row that breaks them.
    workspace.edit()->undo();
    // Nro 7 on word 3's head row breaks the sequence 1, 2, 3.
    workspace.edit()->setCell(3, ColNro, QStringLiteral("7"));
    const Workspace::SaveOutcome misnumbered = workspace.save(target);
    QCOMPARE(misnumbered.result, SaveResult::Refused);
    QCOMPARE(misnumbered.row, 3);
    QCOMPARE(misnumbered.message, QStringLiteral("Error in item numbers !"));
    // Neither refusal creates the target file.
    QVERIFY(!QFile::exists(target));
}

void TestWorkspace::saveIntoAFolderThatIsNotThere()
{
    Workspace workspace;
    const QString path = write("deu.vkl", textWordsFile({"a"}));
    QCOMPARE(workspace.open(Side::Edit, path, CodePage::latin1()).result, OpenResult::Opened);
    workspace.edit()->setCell(1, ColString, QStringLiteral("b"));
    // The folder "missing" does not exist, so the file cannot be created. The document keeps its
    // modified flag and its old file name.
    const QString target = m_dir->path("missing/out.vkl");
    const Workspace::SaveOutcome outcome = workspace.save(target);
    QCOMPARE(outcome.result, SaveResult::CantCreate);
    QCOMPARE(outcome.message, QStringLiteral("Can't open file %1.").arg(target));
    QVERIFY(workspace.edit()->isModified());
    QCOMPARE(workspace.edit()->fileName(), path);
}

void TestWorkspace::referenceFromTheSameFileIsACopy()
{
    Workspace workspace;
    const QString deu = write("deu.vkl", textWordsFile({"Hallo", "Welt"}));
    QCOMPARE(workspace.open(Side::Edit, deu, CodePage::latin1()).result, OpenResult::Opened);
    // With only the edit side opened, the reference is the copy made from the same file.
    QCOMPARE(workspace.status()->referenceKind(), TranslationStatus::Reference::Copy);
    const QString eng = write("eng.vkl", textWordsFile({"Hello", "Welt"}));
    QCOMPARE(workspace.open(Side::Default, eng, CodePage::latin1()).result, OpenResult::Opened);
    // Opening another file on the default side gives the reference its own words.
    QCOMPARE(workspace.status()->referenceKind(), TranslationStatus::Reference::Own);
    // Word 1 differs from its reference word, word 2 does not.
    QCOMPARE(workspace.status()->state(0), TranslationStatus::State::Translated);
    QCOMPARE(workspace.status()->state(1), TranslationStatus::State::Untranslated);
}

void TestWorkspace::openTellsWhatCodePageTheLettersLookLike_data()
{
    QTest::addColumn<QString>("readIn");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("lookLike");
    // lookLike names the code page the letters seem to be in when read in another one. It is empty
    // when the table is read in Windows-1251 itself.
    QTest::newRow("edit side, in Latin-1") << "Latin-1" << int(Side::Edit) << "Windows-1251";
    QTest::newRow("default side, in KOI8-R") << "KOI8-R" << int(Side::Default) << "Windows-1251";
    QTest::newRow("edit side, in Windows-1251") << "Windows-1251" << int(Side::Edit) << "";
}

// A Russian table in Windows-1251, opened in the code page given.
void TestWorkspace::openTellsWhatCodePageTheLettersLookLike()
{
    QFETCH(QString, readIn);
    QFETCH(int, side);
    QFETCH(QString, lookLike);
    const CodePage &windows1251 = *CodePage::byName(QStringLiteral("Windows-1251"));
    // The table is always written in Windows-1251; only the code page used to read it changes.
    const QString path = write("rus.vkl", textWordsFile(MenuTexts::encoded(MenuTexts::russian(), windows1251)));
    Workspace workspace;
    const Workspace::OpenOutcome outcome = workspace.open(Side(side), path, *CodePage::byName(readIn));
    QCOMPARE(outcome.result, OpenResult::Opened);
    // A null lettersLookLike is compared as an empty name.
    QCOMPARE(outcome.lettersLookLike ? outcome.lettersLookLike->name() : QString(), lookLike);
    // The document keeps the code page it was read in, even when the letters look like another
    // one.
    QCOMPARE(workspace.document(Side(side))->codePage().name(), readIn);
}

QTEST_GUILESS_MAIN(TestWorkspace)
#include "test_workspace.moc"
