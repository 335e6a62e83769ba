// A save that cannot create or write its file never touches an existing
// one; one that completes replaces it. Writing to the buffer outside a
// save.
#include "SaveFixture.h"

#include "FileSizeLimit.h"
#include "LoadSaveProbe.h"
#include "RaisedError.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace Probe;
using Shown = FakePrompter::Shown;

using namespace SaveTest;

// Each private slot runs as one Qt Test case under QTEST_MAIN. A slot ending in _data supplies the
// rows that the slot of the same name reads through QFETCH.
class TestSaveFailures : public SaveFixture
{
    Q_OBJECT
private slots:
    void cannotCreate_data();
    void cannotCreate();
    void readOnlyDirectoryKeepsExistingFile();
    void failedWriteKeepsExistingFile_data();
    void failedWriteKeepsExistingFile();
    void completedSaveReplacesExistingFile();
    void writeToBuffOutsideASave();

};

void TestSaveFailures::cannotCreate_data()
{
    // There are three paths that cannot be opened for writing: the parent folder does not exist,
    // the path is itself a folder, or a component of the path is a plain file.
    QTest::addColumn<QString>("path");
    QTest::newRow("missing directory") << Fixtures::tempPath("no-such-dir/out.vkl");
    const QString directory = Fixtures::tempPath("dir.vkl");
    // The folder is made here, while the rows are built, so that this row's path really names a
    // folder when the test runs.
    QDir().mkpath(directory);
    QTest::newRow("a directory of that name") << directory;
    // writeTempFile returns the path of a file. Appending "/out.vkl" asks the save to use that
    // file as a folder.
    QTest::newRow("below a file") << Fixtures::writeTempFile("afile.bin", "x") + "/out.vkl";
}

void TestSaveFailures::cannotCreate()
{
    QFETCH(QString, path);
    loadThreeWords();
    // Edited is forced on so that the test can check that a failed save leaves it set.
    FormMain->Edited = true;
    saveAs(prompter(), path);
    const QList<Shown> boxes = messageBoxes(prompter());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, "Can't open file " + path + ".");
    QCOMPARE(boxes.first().caption, QStringLiteral("Save Error"));
    QCOMPARE(boxes.first().buttons, Prompter::Buttons(Prompter::Ok | Prompter::Cancel));
    QCOMPARE(FormMain->Edited, true);
    // Even on failure the save leaves the write buffer empty, as it is outside a save.
    QVERIFY(FormMain->Buff.isEmpty());
}

void TestSaveFailures::readOnlyDirectoryKeepsExistingFile()
{
    const QString dir = saveFolder();
    const QString existing = writeInSaveFolder("kept.vkl", "kept");
    // The folder keeps only owner read and search rights, so no new entry can be made in it. The
    // existing file's own mode is not changed.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The destructor gives the owner write access again whenever the function returns, including
    // through QSKIP or a failed check, so the folder can still be cleaned up.
    struct Restore
    {
        QString dir;
        ~Restore() { QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); }
    } restore{dir};
    // If write access is still granted, the permission bits do not apply to this process, and the
    // save could not fail as the test needs.
    if (access(dir.toLocal8Bit().constData(), W_OK) == 0)
        QSKIP("directory permissions do not bind this user (running as root)");

    loadThreeWords();
    FormMain->Edited = true;
    saveAs(prompter(), existing);
    const QList<Shown> boxes = messageBoxes(prompter());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, "Can't open file " + existing + ".");
    QCOMPARE(boxes.first().caption, QStringLiteral("Save Error"));
    // The file itself stays writable, so the error shows that the save needs a new entry in the
    // folder and leaves the existing file's bytes alone.
    QCOMPARE(readFile(existing), QByteArray("kept"));
    QCOMPARE(FormMain->Edited, true);
}

void TestSaveFailures::failedWriteKeepsExistingFile_data()
{
    QTest::addColumn<int>("words");
    // The limit is set to the size of the saved file minus shortBy. With shortBy 1, only the last
    // byte fails to fit.
    QTest::addColumn<int>("shortBy");  // bytes the limit leaves the file short
    // Saves of up to 16 KB used to fail inside the commit, unreported.
    QTest::newRow("small table, far over the limit") << 100 << 2000;
    QTest::newRow("small table, one byte over") << 100 << 1;
    QTest::newRow("large table, far over the limit") << 2000 << 40000;
    QTest::newRow("large table, one byte over") << 2000 << 1;
}

