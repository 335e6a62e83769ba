/*
 * Builds language words and files for the editor's tests, fills a grid with them and makes
 * temporary files. Words are made by hand with word or textWord, or at random with generatedWords.
 * They become file bytes through LangFileWriter and encodeRecord, and are written into one
 * temporary directory shared by the whole process. Editor clears the stored settings and calls
 * createForms when constructed, and calls destroyForms when destroyed.
 */
#include "Fixtures.h"

#include "Forms.h"
#include "MainForm.h"
#include "StringGrid.h"
#include "WordRows.h"
#include "WriteLanguage.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace Fixtures {

LangWord word(std::initializer_list<std::pair<int, QByteArray>> parts)
{
    LangWord w;
    // F is the sum of the part lengths, cut to one byte by the quint8 cast. For example, parts of
    // 2 and 3 letters give F = 5.
    int full = 0;
    for (const auto &[font, letters] : parts) {
        LangPart part;
        part.font = quint8(font);
        part.length = quint8(letters.size());
        part.letters = letters;
        full += int(letters.size());
        w.parts.append(part);
    }
    w.full = quint8(full);
    return w;
}

LangWord emptyWord()
{
    return LangWord{};
}

LangWord textWord(const QString &text, int font)
{
    // toLatin1 turns characters outside Latin-1 into '?'.
    return word({{font, text.toLatin1()}});
}

QByteArray fileBytes(const QVector<LangWord> &words)
{
    LangFileWriter writer(quint32(words.size()));
    for (const LangWord &w : words)
        writer.appendRecord(encodeRecord(w.parts));
    return writer.data();
}

QVector<LangWord> generatedWords(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    // Font 0 fills three of the ten entries, so most parts use it; the list also holds the high
    // values 0x80 and 0xFF.
    static const int fonts[] = {0, 0, 0, 1, 2, 3, 7, 10, 0x80, 0xFF};
    QVector<LangWord> words;
    words.reserve(count);
    for (int i = 0; i < count; ++i) {
        LangWord w;
        const int partCount = 1 + int(random.bounded(3));
        int full = 0;
        for (int p = 0; p < partCount; ++p) {
            LangPart part;
            part.font = quint8(fonts[random.bounded(int(std::size(fonts)))]);
            // Each part gets 1 to 40/partCount letters: up to 40 for one part, 20 each for two, 13
            // each for three. So no word exceeds 40 letters and F fits in a byte.
            const int length = 1 + int(random.bounded(40 / partCount));
            for (int l = 0; l < length; ++l)
                part.letters.append(char(random.bounded(256)));
            part.length = quint8(length);
            full += length;
            w.parts.append(part);
        }
        w.full = quint8(full);
        words.append(w);
    }
    return words;
}

void fillGrid(StringGrid *grid, const QVector<LangWord> &words)
{
    CellStore &store = grid->store();
    store.beginUpdate();
    store.clearBelowHeader();
    int row = 0;
    for (int i = 0; i < words.size(); ++i) {
        // A word can take several rows. 'row' runs on across words, so each word's rows follow the
        // previous word's, and the words are numbered from 1.
        for (const CellStore::Row &texts : WordRows::toRows(i + 1, words.at(i))) {
            ++row;
            // Grows the store one row at a time as rows are needed; row 0 stays the header.
            if (row >= store.rowCount())
                store.setRowCount(row + 1);
            store.setRow(row, texts);
        }
    }
    // At least 11 rows stay, even with no words. No rows used gives 11; 20 rows used gives 21.
    store.setRowCount(qMax(11, row + 1));
    store.endUpdate();
}

static QTemporaryDir &tempDir()
{
    // Created on first use and removed at process exit, so every temporary file of the run shares
    // this one directory.
    static QTemporaryDir dir;
    return dir;
}

QString tempPath(const QString &name)
{
    return QDir(tempDir().path()).filePath(name);
}

QString writeTempFile(const QString &name, const QByteArray &bytes)
{
    const QString path = tempPath(name);
    if (!writeLanguage(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString makeFifo(const QString &name)
{
    const QString path = tempPath(name);
    // mkfifo fails on an existing path, so a FIFO left from an earlier call with the same name is
    // removed first.
    QFile::remove(path);
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("cannot make the FIFO %s", qPrintable(path));
    return path;
}

Editor::Editor()
{
    // Each test starts as a first run: nothing remembered from another.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lexigrid"),
              QStringLiteral("Lexigrid"))
        .clear();
    createForms();
}

Editor::~Editor()
{
    destroyForms();
}

} // namespace Fixtures
