// The edit language to a PO file and back through the workspace, without
// a window.
#include "GridColumns.h"
#include "PoBridge.h"
#include "TextWords.h"
#include "TempFiles.h"

#include <QFile>
#include <QtTest>

using Side = Workspace::Side;

class TestPoBridge : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void exportThenImport();
    void exportWithoutADefaultIsATemplate();
    void refusedImportChangesNothing();
    void exportIntoAFolderThatIsNotThere();

private:
    // Writes bytes into the test's temporary folder and returns the full path.
    QString write(const QString &name, const QByteArray &bytes) { return m_dir->write(name, bytes); }
    std::unique_ptr<TempFiles> m_dir;
};

void TestPoBridge::init()
{
    // Qt runs init before each test function, so each one gets a fresh TempFiles.
    m_dir = std::make_unique<TempFiles>();
    QVERIFY(m_dir->isValid());
}

void TestPoBridge::exportThenImport()
{
    Workspace workspace;
    // eng.vkl opens as the default side and deu.vkl as the edit side, with the first word
    // differing and the second equal.
    QCOMPARE(workspace.open(Side::Default, write("eng.vkl", textWordsFile({"Play", "Stop"})),
                            CodePage::latin1()).result,
             Workspace::OpenOutcome::Result::Opened);
    QCOMPARE(workspace.open(Side::Edit, write("deu.vkl", textWordsFile({"Spielen", "Stop"})),
                            CodePage::latin1()).result,
             Workspace::OpenOutcome::Result::Opened);
    PoBridge bridge(workspace);
    // The suggested PO name is the edit file's name with .po, in the same folder.
    QCOMPARE(bridge.proposedName(), m_dir->path("deu.po"));
    const PoBridge::Export exported = bridge.exportPo(QDateTime(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC));
    QVERIFY2(exported.error.isEmpty(), qPrintable(exported.error));
    // Each entry carries the word number as msgctxt, the default text as msgid and the edit text
    // as msgstr.
    QVERIFY(exported.text.contains("msgctxt \"1\"\nmsgid \"Play\"\nmsgstr \"Spielen\"\n"));

    // A translator's change to the PO file comes back as the edit language.
    QByteArray po = exported.text;
    po.replace("msgstr \"Spielen\"", "msgstr \"Abspielen\"");
    const QString poPath = m_dir->path("deu-new.po");
    // The changed text is written to a new PO file, then imported from it.
    const PoBridge::Outcome written = bridge.write(poPath, po);
    QVERIFY(written.done);
    const PoBridge::Outcome imported = bridge.importPo(poPath);
    QVERIFY2(imported.done, qPrintable(imported.message));
    QCOMPARE(imported.opened.words, 2);
    QCOMPARE(workspace.edit()->store().cell(ColString, 1), QStringLiteral("Abspielen"));
    // After import the edit side is named after the PO file with .vkl, marked modified and not yet
    // saved there.
    QCOMPARE(workspace.edit()->fileName(), m_dir->path("deu-new.vkl"));
    QVERIFY(workspace.edit()->isModified());
    QVERIFY(!QFile::exists(m_dir->path("deu-new.vkl")));
    // The default language stays.
    QCOMPARE(workspace.reference()->store().cell(ColString, 1), QStringLiteral("Play"));
}

void TestPoBridge::exportWithoutADefaultIsATemplate()
{
    Workspace workspace;
    const QString deu = write("deu.vkl", textWordsFile({"Spielen"}));
    QCOMPARE(workspace.open(Side::Edit, deu, CodePage::latin1()).result,
             Workspace::OpenOutcome::Result::Opened);
    // The default side took a copy of the edit language: its words are
    // the msgids.
    const PoBridge::Export copied = PoBridge(workspace).exportPo(QDateTime::currentDateTimeUtc());
    QVERIFY(copied.error.isEmpty());
    QVERIFY(copied.text.contains("msgid \"Spielen\"\nmsgstr \"Spielen\"\n"));
    // With the default side blank, a template: every msgstr empty.
    CellStore blank;
    // Loading an empty store with no name leaves the default side holding no language.
    workspace.reference()->load(blank, QString());
    QVERIFY(!workspace.holdsLanguage(Side::Default));
    const PoBridge::Export exported = PoBridge(workspace).exportPo(QDateTime::currentDateTimeUtc());
    QVERIFY(exported.error.isEmpty());
    // The edit words are still the msgids, now with empty msgstr; the text is printed on failure.
    QVERIFY2(exported.text.contains("msgid \"Spielen\"\nmsgstr \"\"\n"), exported.text.constData());
}

void TestPoBridge::refusedImportChangesNothing()
{
    Workspace workspace;
    const QString deu = write("deu.vkl", textWordsFile({"Spielen"}));
    QCOMPARE(workspace.open(Side::Edit, deu, CodePage::latin1()).result,
             Workspace::OpenOutcome::Result::Opened);
    // The third line has msgid without its string, so parsing fails after two good lines.
    const QString broken = write("broken.po", "msgid \"a\"\nmsgstr \"b\"\nmsgid\n");
    const PoBridge::Outcome imported = PoBridge(workspace).importPo(broken);
    QVERIFY(!imported.done);
    // The message begins with the file's name and a colon, pointing into it.
    QVERIFY2(imported.message.startsWith(QStringLiteral("broken.po:")), qPrintable(imported.message));
    // A refused import leaves the edit side's name and modified flag as they were.
    QCOMPARE(workspace.edit()->fileName(), deu);
    QVERIFY(!workspace.edit()->isModified());
    // A file that is not there fails with a plain cannot-open message carrying its full path.
    const PoBridge::Outcome missing = PoBridge(workspace).importPo(m_dir->path("none.po"));
    QVERIFY(!missing.done);
    QCOMPARE(missing.message, QStringLiteral("Can't open file %1.").arg(m_dir->path("none.po")));
}

void TestPoBridge::exportIntoAFolderThatIsNotThere()
{
    Workspace workspace;
    // write fails rather than make the missing folder, giving the same cannot-open message.
    const PoBridge::Outcome written = PoBridge(workspace).write(m_dir->path("no/such.po"), "x");
    QVERIFY(!written.done);
    QCOMPARE(written.message, QStringLiteral("Can't open file %1.").arg(m_dir->path("no/such.po")));
}

QTEST_GUILESS_MAIN(TestPoBridge)
#include "test_pobridge.moc"
