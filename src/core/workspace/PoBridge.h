#pragma once

#include "Workspace.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The workspace's languages and PO files: the edit language exported as a
// PO file whose msgids are the default language's words, and a translated
// PO file taken in as the edit language.
class PoBridge
{
public:
    explicit PoBridge(Workspace &workspace) : m_workspace(workspace) {}

    struct Export
    {
        QByteArray text;  // the PO file; empty when refused
        QString error;    // the saver's or the exporter's message
    };
    // The PO file of the edit language, a template of it when the default
    // side holds no language. 'now' fills the header's dates.
    Export exportPo(const QDateTime &now) const;
    // Where an export proposes to write: the edit language's file with
    // ".po" for its extension.
    QString proposedName() const;

    struct Outcome
    {
        bool done = false;
        QString message;  // why nothing was written or taken in
        // What the edit side took in, for an import.
        Workspace::OpenOutcome opened;
    };
    // Writes an export's text to 'fileName', all or nothing.
    Outcome write(const QString &fileName, const QByteArray &text) const;

    // Reads the PO file 'fileName' and makes it the edit language, named
    // after the PO file with ".vkl" and not yet saved: changed, and
    // existing on disk only once saved. Its untranslated words are the
    // default language's when one is loaded. A refused file changes
    // nothing; its message names the PO file's line where there is one.
    Outcome importPo(const QString &fileName,
                     const Workspace::ProgressFactory &progress = {});

private:
    Workspace &m_workspace;
};
