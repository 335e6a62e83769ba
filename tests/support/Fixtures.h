#pragma once

#include "FakePrompter.h"
#include "LangFile.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <utility>

class StringGrid;

namespace Fixtures {

// A word of the given parts (font, letter bytes); F is the sum of lengths.
LangWord word(std::initializer_list<std::pair<int, QByteArray>> parts);
// The empty word (F = 0).
LangWord emptyWord();
// A word of one font-0 part holding 'text' (Latin-1).
LangWord textWord(const QString &text, int font = 0);

// The language file the saver writes for these words.
QByteArray fileBytes(const QVector<LangWord> &words);

// 'count' words of one to three parts over several fonts, letters from all
// byte values, about 20 letters a word; the same seed gives the same words.
QVector<LangWord> generatedWords(int count, quint32 seed = 1);

// Fills 'grid' as a load of these words would: rows from row 1, at least
// 11 rows in all. Does not touch the main window's state.
void fillGrid(StringGrid *grid, const QVector<LangWord> &words);

// Writes 'bytes' to a new file in a temporary directory that lives as long
// as the process; returns its path.
QString writeTempFile(const QString &name, const QByteArray &bytes);
// A path in that directory, not created.
QString tempPath(const QString &name);
// A FIFO in that directory, with no writer; returns its path.
QString makeFifo(const QString &name);

// The five windows of the editor with a FakePrompter installed, created
// for one test and destroyed after it.
class Editor
{
public:
    Editor();
    ~Editor();
    Editor(const Editor &) = delete;
    Editor &operator=(const Editor &) = delete;

    FakePrompter prompter;
};

} // namespace Fixtures
