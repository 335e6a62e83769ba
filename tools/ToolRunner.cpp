#include "ToolRunner.h"

#include "TableCheck.h"
#include "TableDump.h"
#include "TablePack.h"
#include "ToolHelp.h"
#include "WholeFile.h"

#include <QFileDevice>
#include <QIODevice>

namespace {

const QLatin1String StandardStream("-");

QString displayName(const QString &name)
{
    return name == StandardStream ? QStringLiteral("(standard input)") : name;
}

bool isHelp(const QString &argument)
{
    return argument == QLatin1String("-h") || argument == QLatin1String("--help");
}

} // namespace

ToolRunner::ToolRunner(QIODevice *in, QIODevice *out, QIODevice *err)
    : m_in(in)
    , m_out(out)
    , m_err(err)
{
}

int ToolRunner::run(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return usageError(QStringLiteral("missing command"));
    const QString &first = arguments.first();
    if (isHelp(first))
        return show(ToolHelp::toolUsage());
    if (first == QLatin1String("--version"))
        return show(ToolHelp::version());
    if (ToolHelp::commandUsage(first).isEmpty()) {
        if (first.startsWith(QLatin1Char('-')))
            return usageError(QStringLiteral("unknown option '%1'").arg(first));
        return usageError(QStringLiteral("unknown command '%1'").arg(first));
    }

    Call call;
    call.command = first;
    const QStringList rest = arguments.mid(1);
    for (const QString &argument : rest) {
        if (argument == QLatin1String("--"))
            break;
        if (isHelp(argument))
            return show(ToolHelp::commandUsage(first));
    }
    if (call.command == QLatin1String("stats"))
        return stats(rest);
    const int status = parse(rest, &call);
    if (status != ExitOk)
        return status;
    if (call.command == QLatin1String("dump"))
        return dump(call);
    if (call.command == QLatin1String("pack"))
        return pack(call);
    return check(call);
}

int ToolRunner::parse(const QStringList &arguments, Call *call)
{
    const bool takesOutput = call->command != QLatin1String("check");
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (optionsEnd || argument == StandardStream || !argument.startsWith(QLatin1Char('-'))) {
            call->files.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        if (takesOutput && (argument == QLatin1String("-o") || argument == QLatin1String("--output")
                            || argument.startsWith(QLatin1String("--output="))
                            || (argument.startsWith(QLatin1String("-o")) && argument.size() > 2))) {
            if (call->hasOutput)
                return usageError(QStringLiteral("%1: more than one output").arg(call->command));
            QString value;
            if (argument.startsWith(QLatin1String("--output=")))
                value = argument.mid(9);
            else if (argument.startsWith(QLatin1String("-o")) && argument.size() > 2)
                value = argument.mid(2);
            else if (i + 1 < arguments.size())
                value = arguments.at(++i);
            else
                return usageError(QStringLiteral("%1: option '%2' needs a file name")
                                      .arg(call->command, argument));
            if (value.isEmpty())
                return usageError(QStringLiteral("%1: empty output file name").arg(call->command));
            call->output = value;
            call->hasOutput = true;
            continue;
        }
        if (!takesOutput && (argument == QLatin1String("-q") || argument == QLatin1String("--quiet"))) {
            call->quiet = true;
            continue;
        }
        return usageError(QStringLiteral("%1: unknown option '%2'").arg(call->command, argument));
    }

    const QString what = call->command == QLatin1String("pack") ? QStringLiteral("TSV")
                                                                : QStringLiteral("FILE");
    if (call->files.isEmpty())
        return usageError(QStringLiteral("%1: missing %2").arg(call->command, what));
    if (call->files.size() > 1)
        return usageError(QStringLiteral("%1: unexpected argument '%2'")
                              .arg(call->command, call->files.at(1)));
    if (call->command == QLatin1String("pack") && !call->hasOutput)
        return usageError(QStringLiteral("pack: missing -o FILE"));
    return ExitOk;
}

int ToolRunner::dump(const Call &call)
{
    QByteArray file;
    QString error;
    ExitStatus status = readInput(call.files.first(), &file, &error);
    if (status != ExitOk)
        return fail(status, error);
    const DumpResult result = dumpTable(file);
    if (!result.error.isEmpty())
        return fail(ExitRefused, displayName(call.files.first()) + QStringLiteral(": ") + result.error);
    status = writeOutput(call.hasOutput ? call.output : StandardStream, result.text, &error);
    return status == ExitOk ? ExitOk : fail(status, error);
}

