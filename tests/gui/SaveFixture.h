#pragma once

// What the save tests share: the editor and a folder of each test's own
// from EditorFixture, the three words they load, and a folder inside it for
// the files the saves write.
#include "EditorFixture.h"
#include "LoadSaveProbe.h"

#include <QDir>
#include <QString>
#include <QtTest>

namespace SaveTest {

// Three words: a two-part word, a one-part word and the empty word.
inline QVector<LangWord> threeWords()
{
    return {Fixtures::word({{0, "Go"}, {1, "\xA1\xB2"}}), Fixtures::textWord("Stop"),
            Fixtures::emptyWord()};
}

} // namespace SaveTest

// The base of the save tests' classes.
class SaveFixture : public EditorFixture
{
    Q_OBJECT
protected:
    void loadThreeWords(const QString &name = QStringLiteral("eng.bin"))
    {
        Probe::openEdit(prompter(), writeLanguage(name, SaveTest::threeWords()));
        QVERIFY(Probe::messageBoxes(prompter()).isEmpty());
        prompter().shown.clear();
    }
    // The folder the saves write to, inside this test's folder but apart
    // from the files it loads, so that it holds only what the test put
    // there and what the saves leave; made on the first call.
    QString saveFolder() const
    {
        const QString path = filePath(QStringLiteral("saved"));
        QDir().mkpath(path);
        return path;
    }
    // A path in that folder; nothing is created but the folder.
    QString savePath(const QString &name) const { return QDir(saveFolder()).filePath(name); }
    // 'bytes' written to the file 'name' in that folder; its path.
    QString writeInSaveFolder(const QString &name, const QByteArray &bytes)
    {
        saveFolder();
        return writeLanguage(QStringLiteral("saved/") + name, bytes);
    }
};