void TestSaveFailures::failedWriteKeepsExistingFile()
{
    QFETCH(int, words);
    QFETCH(int, shortBy);
    const QVector<LangWord> table = Fixtures::generatedWords(words, 3);
    const QByteArray bytes = Fixtures::fileBytes(table);
    // This keeps the limit passed to FileSizeLimit above zero.
    QVERIFY(bytes.size() > shortBy);
    openEdit(prompter(), writeLanguage("big.bin", bytes));
    QVERIFY(messageBoxes(prompter()).isEmpty());
    FormMain->Edited = true;
    const QString dir = saveFolder();
    const QString existing = writeInSaveFolder("kept.vkl", "kept");
    // The file gets an unusual mode (owner read and write, group read) so that the later completed
    // save can be checked for taking over this mode.
    QFile::setPermissions(existing, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

    {
        // The limit applies only inside this block. Once the object goes out of scope, the second
        // save below runs without it.
        FileSizeLimit limit(rlim_t(bytes.size() - shortBy));
        if (!limit.isSet())
            QSKIP("the file size limit cannot be lowered here");
        saveAs(prompter(), existing);
    }

    const QList<Shown> boxes = messageBoxes(prompter());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, QStringLiteral("Error on writing file."));
    QCOMPARE(boxes.first().caption, QStringLiteral("File Error"));
    QCOMPARE(boxes.first().buttons, Prompter::Buttons(Prompter::Ok | Prompter::Cancel));
    QCOMPARE(readFile(existing), QByteArray("kept"));
    // The partly written temporary file is gone too.
    QCOMPARE(QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"kept.vkl"});
    QCOMPARE(FormMain->Edited, true);
    QVERIFY(FormMain->Buff.isEmpty());

    // Without the limit the same save goes through, and the file keeps the
    // mode of the one it replaced.
    prompter().shown.clear();
    saveAs(prompter(), existing);
    QVERIFY(messageBoxes(prompter()).isEmpty());
    QCOMPARE(readFile(existing), bytes);
    QCOMPARE(FormMain->Edited, false);
    // Qt's permission flags use one hex digit each for owner, user, group and other, with 4 for
    // read, 2 for write and 1 for execute. This mask keeps all four.
    const QFileDevice::Permissions modeBits(0x7777);  // owner, user, group, other
    QCOMPARE(QFile::permissions(existing) & modeBits,
             QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::WriteOwner
                 | QFileDevice::WriteUser | QFileDevice::ReadGroup);
}

void TestSaveFailures::completedSaveReplacesExistingFile()
{
    loadThreeWords();
    const QString dir = saveFolder();
    // The old file is 5000 bytes, longer than the three-word save. The exact comparison below
    // therefore shows the whole file was replaced, with no old bytes left at the end.
    const QString existing = writeInSaveFolder("lang.vkl", QByteArray(5000, 'z'));
    saveAs(prompter(), existing);
    QVERIFY(messageBoxes(prompter()).isEmpty());
    QCOMPARE(readFile(existing), Fixtures::fileBytes(threeWords()));
    QCOMPARE(QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"lang.vkl"});
}

void TestSaveFailures::writeToBuffOutsideASave()
{
    loadThreeWords();
    // The three 0x55 bytes mark places that the writes must not touch.
    FormMain->Buff = QByteArray(3, '\x55');
    // The first argument is the byte offset and the second is the item number. The call returns
    // the count of bytes written, so item 2 at offset 3 fills bytes 3 to 9.
    QCOMPARE(FormMain->WriteToBuff(3, 2), 7);
    QCOMPARE(FormMain->Buff.left(10), hex("555555 04 0400 53746F70"));
    // Item 3 at offset 1 writes one zero byte and leaves the 0x55 on each side of it.
    QCOMPARE(FormMain->WriteToBuff(1, 3), 1);
    QCOMPARE(FormMain->Buff.left(3), hex("55 00 55"));
    // Item 1 at offset 10 writes bytes 10 to 18, past the buffer's previous 10-byte end, so the
    // buffer grows.
    QCOMPARE(FormMain->WriteToBuff(10, 1), 9);
    QCOMPARE(FormMain->Buff.mid(10, 9), hex("04 0200476F 0201A1B2"));

    QString raised;
    // Only three words are loaded, so item 4 raises a RaisedText. If nothing is raised, `raised`
    // stays empty and the comparison fails.
    try {
        FormMain->WriteToBuff(0, 4);
    } catch (const RaisedText &error) {
        raised = error.text;
    }
    QCOMPARE(raised, QStringLiteral("Item nro 4 not found."));
    // The buffer is emptied again, as it is outside a save.
    FormMain->Buff.clear();
}

QTEST_MAIN(TestSaveFailures)
#include "test_loadsave_savefailures.moc"
