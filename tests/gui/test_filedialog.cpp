/*
 * Checks FileDialog against a FakePrompter, which records each request it is shown and returns a
 * queued answer, so execute finishes without a window; the last case instead lets a real
 * QFileDialog appear. openDialog and saveDialog build both kinds with one pipe-separated filter.
 * The tests then compare what the prompter received: title, the filter after toQtFilter, default
 * suffix, starting name and overwrite flag. They also check what execute stores afterwards: a
 * cancel keeps the old name, and an accepted Save name gets the default suffix when it has none.
 */
#include "FakePrompter.h"
#include "FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Each filter is a description and a pattern list joined by '|', and ';' separates the patterns.
// toQtFilter writes each pair as "description (patterns)" and joins the pairs with ";;", as the
// first row of toQtFilter_data shows.
const QString LangFilter = QStringLiteral(
        "VEK Lang or Binary File (.vkl,.bin)|*.vkl;*.bin|VEK Language File (.vkl)|*.vkl|Binary File (.bin)|*.bin");

// The final false is the overwrite setting. An Open request reports confirmOverwrite as false,
// which openAsksThePrompter checks.
FileDialog openDialog()
{
    return FileDialog(FileDialog::Kind::Open, QStringLiteral("Open Binary File"), LangFilter,
                      QStringLiteral("bin"), false);
}

// overwritePrompt ends up as the request's confirmOverwrite; saveAsksThePrompter runs with both
// values.
FileDialog saveDialog(bool overwritePrompt = true)
{
    return FileDialog(FileDialog::Kind::Save, QStringLiteral("Save Binary File"), LangFilter,
                      QStringLiteral("vkl"), overwritePrompt);
}

} // namespace

class TestFileDialog : public QObject
{
    Q_OBJECT
private slots:
    void toQtFilter_data();
    void toQtFilter();
    void openAsksThePrompter();
    void saveAsksThePrompter_data();
    void saveAsksThePrompter();
    void cancelKeepsTheName_data();
    void cancelKeepsTheName();
    void defaultExtension_data();
    void defaultExtension();
    void realDialogAddsExtensionOnce();
};

void TestFileDialog::toQtFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");

    QTest::newRow("language files") << LangFilter
                                    << "VEK Lang or Binary File (.vkl,.bin) (*.vkl *.bin);;"
                                       "VEK Language File (.vkl) (*.vkl);;Binary File (.bin) (*.bin)";
    QTest::newRow("one choice") << "Text|*.txt" << "Text (*.txt)";
    // Empty input gives empty output rather than a lone "()" entry.
    QTest::newRow("empty") << "" << "";
    // A trailing ';' and a dangling '|' add no empty pattern and no empty filter, so only "Text
    // (*.txt)" remains.
    QTest::newRow("trailing separator") << "Text|*.txt;|" << "Text (*.txt)";
}

void TestFileDialog::toQtFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(FileDialog::toQtFilter(filter), expected);
}

void TestFileDialog::openAsksThePrompter()
{
    FakePrompter fake;
    FileDialog dialog = openDialog();
    // The name set before execute is the request's starting fileName, not the value execute
    // returns.
    dialog.setFileName(QStringLiteral("old.bin"));
    fake.answerFile(QStringLiteral("/data/eng.bin"));

    // execute takes a null parent here and returns true because the queued answer is a file.
    QVERIFY(dialog.execute(nullptr));
    QCOMPARE(dialog.fileName(), QStringLiteral("/data/eng.bin"));
    QCOMPARE(fake.shown.size(), 1);
    const FakePrompter::Shown &shown = fake.shown[0];
    QCOMPARE(shown.kind, FakePrompter::Shown::OpenDialog);
    QCOMPARE(shown.request.title, QStringLiteral("Open Binary File"));
    QCOMPARE(shown.request.filter, FileDialog::toQtFilter(LangFilter));
    QCOMPARE(shown.request.defaultSuffix, QStringLiteral("bin"));
    QCOMPARE(shown.request.fileName, QStringLiteral("old.bin"));
    QVERIFY(!shown.request.confirmOverwrite);

    // The name stays for the next showing.
    fake.answerFile(QStringLiteral("/data/fin.vkl"));
    QVERIFY(dialog.execute(nullptr));
    // The second request starts from the name the first answer stored, not from "old.bin".
    QCOMPARE(fake.shown[1].request.fileName, QStringLiteral("/data/eng.bin"));
    QCOMPARE(dialog.fileName(), QStringLiteral("/data/fin.vkl"));
}

