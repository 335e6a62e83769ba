/*
 * Runs stats, which unlike the other commands reads its own arguments: parse fills a StatsCall
 * from the raw list, then run reads the table and the optional reference, adds the editor's review
 * marks when a file of them lies beside the table, and passes it all to tableStats. Messages and
 * warnings go to standard error through context.fail, the report to standard output. The exit
 * status is 0, 1 when the result counts errors, or the failing status of parsing, reading or
 * writing.
 */
#include "StatsCommand.h"

#include "CommandContext.h"
#include "TableStats.h"
#include "ToolHelp.h"

#include "CodePage.h"
#include "ReviewFile.h"

#include <QFileInfo>

namespace {

// An argument equal to this is a file, although it starts with '-'.
constexpr QLatin1String StandardStream = CommandContext::StandardStream;

// What a stats command line asked for.
struct StatsCall
{
    // Every non-option argument; parse insists on exactly one after the loop.
    QStringList files;
    QString referenceName;
    // Kept apart from referenceName so that a second --reference is refused.
    bool hasReference = false;
    bool json = false;
    // Null when --codepage was not given; it reaches tableStats as it is.
    const CodePage *codePage = nullptr;
};

// parse() showed the help: the run ends there, successfully.
constexpr int HelpShown = -1;

// Whether 'argument' is the long option 'name', alone or as "name=VALUE".
bool isOption(const QString &argument, QLatin1String name)
{
    // Example: "--codepage" and "--codepage=X" match "--codepage", while "--codepages" does not
    // and falls through to the unknown-option error.
    return argument == name || argument.startsWith(QString(name) + QLatin1Char('='));
}

// Takes the value of the option at arguments[*i]: what follows its "=",
// else the next argument. False when the line ends before it.
bool takeValue(const QStringList &arguments, qsizetype *i, QString *value)
{
    // When the value is the next argument, *i is moved onto it so the caller's loop skips it; the
    // first "=" is the one after the name, since isOption has matched a name without one, and
    // "--reference=" gives an empty value.
    const QString &argument = arguments.at(*i);
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals >= 0)
        *value = argument.mid(equals + 1);
    else if (*i + 1 < arguments.size())
        *value = arguments.at(++*i);
    else
        return false;
    return true;
}

int parse(CommandContext &context, const QStringList &arguments, StatsCall *call)
{
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A lone "-", anything after "--" and anything not starting with '-' are files.
        if (optionsEnd || argument == StandardStream || !argument.startsWith(QLatin1Char('-'))) {
            call->files.append(argument);
        } else if (argument == QLatin1String("--")) {
            optionsEnd = true;
        } else if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            // HelpShown makes run stop with status 0; a failed write of the help returns its
            // ExitIoError instead.
            const int shown = context.show(ToolHelp::commandUsage(QStringLiteral("stats")));
            return shown == ExitOk ? HelpShown : shown;
        } else if (isOption(argument, QLatin1String("--codepage"))) {
            QString name;
            if (!takeValue(arguments, &i, &name))
                return context.usageError(QStringLiteral("stats: option '--codepage' needs a code page name"));
            // A repeated --codepage replaces the earlier one.
            call->codePage = CodePage::byName(name);
            if (!call->codePage)
                return context.usageError(QStringLiteral("stats: unknown code page '%1' (one of %2)")
                                          .arg(name, CodePage::names().join(QStringLiteral(", "))));
        } else if (argument == QLatin1String("--json")) {
            // Repeating --json changes nothing.
            call->json = true;
        } else if (isOption(argument, QLatin1String("--reference"))) {
            if (call->hasReference)
                return context.usageError(QStringLiteral("stats: more than one reference"));
            if (!takeValue(arguments, &i, &call->referenceName))
                return context.usageError(QStringLiteral("stats: option '--reference' needs a file name"));
            // Catches both "--reference=" and an empty next argument.
            if (call->referenceName.isEmpty())
                return context.usageError(QStringLiteral("stats: empty reference file name"));
            call->hasReference = true;
        } else {
            return context.usageError(QStringLiteral("stats: unknown option '%1'").arg(argument));
        }
    }
    // The file count is checked only after the whole line is read, so an unknown option is told
    // before a missing FILE.
    if (call->files.isEmpty())
        return context.usageError(QStringLiteral("stats: missing FILE"));
    if (call->files.size() > 1)
        return context.usageError(QStringLiteral("stats: unexpected argument '%1'").arg(call->files.at(1)));
    // The first read of standard input takes it to its end, so a second read of "-" would find
    // nothing left.
    if (call->hasReference && call->referenceName == StandardStream && call->files.first() == StandardStream)
        return context.usageError(QStringLiteral("stats: standard input can be read once only"));
    return ExitOk;
}

} // namespace

int StatsCommand::run(CommandContext &context, const QStringList &arguments)
{
    StatsCall call;
    const int parsed = parse(context, arguments, &call);
    // HelpShown becomes success; any other non-zero value is already an exit status whose message
    // was written.
    if (parsed != ExitOk)
        return parsed == HelpShown ? int(ExitOk) : parsed;

    // Both tables are read in the code page given.
    StatsInput table{CommandContext::displayName(call.files.first()), {}, call.codePage};
    // Built even without a reference, but passed to tableStats only when --reference was given.
    StatsInput reference{CommandContext::displayName(call.referenceName), {}, call.codePage};
    QString error;
    ExitStatus status = context.readInput(call.files.first(), &table.file, &error);
    // The reference is read only after the table was, so error holds the first failure.
    if (status == ExitOk && call.hasReference)
        status = context.readInput(call.referenceName, &reference.file, &error);
    if (status != ExitOk)
        return context.fail(status, error);
    // The editor's review marks lie beside a file, never beside a stream.
    const QString reviewFile = ReviewFile::pathFor(call.files.first());
    if (call.files.first() != StandardStream && QFileInfo::exists(reviewFile)) {
        table.reviewName = reviewFile;
        QString reason;
        if (WholeFile::read(reviewFile, &table.review, &reason) != WholeFile::ReadStatus::Ok) {
            // fail with ExitOk only writes the message; clearing reviewName lets the report go on
            // without marks.
            context.fail(ExitOk, QStringLiteral("%1: review marks not read: %2").arg(reviewFile, reason));
            table.reviewName.clear();
        }
    }
    const StatsResult result = tableStats(table, call.hasReference ? &reference : nullptr, call.json);
    if (!result.error.isEmpty())
        return context.fail(ExitRefused, result.error);
    // A damaged side file is told, and the report goes on without it.
    if (!result.warning.isEmpty())
        context.fail(ExitOk, result.warning);
    if (!context.print(QString::fromUtf8(result.text)))
        return context.fail(ExitIoError, context.writeError());
    // A result with errors gives 1, the status the help gives for errors that would stop a save;
    // zero errors give 0.
    return result.errors > 0 ? ExitWarnings : ExitOk;
}
