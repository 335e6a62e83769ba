#pragma once

#include "ExitStatus.h"

#include <QByteArray>
#include <QString>

// Replaces the file at 'path' with 'data' as a whole, as the editor's save
// does: on any failure the file is left as it was and no partial file stays
// behind. Returns ExitOk, ExitCantCreate or ExitIoError; *error gets the
// one-line message of a failure.
ExitStatus writeOutputFile(const QString &path, const QByteArray &data, QString *error);
