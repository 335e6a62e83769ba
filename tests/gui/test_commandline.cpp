// The editor's command line: what is opened, and what is answered on the
// terminal without a window.
#include "EditorCommandLine.h"

#include <QProcess>
#include <QtTest>

using Outcome = EditorCommandLine::Outcome;

// Checks the parsing in the test's own process, and then runs the built editor as a child process
// to see what it prints and returns.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void answersWithoutAWindow_data();
    void answersWithoutAWindow();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");  // after the program's name
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("defaultFile");
    QTest::addColumn<QString>("editFile");
    QTest::addColumn<QString>("error");  // a text the error holds

    // Outcomes are kept as ints in the data columns and compared as ints.
    const int run = int(Outcome::Run);
    const int error = int(Outcome::Error);
    QTest::newRow("nothing") << QStringList() << run << "" << "" << "";
    QTest::newRow("a file") << QStringList{"deu.vkl"} << run << "" << "deu.vkl" << "";
    QTest::newRow("a reference and a file")
        << QStringList{"--default", "eng.vkl", "deu.vkl"} << run << "eng.vkl" << "deu.vkl" << "";
    QTest::newRow("reference with =") << QStringList{"--default=eng.vkl"} << run << "eng.vkl" << "" << "";
    // "--" ends the options, so "--help" after it is the edit file's name.
    QTest::newRow("a file named like an option")
        << QStringList{"--", "--help"} << run << "" << "--help" << "";
    // Qt's own options and their values give no error and leave deu.vkl as the edit file.
    QTest::newRow("Qt's own options pass")
        << QStringList{"-platform", "offscreen", "-style", "fusion", "deu.vkl"} << run << "" << "deu.vkl" << "";
    QTest::newRow("help") << QStringList{"--help"} << int(Outcome::Help) << "" << "" << "";
    // A help option wins over a file: the outcome is Help and no file is kept.
    QTest::newRow("-h") << QStringList{"-h", "deu.vkl"} << int(Outcome::Help) << "" << "" << "";
    QTest::newRow("--help-all") << QStringList{"--help-all"} << int(Outcome::Help) << "" << "" << "";
    QTest::newRow("version") << QStringList{"--version"} << int(Outcome::Version) << "" << "" << "";
    // The error column holds a piece of text the error must contain, not the whole error.
    QTest::newRow("unknown option") << QStringList{"--bogus", "deu.vkl"} << error << "" << "" << "bogus";
    QTest::newRow("reference without a name") << QStringList{"--default"} << error << "" << "" << "default";
    // Only one file may stand without an option, so a second file is an error.
    QTest::newRow("two files") << QStringList{"a.vkl", "b.vkl"} << error << "" << "" << "FILE";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, outcome);
    QFETCH(QString, defaultFile);
    QFETCH(QString, editFile);
    QFETCH(QString, error);

    EditorCommandLine commandLine;
    // parse takes the full argument list with the program's name first, so a name is put in front
    // of the row's arguments.
    QCOMPARE(int(commandLine.parse(QStringList{QStringLiteral("lexigrid")} + arguments)), outcome);
    QCOMPARE(commandLine.defaultFile(), defaultFile);
    QCOMPARE(commandLine.editFile(), editFile);
    QVERIFY2(commandLine.errorText().contains(error), qPrintable(commandLine.errorText()));
    // contains with an empty text is always true, so this check is what proves that rows with no
    // expected error get no error text.
    QCOMPARE(commandLine.errorText().isEmpty(), error.isEmpty());
}

void TestCommandLine::answersWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");  // a text standard output holds; empty: nothing
    QTest::addColumn<QString>("err");  // likewise for standard error

    // On success the help or the version text goes to standard output and the program exits with
    // 0.
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "--default <REF>" << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Lexigrid 0.2" << "";
    // A wrong command line exits with 64 and writes only to standard error.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 64 << ""
                                    << "Unknown option 'bogus'.";
    QTest::newRow("two files") << QStringList{"a.vkl", "b.vkl"} << 64 << "" << "Usage:";
}

void TestCommandLine::answersWithoutAWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // No display at all and the platform that needs one: a window, or even
    // the application object of one, would end the program otherwise.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both display variables removed, the xcb platform finds no display to connect to.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess editor;
    editor.setProcessEnvironment(environment);
    // LEXIGRID_EDITOR is a string literal given at build time: the editor program to run.
    editor.start(QStringLiteral(LEXIGRID_EDITOR), arguments);
    // waitForFinished returns false when 30 seconds pass without an end.
    QVERIFY(editor.waitForFinished(30000));
    const QString stdOut = QString::fromLocal8Bit(editor.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(editor.readAllStandardError());
    // A normal exit rules out a crash, which a window or an application object of one would bring
    // without a display.
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), exitCode);
    // An empty expected text means the stream must be empty, not merely lacking a text.
    if (out.isEmpty())
        QVERIFY2(stdOut.isEmpty(), qPrintable(stdOut));
    else
        QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
    if (err.isEmpty()) {
        QVERIFY2(stdErr.isEmpty(), qPrintable(stdErr));
    } else {
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
        // A mistake is followed by the usage.
        QVERIFY2(stdErr.contains(QStringLiteral("--default <REF>")), qPrintable(stdErr));
    }
}

QTEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
