#pragma once

#include <QStringList>

// The files last opened or saved as the edit language, newest first: each
// file once, under its absolute path, at most MaxCount of them.
class RecentFiles
{
public:
    static constexpr int MaxCount = 8;

    RecentFiles() = default;
    // Takes a list as stored; duplicates and entries past the cap are dropped.
    explicit RecentFiles(const QStringList &files);

    const QStringList &files() const { return m_files; }
    // Puts 'fileName' first, dropping its older entry and the oldest file
    // beyond the cap.
    void add(const QString &fileName);
    // Returns whether the file was in the list.
    bool remove(const QString &fileName);

    static QString normalized(const QString &fileName);

private:
    QStringList m_files;
};