int ToolRunner::pack(const Call &call)
{
    QByteArray text;
    QString error;
    ExitStatus status = readInput(call.files.first(), &text, &error);
    if (status != ExitOk)
        return fail(status, error);
    const PackResult result = packTable(text);
    if (!result.error.isEmpty()) {
        return fail(ExitRefused, QStringLiteral("%1:%2: %3")
                                     .arg(displayName(call.files.first()))
                                     .arg(result.line)
                                     .arg(result.error));
    }
    status = writeOutput(call.output, result.file, &error);
    return status == ExitOk ? ExitOk : fail(status, error);
}

int ToolRunner::check(const Call &call)
{
    QByteArray file;
    QString error;
    const ExitStatus status = readInput(call.files.first(), &file, &error);
    if (status != ExitOk)
        return call.quiet ? int(status) : fail(status, error);

    const CheckResult result = checkTable(file);
    const QString prefix = displayName(call.files.first()) + QStringLiteral(": ");
    QString report;
    int exitStatus = ExitOk;
    switch (result.verdict) {
    case CheckResult::Verdict::Refused:
        report = prefix + QStringLiteral("error: ") + result.error + QLatin1Char('\n');
        exitStatus = ExitRefused;
        break;
    case CheckResult::Verdict::Warnings:
        for (const QString &warning : result.warnings)
            report += prefix + QStringLiteral("warning: ") + warning + QLatin1Char('\n');
        exitStatus = ExitWarnings;
        break;
    case CheckResult::Verdict::RoundTrips:
        report = prefix
            + (result.wordCount == 1 ? QStringLiteral("1 word") : QStringLiteral("%1 words").arg(result.wordCount))
            + QStringLiteral(", loads and saves back unchanged\n");
        break;
    }
    if (!call.quiet && !writeTo(m_out, report))
        return fail(ExitIoError, writeError());
    return exitStatus;
}

ExitStatus ToolRunner::readInput(const QString &name, QByteArray *data, QString *error)
{
    QString reason;
    if (name == StandardStream) {
        // Standard input cannot be looked at before it is read: an endless
        // one is cut off at the limit, as a failed read.
        if (WholeFile::readStream(m_in, data, &reason, m_inputLimit) == WholeFile::ReadStatus::Ok)
            return ExitOk;
        *error = QStringLiteral("Error on reading standard input. (%1)").arg(reason);
        return ExitIoError;
    }
    const WholeFile::ReadStatus status = WholeFile::read(name, data, &reason, m_inputLimit);
    switch (status) {
    case WholeFile::ReadStatus::Ok:
        return ExitOk;
    case WholeFile::ReadStatus::CantOpen:
    case WholeFile::ReadStatus::NotRegular:
    case WholeFile::ReadStatus::TooLarge:
        *error = WholeFile::describe(status, name, reason);
        return ExitNoInput;
    case WholeFile::ReadStatus::ReadError:
        break;
    }
    *error = WholeFile::describe(status, name, reason);
    return ExitIoError;
}

ExitStatus ToolRunner::writeOutput(const QString &name, const QByteArray &data, QString *error)
{
    if (name != StandardStream) {
        QString reason;
        switch (WholeFile::replace(name, data, &reason)) {
        case WholeFile::WriteStatus::Ok:
            return ExitOk;
        case WholeFile::WriteStatus::CantCreate:
            *error = QStringLiteral("Can't open file %1. (%2)").arg(name, reason);
            return ExitCantCreate;
        case WholeFile::WriteStatus::WriteError:
            break;
        }
        *error = QStringLiteral("Error on writing file %1. (%2)").arg(name, reason);
        return ExitIoError;
    }
    bool written = m_out->write(data) == data.size();
    if (auto *file = qobject_cast<QFileDevice *>(m_out))
        written = file->flush() && written;
    if (!written) {
        *error = writeError();
        return ExitIoError;
    }
    return ExitOk;
}

int ToolRunner::show(const QString &text)
{
    return writeTo(m_out, text) ? ExitOk : fail(ExitIoError, writeError());
}

QString ToolRunner::writeError() const
{
    return QStringLiteral("Error on writing standard output. (%1)").arg(m_out->errorString());
}

bool ToolRunner::writeTo(QIODevice *device, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    bool written = device->write(bytes) == bytes.size();
    if (auto *file = qobject_cast<QFileDevice *>(device))
        written = file->flush() && written;
    return written;
}

int ToolRunner::usageError(const QString &message)
{
    return fail(ExitUsage, message + QStringLiteral("; try 'lexigrid-tool --help'"));
}

int ToolRunner::fail(int status, const QString &message)
{
    writeTo(m_err, QStringLiteral("lexigrid-tool: ") + message + QLatin1Char('\n'));
    return status;
}
