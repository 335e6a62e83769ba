#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Reading back what a test or the program under test wrote.

// A file's bytes, or "<missing>" when it cannot be opened, so that a file
// that is not there never passes for an empty one.
inline QByteArray readBack(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A file's bytes; empty when it cannot be opened.
inline QByteArray readBackOrEmpty(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
