/*
 * Runs check: reads the one input file, asks checkTable for a verdict, then prints one report line
 * per finding with the file's display name in front, or nothing under --quiet, and turns the
 * verdict into the exit status. reportOf and statusOf switch on the same three verdicts, so a new
 * verdict needs a case in each.
 */
#include "CheckCommand.h"

#include "CommandCall.h"
#include "CommandContext.h"
#include "TableCheck.h"

namespace {

// One line per finding, each naming the file.
QString reportOf(const CheckResult &result, const QString &prefix)
{
    QString report;
    // Example: a table of 3 words read from "-" that round-trips gives "(standard input): 3 words,
    // loads and saves back unchanged"; a Warnings verdict with an empty warnings list gives an
    // empty report.
    switch (result.verdict) {
    case CheckResult::Verdict::Refused:
        report = prefix + QStringLiteral("error: ") + result.error + QLatin1Char('\n');
        break;
    case CheckResult::Verdict::Warnings:
        for (const QString &warning : result.warnings)
            report += prefix + QStringLiteral("warning: ") + warning + QLatin1Char('\n');
        break;
    case CheckResult::Verdict::RoundTrips:
        report = prefix
            + (result.wordCount == 1 ? QStringLiteral("1 word") : QStringLiteral("%1 words").arg(result.wordCount))
            + QStringLiteral(", loads and saves back unchanged\n");
        break;
    }
    return report;
}

int statusOf(CheckResult::Verdict verdict)
{
    switch (verdict) {
    case CheckResult::Verdict::Refused:
        return ExitRefused;
    case CheckResult::Verdict::Warnings:
        return ExitWarnings;
    case CheckResult::Verdict::RoundTrips:
        // RoundTrips breaks out to the shared ExitOk return below the switch.
        break;
    }
    return ExitOk;
}

} // namespace

int CheckCommand::run(CommandContext &context, const CommandCall &call)
{
    QByteArray file;
    QString error;
    const ExitStatus status = context.readInput(call.files.first(), &file, &error);
    // --quiet tells by the exit status alone, a missing file included.
    if (status != ExitOk)
        return call.quiet ? int(status) : context.fail(status, error);

    // The lambda's scope ends before print is called, so the progress object is destroyed and its
    // line cleared before the report goes out.
    const CheckResult result = [&] {
        // The progress line goes before the report is written.
        const std::unique_ptr<Progress> progress = context.progressFor(QStringLiteral("check"));
        return checkTable(file, call.codePage, progress.get());
    }();
    // Quiet mode never builds the report; only the verdict's status is returned.
    if (call.quiet)
        return statusOf(result.verdict);
    const QString prefix = CommandContext::displayName(call.files.first()) + QStringLiteral(": ");
    // A failed print turns any verdict, Warnings and Refused included, into ExitIoError.
    if (!context.print(reportOf(result, prefix)))
        return context.fail(ExitIoError, context.writeError());
    return statusOf(result.verdict);
}
