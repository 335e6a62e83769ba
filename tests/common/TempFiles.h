#pragma once

#include "WriteLanguage.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A folder of a test's own for the files it reads and writes, gone with it.
class TempFiles
{
public:
    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path(); }
    // 'bytes' written to the file 'name'; its path, or an empty text when
    // it could not be written.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString file = path(name);
        return writeLanguage(file, bytes) ? file : QString();
    }

private:
    QTemporaryDir m_dir;
};
