#pragma once

#include "FakePrompter.h"
#include "Fixtures.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <memory>

// The set-up the tests of the editor's windows share. A test class derives
// from this instead of QObject: before each test function the five windows
// are made afresh, with the settings cleared and a FakePrompter installed,
// and the function gets a folder of its own for the files it writes; after
// it, windows, prompter and folder are gone. A class with more to set up
// declares an init() or cleanup() of its own and calls these from it.
class EditorFixture : public QObject
{
    Q_OBJECT

protected slots:
    void init();
    void cleanup();

protected:
    FakePrompter &prompter() const { return m_editor->prompter; }
    // This test function's folder, and a path in it; nothing is created.
    QString folderPath() const { return m_dir->path(); }
    QString filePath(const QString &name) const;
    // Writes a language file of these words, or of these bytes, into that
    // folder and returns its path.
    QString writeLanguage(const QString &name, const QVector<LangWord> &words);
    QString writeLanguage(const QString &name, const QByteArray &bytes);

private:
    std::unique_ptr<Fixtures::Editor> m_editor;
    std::unique_ptr<QTemporaryDir> m_dir;
};
