/*
 * Turns a FileDialog's fixed settings into a Prompter::FileRequest, runs it through whichever
 * Prompter is current and keeps the accepted name and its folder for the next call. The filter
 * string is translated from description|patterns pairs to Qt's name filter syntax on each execute.
 */
#include "FileDialog.h"

#include <QFileInfo>
#include <QStringList>

FileDialog::FileDialog(Kind kind, const QString &title, const QString &filter,
                       const QString &defaultExt, bool overwritePrompt)
    : m_kind(kind)
    , m_title(title)
    , m_filter(filter)
    , m_defaultExt(defaultExt)
    , m_overwritePrompt(overwritePrompt)
{
}

QString FileDialog::toQtFilter(const QString &filter)
{
    // Pairs of "description|patterns"; patterns are ';'-separated.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // "Text|*.a;*.b|Other|*.c" gives "Text (*.a *.b);;Other (*.c)"; a trailing description without
    // patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        entries << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                       + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

bool FileDialog::execute(QWidget *parent)
{
    Prompter::FileRequest request;
    request.title = m_title;
    request.filter = toQtFilter(m_filter);
    request.defaultSuffix = m_defaultExt;
    request.fileName = m_fileName;
    request.directory = m_initialDir;
    // Overwrite confirmation is asked for only by save dialogs, and only when the component was
    // built with it.
    request.confirmOverwrite = m_kind == Kind::Save && m_overwritePrompt;

    QString chosen = m_kind == Kind::Open ? Prompter::current()->openFileName(parent, request)
                                          : Prompter::current()->saveFileName(parent, request);
    // An empty name means the dialog was cancelled; fileName and initialDir keep their earlier
    // values.
    if (chosen.isEmpty())
        return false;
    // The Qt dialog adds the suffix itself; a name that already has one,
    // whichever it is, is kept as given.
    if (m_kind == Kind::Save && !m_defaultExt.isEmpty()
        && !QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        chosen += QLatin1Char('.') + m_defaultExt;
    m_fileName = chosen;
    // The next dialog opens in the folder of the file just chosen.
    m_initialDir = QFileInfo(chosen).absolutePath();
    return true;
}
