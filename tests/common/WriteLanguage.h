#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Puts a language file on disk for a test: 'bytes' (from
// Fixtures::fileBytes, TableFixtures::tableOfWords or written out by hand)
// replace whatever 'path' held. The tests put their other inputs, table
// texts and PO files, the same way. True when every byte was written and
// the file closed without an error.
inline bool writeLanguage(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}
