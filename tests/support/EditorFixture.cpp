/*
 * Builds each test's editor and its own temporary folder, and removes both afterwards. init() must
 * run before filePath() and writeLanguage(), since both go through m_dir.
 */
#include "EditorFixture.h"

#include "WriteLanguage.h"

void EditorFixture::init()
{
    m_editor = std::make_unique<Fixtures::Editor>();
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        qFatal("cannot make a temporary folder: %s", qPrintable(m_dir->errorString()));
}

void EditorFixture::cleanup()
{
    m_editor.reset();
    m_dir.reset();
}

QString EditorFixture::filePath(const QString &name) const
{
    return m_dir->filePath(name);
}

QString EditorFixture::writeLanguage(const QString &name, const QVector<LangWord> &words)
{
    return writeLanguage(name, Fixtures::fileBytes(words));
}

QString EditorFixture::writeLanguage(const QString &name, const QByteArray &bytes)
{
    const QString path = filePath(name);
    // A failed write stops the whole test program through qFatal, not just the one test function.
    if (!::writeLanguage(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
