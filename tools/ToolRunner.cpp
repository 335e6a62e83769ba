/*
 * Parses the tool's command line in two stages and then runs the chosen command. First only -h,
 * --help and --version are read, up to the first positional argument, which names the command.
 * stats is handed its remaining arguments untouched; every other command is looked up in Commands,
 * and its flags decide which options parse accepts. parse fills a CommandCall, checks counts,
 * empty names, code pages and the input count, and the command's run then gets the shared context
 * and that call. Every usage error goes through m_context.usageError, and its status is returned
 * unchanged.
 */
#include "ToolRunner.h"

#include "CheckCommand.h"
#include "DumpCommand.h"
#include "PackCommand.h"
#include "PoExportCommand.h"
#include "PoImportCommand.h"
#include "StatsCommand.h"
#include "ToolHelp.h"

#include "CodePage.h"

#include <QCommandLineParser>

#include <memory>

namespace {

// Local alias, used to refuse a call that would read standard input both as the input and as the
// template.
constexpr QLatin1String StandardStream = CommandContext::StandardStream;

QCommandLineParser *newParser()
{
    auto *parser = new QCommandLineParser;
    // "-oFILE" is -o with its value; "-q" and "-h" may be written together.
    parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    return parser;
}

// The argument as typed that brought up the unknown option 'name', so that
// the message quotes it: "--frob" or "-x", not "frob" or "x". 'takesValue'
// tells which names read the next argument (or the rest of a short one).
template<typename TakesValue>
QString typedOption(const QStringList &arguments, const QString &name, TakesValue takesValue)
{
    // Walks the arguments the way the parser reads them, skipping each option's value so that a
    // value which looks like an option is never quoted. For example, with arguments {"-o", "-x",
    // "-qz"} and name "z", "-o" takes a value, so "-x" is skipped; in "-qz", "q" takes no value,
    // then "z" matches and "-qz" is returned.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // After "--" every argument is positional, so nothing past it can be the unknown option.
        if (argument == QLatin1String("--"))
            break;
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')))
            continue;
        if (argument.startsWith(QLatin1String("--"))) {
            const QString longName = argument.mid(2).section(QLatin1Char('='), 0, 0);
            if (longName == name)
                return argument;
            // "--output FILE" uses the next argument as its value, while "--output=FILE" carries
            // the value itself, so only the first form skips one.
            if (takesValue(longName) && !argument.contains(QLatin1Char('=')))
                ++i;
            continue;
        }
        for (qsizetype k = 1; k < argument.size(); ++k) {
            const QString letter = argument.mid(k, 1);
            if (letter == name)
                return argument;
            // A letter that takes a value eats the rest of the argument ("-oFILE"). Only when it
            // is the last letter does the value come from the next argument.
            if (takesValue(letter)) {
                if (k + 1 == argument.size())
                    ++i;
                break;
            }
        }
    }
    // Reached when the name isn't found as typed; rebuilds a plausible spelling, e.g. "x" gives
    // "-x" and "frob" gives "--frob".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

// stats has no entry because run hands it its arguments before the lookup. pack and po-import set
// outputRequired, so parse refuses them without -o.
const ToolRunner::Command ToolRunner::Commands[] = {
    { "dump", "FILE", OptOutput | OptCodePage, false, &DumpCommand::run },
    { "pack", "TSV", OptOutput | OptCodePage, true, &PackCommand::run },
    { "check", "FILE", OptQuiet | OptCodePage, false, &CheckCommand::run },
    { "po-export", "FILE", OptOutput | OptCodePage | OptTemplate, false, &PoExportCommand::run },
    { "po-import", "PO", OptOutput | OptCodePage | OptTemplate, true, &PoImportCommand::run },
};

const ToolRunner::Command *ToolRunner::findCommand(const QString &name)
{
    for (const Command &command : Commands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

ToolRunner::ToolRunner(QIODevice *in, QIODevice *out, QIODevice *err)
    : m_context(in, out, err)
{
}

int ToolRunner::run(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return m_context.usageError(QStringLiteral("missing command"));

    // Options before the command are the tool's own; everything from the
    // command on is the command's.
    const std::unique_ptr<QCommandLineParser> parser(newParser());
    // Everything from the first positional argument on stays positional. For "dump -o out FILE"
    // the positional list is {"dump", "-o", "out", "FILE"}, and -o is left for the command's own
    // parse.
    parser->setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringList{ QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption version(QStringLiteral("version"));
    parser->addOption(help);
    parser->addOption(version);
    // QCommandLineParser::parse treats the first entry as the program name, so a placeholder is
    // put in front. The same is done in parse.
    if (!parser->parse(QStringList{ QStringLiteral("lexigrid-tool") } + arguments)) {
        const QStringList unknown = parser->unknownOptionNames();
        // Neither top-level option takes a value, so takesValue always answers false. When the
        // parser names no unknown option, the first argument is quoted instead.
        const QString typed = unknown.isEmpty()
                ? arguments.first()
                : typedOption(arguments, unknown.first(), [](const QString &) { return false; });
        return m_context.usageError(QStringLiteral("unknown option '%1'").arg(typed));
    }
    if (parser->isSet(help))
        return m_context.show(ToolHelp::toolUsage());
    if (parser->isSet(version))
        return m_context.show(ToolHelp::version());
    const QStringList positional = parser->positionalArguments();
    if (positional.isEmpty())
        return m_context.usageError(QStringLiteral("missing command"));

    // stats reads its own options.
    if (positional.first() == QLatin1String("stats"))
        return StatsCommand::run(m_context, positional.mid(1));
    const Command *command = findCommand(positional.first());
    if (!command)
        return m_context.usageError(QStringLiteral("unknown command '%1'").arg(positional.first()));
    // The command name is stored first because parse uses it in every message and to pick the
    // per-command help.
    CommandCall call;
    call.command = positional.first();
    const int status = parse(*command, positional.mid(1), &call);
    if (status != ExitOk)
        return status == HelpShown ? int(ExitOk) : status;
    return command->run(m_context, call);
}

// Returns ExitOk when call is complete, HelpShown after printing help, or the status of the first
// usage error found. Options a command's flags don't enable are never added, so they count as
// unknown.
int ToolRunner::parse(const Command &command, const QStringList &arguments, CommandCall *call)
{
    const QString name = call->command;
    const std::unique_ptr<QCommandLineParser> parser(newParser());
    const QCommandLineOption help(QStringList{ QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption output(QStringList{ QStringLiteral("o"), QStringLiteral("output") }, QString(),
                                    QStringLiteral("FILE"));
    const QCommandLineOption quiet(QStringList{ QStringLiteral("q"), QStringLiteral("quiet") });
    const QCommandLineOption codePage(QStringLiteral("codepage"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption templateFile(QStringLiteral("template"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption templateCodePage(QStringLiteral("template-codepage"), QString(),
                                              QStringLiteral("NAME"));
    parser->addOption(help);
    if (command.options & OptOutput)
        parser->addOption(output);
    if (command.options & OptQuiet)
        parser->addOption(quiet);
    if (command.options & OptCodePage)
        parser->addOption(codePage);
    if (command.options & OptTemplate) {
        parser->addOption(templateFile);
        parser->addOption(templateCodePage);
    }
    // Must list every option added above that takes a value, or typedOption would quote a value as
    // though it were the unknown option.
    const auto takesValue = [](const QString &option) {
        static const QStringList withValue = { QStringLiteral("o"), QStringLiteral("output"),
                                               QStringLiteral("codepage"), QStringLiteral("template"),
                                               QStringLiteral("template-codepage") };
        return withValue.contains(option);
    };

    const bool parsed = parser->parse(QStringList{ QStringLiteral("lexigrid-tool") } + arguments);
    // Help wins over everything else on the line.
    if (parser->isSet(help)) {
        // A failed show passes its own status through, not HelpShown.
        const int shown = m_context.show(ToolHelp::commandUsage(name));
        return shown == ExitOk ? HelpShown : shown;
    }
    if (!parsed) {
        const QStringList unknown = parser->unknownOptionNames();
        if (!unknown.isEmpty()) {
            return m_context.usageError(QStringLiteral("%1: unknown option '%2'")
                                  .arg(name, typedOption(arguments, unknown.first(), takesValue)));
        }
        // Only the last argument can lack its value.
        const QString option = arguments.isEmpty() ? QString() : arguments.last();
        // For "--codepage" and "--template-codepage" the message asks for a code page name; for
        // "-o", "--output" and "--template" it asks for a file name.
        const QString what = option.contains(QLatin1String("codepage"))
                ? QStringLiteral("a code page name")
                : QStringLiteral("a file name");
        return m_context.usageError(QStringLiteral("%1: option '%2' needs %3").arg(name, option, what));
    }

    if (command.options & OptOutput) {
        const QStringList outputs = parser->values(output);
        // Each -o given adds one value, so "-o a -o b" is refused, not settled by letting the last
        // one win.
        if (outputs.size() > 1)
            return m_context.usageError(QStringLiteral("%1: more than one output").arg(name));
        if (outputs.size() == 1) {
            if (outputs.first().isEmpty())
                return m_context.usageError(QStringLiteral("%1: empty output file name").arg(name));
            call->output = outputs.first();
            call->hasOutput = true;
        }
    }
    // The flag test comes first, so isSet is never asked about quiet when the command didn't add
    // that option.
    call->quiet = (command.options & OptQuiet) && parser->isSet(quiet);
    // Leaves *page untouched when the option is absent. On an unknown name the message lists every
    // name CodePage::names returns, joined with commas.
    const auto readCodePage = [&](const QCommandLineOption &option, const CodePage **page) {
        const QStringList names = parser->values(option);
        if (names.size() > 1)
            return m_context.usageError(QStringLiteral("%1: more than one --%2").arg(name, option.names().first()));
        if (names.isEmpty())
            return int(ExitOk);
        *page = CodePage::byName(names.first());
        if (!*page)
            return m_context.usageError(QStringLiteral("%1: unknown code page '%2' (one of %3)")
                                  .arg(name, names.first(), CodePage::names().join(QStringLiteral(", "))));
        return int(ExitOk);
    };
    if (command.options & OptCodePage) {
        const int status = readCodePage(codePage, &call->codePage);
        if (status != ExitOk)
            return status;
    }
    if (command.options & OptTemplate) {
        const QStringList templates = parser->values(templateFile);
        if (templates.size() > 1)
            return m_context.usageError(QStringLiteral("%1: more than one template").arg(name));
        if (templates.size() == 1) {
            if (templates.first().isEmpty())
                return m_context.usageError(QStringLiteral("%1: empty template file name").arg(name));
            call->templateFile = templates.first();
        }
        // The template code page is read even when no --template is given, so a bad name is still
        // a usage error.
        const int status = readCodePage(templateCodePage, &call->templateCodePage);
        if (status != ExitOk)
            return status;
    }

    // Exactly one positional argument is allowed: none reports the command's input kind as
    // missing, and more quotes the second as unexpected.
    call->files = parser->positionalArguments();
    const QString what = QLatin1String(command.input);
    if (call->files.isEmpty())
        return m_context.usageError(QStringLiteral("%1: missing %2").arg(name, what));
    if (call->files.size() > 1)
        return m_context.usageError(QStringLiteral("%1: unexpected argument '%2'").arg(name, call->files.at(1)));
    if (command.outputRequired && !call->hasOutput)
        return m_context.usageError(QStringLiteral("%1: missing -o FILE").arg(name));
    // Both the input and the template would have to come from standard input, which can be read
    // only once.
    if (call->files.first() == StandardStream && call->templateFile == StandardStream)
        return m_context.usageError(QStringLiteral("%1: standard input can't be both %2 and the template")
                              .arg(name, what));
    return ExitOk;
}
