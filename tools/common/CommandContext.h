#pragma once

#include "ExitStatus.h"
#include "Progress.h"
#include "WholeFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QLatin1String>
#include <QString>

#include <memory>

class QIODevice;

// What a command of lexigrid-tool runs with: the standard streams, given as
// devices so the tool runs in-process under test, and the settings the
// caller chose. It reads the inputs, writes the output and the messages the
// same way for every command.
class CommandContext
{
public:
    // A file name of "-" reads standard input or writes standard output.
    static constexpr QLatin1String StandardStream{ "-" };
    // 'name' as messages quote it.
    static QString displayName(const QString &name);
    // A refusal that names the line of input 'name' it was found on.
    static QString atLine(const QString &name, int line, const QString &message);

    CommandContext(QIODevice *in, QIODevice *out, QIODevice *err);

    void setInputLimit(qint64 bytes) { m_inputLimit = bytes; }
    void setNow(const QDateTime &now) { m_now = now; }
    void setShowProgress(bool show) { m_showProgress = show; }

    // The time PO files are dated with: the one set, else the clock.
    QDateTime now() const;
    // A progress line for 'label' when asked for, else none.
    std::unique_ptr<Progress> progressFor(const QString &label) const;

    ExitStatus readInput(const QString &name, QByteArray *data, QString *error);
    ExitStatus writeOutput(const QString &name, const QByteArray &data, QString *error);
    // Writes a command's result to 'name' and tells how the run ends: the
    // message of a failed write goes to standard error.
    int writeResult(const QString &name, const QByteArray &data);

    // Writes 'text' to standard output; false when that failed.
    bool print(const QString &text);
    // Prints 'text' as the whole result of the run, such as a help text.
    int show(const QString &text);
    // The message for a failed write to standard output.
    QString writeError() const;
    int usageError(const QString &message);
    // Writes 'message' to standard error and returns 'status'.
    int fail(int status, const QString &message);

private:
    static bool writeAll(QIODevice *device, const QByteArray &bytes);

    QIODevice *m_in;
    QIODevice *m_out;
    QIODevice *m_err;
    qint64 m_inputLimit = WholeFile::MaxSize;
    QDateTime m_now;
    bool m_showProgress = false;
};
