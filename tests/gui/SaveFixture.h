#pragma once

// What the save tests share: a fresh editor for each test function, the
// three words they load, and a fresh directory for the files they write.
#include "Fixtures.h"
#include "LoadSaveProbe.h"

#include <QDir>
#include <QObject>
#include <QString>
#include <QtTest>

namespace SaveTest {

// Three words: a two-part word, a one-part word and the empty word.
inline QVector<LangWord> threeWords()
{
    return {Fixtures::word({{0, "Go"}, {1, "\xA1\xB2"}}), Fixtures::textWord("Stop"),
            Fixtures::emptyWord()};
}

// A fresh directory per test, so that no file of an earlier test is seen.
inline QString freshDir()
{
    static int counter = 0;
    const QString path = Fixtures::tempPath(QStringLiteral("save%1").arg(++counter));
    QDir().mkpath(path);
    return path;
}

} // namespace SaveTest

// The base of the save tests' classes.
class SaveFixture : public QObject
{
    Q_OBJECT
protected slots:
    void init() { m_editor = new Fixtures::Editor; }
    void cleanup()
    {
        delete m_editor;
        m_editor = nullptr;
    }

protected:
    void loadThreeWords(const QString &name = QStringLiteral("eng.bin"))
    {
        Probe::openEdit(prompter(), Fixtures::writeTempFile(name, Fixtures::fileBytes(SaveTest::threeWords())));
        QVERIFY(Probe::messageBoxes(prompter()).isEmpty());
        prompter().shown.clear();
    }
    FakePrompter &prompter() { return m_editor->prompter; }

private:
    Fixtures::Editor *m_editor = nullptr;
};
