#include "StatsCommand.h"

#include "CommandContext.h"
#include "TableStats.h"
#include "ToolHelp.h"

#include "CodePage.h"

int StatsCommand::run(CommandContext &context, const QStringList &arguments)
{
    constexpr QLatin1String StandardStream = CommandContext::StandardStream;

    QStringList files;
    QString referenceName;
    bool hasReference = false;
    bool json = false;
    const CodePage *codePage = nullptr;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (optionsEnd || argument == StandardStream || !argument.startsWith(QLatin1Char('-'))) {
            files.append(argument);
        } else if (argument == QLatin1String("--")) {
            optionsEnd = true;
        } else if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            return context.show(ToolHelp::commandUsage(QStringLiteral("stats")));
        } else if (argument == QLatin1String("--codepage") || argument.startsWith(QLatin1String("--codepage="))) {
            QString name;
            if (argument.contains(QLatin1Char('=')))
                name = argument.mid(argument.indexOf(QLatin1Char('=')) + 1);
            else if (i + 1 < arguments.size())
                name = arguments.at(++i);
            else
                return context.usageError(QStringLiteral("stats: option '--codepage' needs a code page name"));
            codePage = CodePage::byName(name);
            if (!codePage)
                return context.usageError(QStringLiteral("stats: unknown code page '%1' (one of %2)")
                                          .arg(name, CodePage::names().join(QStringLiteral(", "))));
        } else if (argument == QLatin1String("--json")) {
            json = true;
        } else if (argument == QLatin1String("--reference") || argument.startsWith(QLatin1String("--reference="))) {
            if (hasReference)
                return context.usageError(QStringLiteral("stats: more than one reference"));
            if (argument.contains(QLatin1Char('=')))
                referenceName = argument.mid(argument.indexOf(QLatin1Char('=')) + 1);
            else if (i + 1 < arguments.size())
                referenceName = arguments.at(++i);
            else
                return context.usageError(QStringLiteral("stats: option '--reference' needs a file name"));
            if (referenceName.isEmpty())
                return context.usageError(QStringLiteral("stats: empty reference file name"));
            hasReference = true;
        } else {
            return context.usageError(QStringLiteral("stats: unknown option '%1'").arg(argument));
        }
    }
    if (files.isEmpty())
        return context.usageError(QStringLiteral("stats: missing FILE"));
    if (files.size() > 1)
        return context.usageError(QStringLiteral("stats: unexpected argument '%1'").arg(files.at(1)));
    if (hasReference && referenceName == StandardStream && files.first() == StandardStream)
        return context.usageError(QStringLiteral("stats: standard input can be read once only"));

    // Both tables are read in the code page given.
    StatsInput table{CommandContext::displayName(files.first()), {}, codePage};
    StatsInput reference{CommandContext::displayName(referenceName), {}, codePage};
    QString error;
    ExitStatus status = context.readInput(files.first(), &table.file, &error);
    if (status == ExitOk && hasReference)
        status = context.readInput(referenceName, &reference.file, &error);
    if (status != ExitOk)
        return context.fail(status, error);
    const StatsResult result = tableStats(table, hasReference ? &reference : nullptr, json);
    if (!result.error.isEmpty())
        return context.fail(ExitRefused, result.error);
    if (!context.print(QString::fromUtf8(result.text)))
        return context.fail(ExitIoError, context.writeError());
    return result.errors > 0 ? ExitWarnings : ExitOk;
}
