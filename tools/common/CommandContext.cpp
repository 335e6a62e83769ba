/*
 * Gives every command the same input, output and message handling over the three devices it was
 * built with. readInput and writeOutput turn each failure into an ExitStatus and a message; fail
 * writes such a message to standard error behind the tool's name and hands the status back, so a
 * command mostly ends in return context.fail(...) or return context.writeResult(...). The settings
 * made before a run (input limit, clock, progress) are read by readInput, now and progressFor.
 */
#include "CommandContext.h"

#include "TerminalProgress.h"

#include <QFileDevice>
#include <QIODevice>

QString CommandContext::displayName(const QString &name)
{
    return name == StandardStream ? QStringLiteral("(standard input)") : name;
}

QString CommandContext::atLine(const QString &name, int line, const QString &message)
{
    // One substitution: a file name may itself hold "%1".
    return QStringLiteral("%1:%2: %3").arg(displayName(name), QString::number(line), message);
}

CommandContext::CommandContext(QIODevice *in, QIODevice *out, QIODevice *err)
    : m_in(in)
    , m_out(out)
    , m_err(err)
{
}

QDateTime CommandContext::now() const
{
    // An unset m_now is an invalid QDateTime, so the UTC clock is read on each call.
    return m_now.isValid() ? m_now : QDateTime::currentDateTimeUtc();
}

std::unique_ptr<Progress> CommandContext::progressFor(const QString &label) const
{
    // Callers pass progress.get() on, which is then null.
    if (!m_showProgress)
        return nullptr;
    return std::make_unique<TerminalProgress>(m_err, label);
}

ExitStatus CommandContext::readInput(const QString &name, QByteArray *data, QString *error)
{
    QString reason;
    // Every failure on standard input is ExitIoError, 74.
    if (name == StandardStream) {
        // Standard input cannot be looked at before it is read: an endless
        // one is cut off at the limit, as a failed read.
        if (WholeFile::readStream(m_in, data, &reason, m_inputLimit) == WholeFile::ReadStatus::Ok)
            return ExitOk;
        *error = QStringLiteral("Error on reading standard input. (%1)").arg(reason);
        return ExitIoError;
    }
    const WholeFile::ReadStatus status = WholeFile::read(name, data, &reason, m_inputLimit);
    // A file that can't be opened, isn't a regular file or is over m_inputLimit gives 66; a
    // failure midway through the read leaves the switch and gives 74.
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

ExitStatus CommandContext::writeOutput(const QString &name, const QByteArray &data, QString *error)
{
    if (name != StandardStream) {
        QString reason;
        // WholeFile::replace tells apart a file that could not be created (73) from one that broke
        // while being written (74).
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
    // Standard output is written directly, with writeError's message when that fails.
    if (!writeAll(m_out, data)) {
        *error = writeError();
        return ExitIoError;
    }
    return ExitOk;
}

int CommandContext::writeResult(const QString &name, const QByteArray &data)
{
    QString error;
    const ExitStatus status = writeOutput(name, data, &error);
    // Success writes no message.
    return status == ExitOk ? ExitOk : fail(status, error);
}

bool CommandContext::print(const QString &text)
{
    return writeAll(m_out, text.toUtf8());
}

int CommandContext::show(const QString &text)
{
    // ExitOk tells the caller the text was shown; stats' parse turns it into its own help-shown
    // marker.
    return print(text) ? ExitOk : fail(ExitIoError, writeError());
}

QString CommandContext::writeError() const
{
    return QStringLiteral("Error on writing standard output. (%1)").arg(m_out->errorString());
}

int CommandContext::usageError(const QString &message)
{
    return fail(ExitUsage, message + QStringLiteral("; try 'lexigrid-tool --help'"));
}

int CommandContext::fail(int status, const QString &message)
{
    // The result of the write to standard error is not looked at and 'status' is returned either
    // way, so stats also uses this with ExitOk to print a warning.
    const QString line = QStringLiteral("lexigrid-tool: ") + message + QLatin1Char('\n');
    writeAll(m_err, line.toUtf8());
    return status;
}

bool CommandContext::writeAll(QIODevice *device, const QByteArray &bytes)
{
    // A file device buffers: the write has only happened once it is flushed.
    bool written = device->write(bytes) == bytes.size();
    // flush stands on the left of && so it runs even when the write came up short.
    if (auto *file = qobject_cast<QFileDevice *>(device))
        written = file->flush() && written;
    return written;
}
