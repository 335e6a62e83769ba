#pragma once

#include "ExitStatus.h"
#include "WholeFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class CodePage;
class Progress;
class QIODevice;

// The command line of lexigrid-tool: parses the arguments, reads the input,
// runs a command and writes the output and the messages. Standard input,
// output and error are given as devices so that the whole tool runs
// in-process under test.
class ToolRunner
{
public:
    ToolRunner(QIODevice *in, QIODevice *out, QIODevice *err);

    // 'arguments' excludes the program name. Returns the exit status.
    int run(const QStringList &arguments);

    // Inputs larger than this are refused. Tests lower it to reach the limit
    // without a gigabyte of input.
    void setInputLimit(qint64 bytes) { m_inputLimit = bytes; }
    // The time PO files are dated with; the clock when not set.
    void setNow(const QDateTime &now) { m_now = now; }
    // Long commands show a progress line on the error device, which must
    // then be a terminal.
    void setShowProgress(bool show) { m_showProgress = show; }

    // What a command line asked for, once parsed.
    struct Call
    {
        QString command;
        QStringList files;
        QString output;
        bool hasOutput = false;
        bool quiet = false;
        const CodePage *codePage = nullptr;
        QString templateFile;
        const CodePage *templateCodePage = nullptr;
    };

private:
    // The options a command takes.
    enum Option : unsigned {
        OptOutput = 1u << 0,
        OptQuiet = 1u << 1,
        OptCodePage = 1u << 2,
        OptTemplate = 1u << 3,
    };
    struct Command
    {
        const char *name;
        const char *input;     // what its one argument is called in messages
        unsigned options;
        bool outputRequired;
        int (ToolRunner::*handler)(const Call &);
    };
    static const Command Commands[];
    // parse() showed a command's help: the run ends there, successfully.
    static constexpr int HelpShown = -1;
    static const Command *findCommand(const QString &name);

    int parse(const Command &command, const QStringList &arguments, Call *call);
    int dump(const Call &call);
    int pack(const Call &call);
    int check(const Call &call);
    // stats FILE [--reference REF] [--json], with options of its own.
    int stats(const QStringList &arguments);
    int poExport(const Call &call);
    int poImport(const Call &call);

    ExitStatus readInput(const QString &name, QByteArray *data, QString *error);
    // The command's input and, when --template was given, the template.
    ExitStatus readWithTemplate(const Call &call, QByteArray *input, QByteArray *templateBytes,
                                QString *error);
    ExitStatus writeOutput(const QString &name, const QByteArray &data, QString *error);
    bool writeTo(QIODevice *device, const QString &text);
    int show(const QString &text);
    QString writeError() const;
    int usageError(const QString &message);
    int fail(int status, const QString &message);

    QIODevice *m_in;
    QIODevice *m_out;
    QIODevice *m_err;
    qint64 m_inputLimit = WholeFile::MaxSize;
    QDateTime m_now;
    // A progress line for 'label' when asked for, else none.
    std::unique_ptr<Progress> progressFor(const QString &label) const;
    bool m_showProgress = false;
};