void TestFileDialog::saveAsksThePrompter_data()
{
    QTest::addColumn<bool>("overwritePrompt");
    QTest::newRow("asks before overwriting") << true;
    QTest::newRow("does not ask") << false;
}

void TestFileDialog::saveAsksThePrompter()
{
    QFETCH(bool, overwritePrompt);
    FakePrompter fake;
    FileDialog dialog = saveDialog(overwritePrompt);
    // The starting name has no extension; the answer brings ".vkl", so nothing more is appended.
    dialog.setFileName(QStringLiteral("/data/fin-Mod"));
    fake.answerFile(QStringLiteral("/data/fin-Mod.vkl"));

    QVERIFY(dialog.execute(nullptr));
    QCOMPARE(dialog.fileName(), QStringLiteral("/data/fin-Mod.vkl"));
    QCOMPARE(fake.shown.size(), 1);
    const FakePrompter::Shown &shown = fake.shown[0];
    QCOMPARE(shown.kind, FakePrompter::Shown::SaveDialog);
    QCOMPARE(shown.request.title, QStringLiteral("Save Binary File"));
    QCOMPARE(shown.request.defaultSuffix, QStringLiteral("vkl"));
    QCOMPARE(shown.request.fileName, QStringLiteral("/data/fin-Mod"));
    QCOMPARE(shown.request.confirmOverwrite, overwritePrompt);
}

void TestFileDialog::cancelKeepsTheName_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void TestFileDialog::cancelKeepsTheName()
{
    QFETCH(bool, save);
    FakePrompter fake;
    FileDialog dialog = save ? saveDialog() : openDialog();
    dialog.setFileName(QStringLiteral("/data/eng.bin"));
    // Queues a cancel instead of a file; execute then returns false and stores nothing.
    fake.cancelFile();

    QVERIFY(!dialog.execute(nullptr));
    QCOMPARE(dialog.fileName(), QStringLiteral("/data/eng.bin"));
    QCOMPARE(fake.shown.size(), 1);
    // The single showing used up the queued cancel, so no answer is left waiting.
    QCOMPARE(fake.pendingAnswers(), 0);
}

void TestFileDialog::defaultExtension_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");

    // Only Save appends the default suffix, and only when the answer has none: "/data/out" becomes
    // "/data/out.vkl" while "out.bin" is kept. A dot in a folder name ("v1.2") does not count as a
    // suffix. Open stores the answer as it is.
    QTest::newRow("save, no suffix") << true << "/data/out" << "/data/out.vkl";
    QTest::newRow("save, the default suffix") << true << "/data/out.vkl" << "/data/out.vkl";
    QTest::newRow("save, another suffix") << true << "/data/out.bin" << "/data/out.bin";
    QTest::newRow("save, dotted folder") << true << "/data/v1.2/out" << "/data/v1.2/out.vkl";
    QTest::newRow("open, no suffix") << false << "/data/eng" << "/data/eng";
}

void TestFileDialog::defaultExtension()
{
    QFETCH(bool, save);
    QFETCH(QString, answer);
    QFETCH(QString, stored);

    FakePrompter fake;
    FileDialog dialog = save ? saveDialog() : openDialog();
    fake.answerFile(answer);
    QVERIFY(dialog.execute(nullptr));
    QCOMPARE(dialog.fileName(), stored);
}

void TestFileDialog::realDialogAddsExtensionOnce()
{
    // No FakePrompter is made here, so the test expects a real QFileDialog. execute blocks until
    // that dialog closes, which is why a timer started beforehand has to find and accept it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FileDialog dialog = saveDialog();
    dialog.setFileName(dir.filePath(QStringLiteral("fin-Mod")));

    QString title;
    QTimer timer;
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, [&] {
        // Polls every 10 ms until the dialog has become the active modal widget.
        if (auto *shown = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            // Stopped first so that a later tick cannot act on a dialog that is already closing.
            timer.stop();
            title = shown->windowTitle();
            // Accepting keeps the preset "fin-Mod" in the temporary folder. The check below
            // expects ".vkl" to be added exactly once, giving "fin-Mod.vkl" and not
            // "fin-Mod.vkl.vkl".
            static_cast<QDialog *>(shown)->accept();
        }
    });
    timer.start();

    QVERIFY(dialog.execute(nullptr));
    QCOMPARE(title, QStringLiteral("Save Binary File"));
    QCOMPARE(dialog.fileName(), dir.filePath(QStringLiteral("fin-Mod.vkl")));
}

QTEST_MAIN(TestFileDialog)
#include "test_filedialog.moc"
