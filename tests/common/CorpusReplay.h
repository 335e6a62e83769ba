#pragma once

#include "LangFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest>

#include <cstddef>
#include <cstdint>
#include <optional>

// Replaying a fuzz target's seed corpus in the ordinary test run, without
// libFuzzer: every seed goes through the target's entry point, which names
// the fault it finds, or returns null when there is none.
namespace CorpusReplay {

using Entry = const char *(*)(const uint8_t *data, size_t size);

// fuzz/<name> in the source tree that LEXIGRID_SOURCE_DIR names.
inline QDir corpusDir(const QString &name)
{
    return QDir(qEnvironmentVariable("LEXIGRID_SOURCE_DIR") + QStringLiteral("/fuzz/") + name);
}

// For initTestCase(): the source tree is named and holds the corpus.
inline void checkCorpus(const QDir &corpus)
{
    QVERIFY2(qEnvironmentVariableIsSet("LEXIGRID_SOURCE_DIR"),
             "LEXIGRID_SOURCE_DIR must name the source tree (CTest sets it)");
    QVERIFY2(corpus.exists(), qPrintable(corpus.path()));
}

// For replay_data(): a "path" column and a row for each seed, in the order
// of their names. Returns the seeds.
inline QFileInfoList addSeedRows(const QDir &corpus)
{
    QTest::addColumn<QString>("path");
    const QFileInfoList seeds = corpus.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &seed : seeds)
        QTest::newRow(qPrintable(seed.fileName())) << seed.filePath();
    return seeds;
}

// A seed's bytes; nothing when it cannot be opened.
inline std::optional<QByteArray> readSeed(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// For replay(): the seed at 'path' goes through 'entry', which must find
// no fault in it.
inline void replaySeed(const QString &path, Entry entry)
{
    const std::optional<QByteArray> seed = readSeed(path);
    QVERIFY2(seed, qPrintable(path));
    const char *fault = entry(reinterpret_cast<const uint8_t *>(seed->constData()), size_t(seed->size()));
    QVERIFY2(fault == nullptr, fault);
}

// For a check that a seed still is the case it was made for: the seed
// 'name' of the corpus, which must be there, gives 'expected' through
// 'outcome'.
inline void checkSeedCase(const QDir &corpus, const QString &name,
                          QString (*outcome)(const QByteArray &), const QString &expected)
{
    const QString path = corpus.filePath(name);
    const std::optional<QByteArray> seed = readSeed(path);
    QVERIFY2(seed, qPrintable(path));
    QCOMPARE(outcome(*seed), expected);
}

// The outcome of a seed that made a language file: its word count, or that
// the loader does not read it.
inline QString wordCountOf(const QByteArray &file)
{
    const LangFileReader reader(file);
    if (reader.checkFile() != LangFileReader::Error::None)
        return QStringLiteral("unreadable file");
    return QStringLiteral("%1 words").arg(reader.wordCount());
}

// The replay as a test class. A fuzz target's replay test derives from it,
// naming the corpus and the entry point, and adds the checks of its own
// seeds; initTestCase() finds the corpus and replay() runs each seed, one
// data row a seed. A target whose corpus must not be empty says so with
// 'seeds'. The build has to list this header among the test's sources, for
// moc.
class Test : public QObject
{
    Q_OBJECT

public:
    enum class Seeds { MayBeNone, AtLeastOne };

    Test(const QString &corpus, Entry entry, Seeds seeds)
        : m_corpus(CorpusReplay::corpusDir(corpus)), m_entry(entry), m_seeds(seeds)
    {
    }

protected:
    QDir corpusDir() const { return m_corpus; }

private slots:
    void initTestCase() { checkCorpus(m_corpus); }

    void replay_data()
    {
        const QFileInfoList seeds = addSeedRows(m_corpus);
        if (m_seeds == Seeds::AtLeastOne)
            QVERIFY(!seeds.isEmpty());
    }

    void replay()
    {
        QFETCH(QString, path);
        replaySeed(path, m_entry);
    }

private:
    QDir m_corpus;
    Entry m_entry;
    Seeds m_seeds;
};

} // namespace CorpusReplay
