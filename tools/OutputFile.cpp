/*
 * Writes data through QSaveFile, so the file at path is replaced only after every byte is written
 * and the commit succeeds; any failure fills *error and returns ExitCantCreate or ExitIoError.
 */
#include "OutputFile.h"

#include <QSaveFile>

ExitStatus writeOutputFile(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Can't open file %1. (%2)").arg(path, file.errorString());
        return ExitCantCreate;
    }
    if (file.write(data) != data.size() || !file.commit()) {
        *error = QStringLiteral("Error on writing file %1. (%2)").arg(path, file.errorString());
        file.cancelWriting();
        return ExitIoError;
    }
    return ExitOk;
}
