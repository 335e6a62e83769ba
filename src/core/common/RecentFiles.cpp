/*
 * Turns every name into an absolute path before adding or removing it, so one file named two ways
 * still matches itself.
 */
#include "RecentFiles.h"

#include <QFileInfo>

RecentFiles::RecentFiles(const QStringList &files)
{
    // Added oldest first, so that the newest ends up in front.
    for (auto it = files.crbegin(); it != files.crend(); ++it)
        if (!it->isEmpty())
            add(*it);
}

QString RecentFiles::normalized(const QString &fileName)
{
    return QFileInfo(fileName).absoluteFilePath();
}

void RecentFiles::add(const QString &fileName)
{
    const QString path = normalized(fileName);
    m_files.removeAll(path);
    m_files.prepend(path);
    // Trims from the back, where the oldest entries sit.
    while (m_files.size() > MaxCount)
        m_files.removeLast();
}

bool RecentFiles::remove(const QString &fileName)
{
    return m_files.removeAll(normalized(fileName)) > 0;
}
