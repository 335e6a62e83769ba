#pragma once

#include "Prompter.h"

#include <QString>

class QWidget;

// A file dialog component: fixed settings and the file name chosen last.
// The file name stays set after the dialog closes.
class FileDialog
{
public:
    enum class Kind { Open, Save };

    FileDialog(Kind kind, const QString &title, const QString &filter,
               const QString &defaultExt, bool overwritePrompt);

    // Shows the dialog through the current Prompter; on acceptance the
    // chosen name becomes fileName() and true is returned.
    bool execute(QWidget *parent);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    // The folder the dialog opens in; each accepted dialog moves it to the
    // chosen file's folder.
    QString initialDir() const { return m_initialDir; }
    void setInitialDir(const QString &dir) { m_initialDir = dir; }
    QString title() const { return m_title; }
    QString filter() const { return m_filter; }
    QString defaultExt() const { return m_defaultExt; }

    // "Text|*.a;*.b|Other|*.c" as a Qt name filter list.
    static QString toQtFilter(const QString &filter);

private:
    Kind m_kind;
    QString m_title;
    QString m_filter;
    QString m_defaultExt;
    bool m_overwritePrompt;
    QString m_fileName;
    QString m_initialDir;
};
