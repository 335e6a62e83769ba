/*
 * Builds a single description of the editor's command line and uses it both to parse arguments and
 * to print help. parse() and helpText() each build a fresh parser through describe(), so the
 * options accepted and the options listed come from the same code. parse() turns the arguments
 * into an Outcome and keeps the edit file, the default file and the code page for the getters.
 * errorText() holds a reason only after parse() has returned Error.
 */
#include "EditorCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// Option names shared by describe() and parse(), so the names registered and the names looked up
// are the same strings.
const QString kDefaultOption = QStringLiteral("default");
const QString kCodePageOption = QStringLiteral("codepage");

// The options QGuiApplication and QApplication take from the command line
// themselves; those marked take a value.
struct QtOption
{
    const char *name;
    bool takesValue;
};
// These are registered so that parse() does not fail with an unknown-option error when Qt's flags
// are passed. Marking the right ones as taking a value matters: without it, the argument after
// "-style" would count as a positional FILE.
const QtOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},        {"qwindowgeometry", true},    {"geometry", true},
    {"qwindowtitle", true},  {"title", true},              {"qwindowicon", true},
    {"icon", true},          {"display", true},            {"name", true},
    {"style", true},         {"stylesheet", true},         {"session", true},
    {"qmljsdebugger", true}, {"reverse", false},           {"widgetcount", false},
    {"nograb", false},       {"dograb", false},            {"sync", false},
};

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Edits the word tables that VEK media-player firmware uses for its on-screen text."));
    // Qt's options are written with one dash, as the long words they are.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // addHelpOption registers -h, --help and --help-all; parse() checks the last two by name.
    parser.addHelpOption();
    parser.addVersionOption();
    // The value name makes --default take an argument. An explicit empty value such as
    // "--default=" still counts as set, and parse() rejects it.
    parser.addOption(QCommandLineOption(
        kDefaultOption, QStringLiteral("Opens REF as the default (reference) language."),
        QStringLiteral("REF")));
    parser.addOption(QCommandLineOption(
        kCodePageOption,
        QStringLiteral("Reads FILE's letters of font 0 in code page NAME (remembered for FILE)."),
        QStringLiteral("NAME")));
    // The third argument is only the syntax shown in the usage line. The parser accepts any number
    // of positionals, so parse() limits them to one.
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The language file to edit."),
                                 QStringLiteral("[FILE]"));
    for (const QtOption &qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        // Hidden options stay out of helpText() but are still accepted by parse().
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

EditorCommandLine::Outcome EditorCommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    describe(parser);
    // parse(), unlike process(), prints nothing and does not exit, so the caller decides what to
    // output and which exit status to use.
    if (!parser.parse(arguments)) {
        m_error = parser.errorText();
        return Outcome::Error;
    }
    // Help and version are answered before the other checks, so "--help a b" gives help rather
    // than the one-FILE error.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        return Outcome::Help;
    if (parser.isSet(QStringLiteral("version")))
        return Outcome::Version;
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        m_error = QStringLiteral("Only one FILE can be opened for editing.");
        return Outcome::Error;
    }
    // value(0) is an empty string when no FILE was given.
    m_editFile = files.value(0);
    m_defaultFile = parser.value(kDefaultOption);
    if (parser.isSet(kDefaultOption) && m_defaultFile.isEmpty()) {
        m_error = QStringLiteral("--default needs a file name.");
        return Outcome::Error;
    }
    if (parser.isSet(kCodePageOption)) {
        const QString name = parser.value(kCodePageOption);
        // A null result means the name matched none of the known code pages.
        m_codePage = CodePage::byName(name);
        if (!m_codePage) {
            // For "--codepage xyz" the text reads "Unknown code page 'xyz'; one of " followed by
            // every known name, comma-separated, and a full stop.
            m_error = QStringLiteral("Unknown code page '") + name + QStringLiteral("'; one of ")
                + CodePage::names().join(QStringLiteral(", ")) + QLatin1Char('.');
            return Outcome::Error;
        }
    }
    return Outcome::Run;
}

// Uses its own parser, so it does not depend on parse() having run.
QString EditorCommandLine::helpText()
{
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText();
}

// The trailing newline makes the text a complete line when written to a console.
QString EditorCommandLine::versionText()
{
    return QCoreApplication::applicationName() + QLatin1Char(' ')
        + QCoreApplication::applicationVersion() + QLatin1Char('\n');
}
