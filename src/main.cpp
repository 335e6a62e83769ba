#include "EditorCommandLine.h"
#include "Forms.h"
#include "MainForm.h"
#include "Prompter.h"
#include "RaisedError.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

namespace {

// An error that escapes an event handler is shown in the error box and the
// program goes on.
class LexigridApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        bool result = false;
        runGuarded(nullptr, [&] { result = QApplication::notify(receiver, event); });
        return result;
    }
};

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Lexigrid"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_STRING));
}

QStringList rawArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help, the version and a mistyped command line are answered on the
// terminal without a window (and without a display).
int answerWithoutWindow(int argc, char *argv[], const EditorCommandLine &commandLine,
                        EditorCommandLine::Outcome outcome)
{
    QCoreApplication app(argc, argv);
    nameApplication();
    switch (outcome) {
    case EditorCommandLine::Outcome::Help:
        std::fputs(qPrintable(EditorCommandLine::helpText()), stdout);
        return 0;
    case EditorCommandLine::Outcome::Version:
        std::fputs(qPrintable(EditorCommandLine::versionText()), stdout);
        return 0;
    default:
        std::fprintf(stderr, "lexigrid: %s\n\n%s", qPrintable(commandLine.errorText()),
                     qPrintable(EditorCommandLine::helpText()));
        return EditorCommandLine::UsageExit;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    EditorCommandLine commandLine;
    const EditorCommandLine::Outcome outcome = commandLine.parse(rawArguments(argc, argv));
    if (outcome != EditorCommandLine::Outcome::Run)
        return answerWithoutWindow(argc, argv, commandLine, outcome);

    LexigridApplication app(argc, argv);
    nameApplication();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lexigrid.png")));

    // A failure while starting or in the message loop is reported; the
    // program then ends normally.
    try {
        createForms();
        FormMain->show();
        FormMain->useCodePage(commandLine.codePage(), commandLine.editFile());
        FormMain->openFromCommandLine(commandLine.defaultFile(), commandLine.editFile());
        QApplication::exec();
        destroyForms();
    } catch (const RaisedText &error) {
        Prompter::current()->errorBox(nullptr, error.text);
    } catch (const std::exception &error) {
        Prompter::current()->errorBox(nullptr, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        Prompter::current()->errorBox(nullptr, QString());
    }
    return 0;
}
