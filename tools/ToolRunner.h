#pragma once

#include "ExitStatus.h"
#include "WholeFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// The command line of lexigrid-tool: parses the arguments, reads the input,
// runs dump, pack or check and writes the output and the messages.
// Standard input, output and error are given as devices so that the whole
// tool runs in-process under test.
class ToolRunner
{
public:
    ToolRunner(QIODevice *in, QIODevice *out, QIODevice *err);

    // 'arguments' excludes the program name. Returns the exit status.
    int run(const QStringList &arguments);

    // Inputs larger than this are refused. Tests lower it to reach the limit
    // without a gigabyte of input.
    void setInputLimit(qint64 bytes) { m_inputLimit = bytes; }

private:
    struct Call
    {
        QString command;
        QStringList files;
        QString output;
        bool hasOutput = false;
        bool quiet = false;
    };

    int parse(const QStringList &arguments, Call *call);
    int dump(const Call &call);
    int pack(const Call &call);
    int check(const Call &call);
    // stats FILE [--reference REF] [--json], with options of its own.
    int stats(const QStringList &arguments);

    ExitStatus readInput(const QString &name, QByteArray *data, QString *error);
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
};
