#pragma once

#include "CodePage.h"

#include <QString>
#include <QStringList>

// The editor's command line: lexigrid [--default REF] [--codepage NAME] [FILE].
//
// It is read before the application object exists, so that --help,
// --version and a mistyped option are answered without a display; Qt's own
// options (-platform, -style, ...) are let through for QApplication.
class EditorCommandLine
{
public:
    enum class Outcome { Run, Help, Version, Error };

    // Exit status of a mistyped command line (EX_USAGE).
    static constexpr int UsageExit = 64;

    // 'arguments' as in QCoreApplication::arguments(), program name first.
    Outcome parse(const QStringList &arguments);

    QString defaultFile() const { return m_defaultFile; }
    QString editFile() const { return m_editFile; }
    // The code page --codepage named, or null.
    const CodePage *codePage() const { return m_codePage; }
    // What was wrong, when parse() gave Error.
    QString errorText() const { return m_error; }

    // Need an application object for the program's name and version.
    static QString helpText();
    static QString versionText();

private:
    QString m_defaultFile;
    QString m_editFile;
    QString m_error;
    const CodePage *m_codePage = nullptr;
};
