/*
 * Tests that TranslationStatus gives each word of an edit table a state against the word of the
 * same number in a reference table, flags its problems with messages, counts and summarizes them,
 * and finds the next untranslated or faulty word. fill builds each table from bar-separated rows
 * under a fixed header. word() writes a word's head row and part() each further part. Every test
 * sets the edit table, then the reference with its kind, and reads the results back. The problem
 * cases also load the table into a LangDocument to check that encoding refuses exactly the errors,
 * with the same message.
 */
#include "CellText.h"
#include "LangDocument.h"
#include "TranslationStatus.h"
#include "WordRows.h"

#include <QtTest>

namespace {

using State = TranslationStatus::State;
using Reference = TranslationStatus::Reference;

// Row 0 of every table built here, so word rows start at row 1, and a word of several parts pushes
// the next word's head row further down.
const CellStore::Row kHeader{"Nro", "Item", "Full", "Word", "Font", "Word String"};

// A table from rows written "Nro|Item|Full|Word|Font|Word String".
void fill(CellStore &store, const QStringList &lines)
{
    store.setRowCount(int(lines.size()) + 1);
    store.setRow(0, kHeader);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).split(QLatin1Char('|'));
        CellStore::Row row;
        for (int c = 0; c < GridColumnCount; ++c)
            row[size_t(c)] = cells.value(c);
        store.setRow(i + 1, row);
    }
}

// Word 'number' of one font-0 part, as the loader writes it.
QString word(int number, const QString &letters, const QString &font = QStringLiteral("0x00"))
{
    // Nro takes the number and Item the number less one, and the one length goes into both Full
    // and Word, since a one-part word is as long as its part.
    const QString length = CellText::hexForm(quint32(CellText::partLength(letters)));
    return QStringLiteral("%1|%2|%3|%3|%4|%5")
            .arg(CellText::decimalForm(number), CellText::itemForm(number - 1), length, font, letters);
}

// A further part of the word above.
QString part(const QString &letters, const QString &font = QStringLiteral("0x00"))
{
    return QStringLiteral("|||%1|%2|%3")
            .arg(CellText::hexForm(quint32(CellText::partLength(letters))), font, letters);
}

// Turns the states into ints so the result compares directly with the QList<int> column the data
// rows fill.
QList<int> statesOf(const TranslationStatus &status)
{
    QList<int> states;
    for (int k = 0; k < status.wordCount(); ++k)
        states << int(status.state(k));
    return states;
}

} // namespace

class TestTranslationStatus : public QObject
{
    Q_OBJECT

private slots:
    void states_data();
    void states();
    void problems_data();
    void problems();
    void summary_data();
    void summary();
    void textSplitInOneFontIsNoFontWarning();
    void lettersAreMeasuredInEachTablesCodePage();
    void findGoesRound();
    void saverNamesTheCharacterAndItsRow();
};

void TestTranslationStatus::states_data()
{
    QTest::addColumn<QStringList>("edit");
    QTest::addColumn<QStringList>("reference");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("missing");

    const int own = int(Reference::Own);
    const int U = int(State::Untranslated), T = int(State::Translated), E = int(State::Empty),
              N = int(State::New);
    QTest::newRow("untranslated") << QStringList{word(1, "Pause")} << QStringList{word(1, "Pause")}
                                  << own << QList<int>{U} << 0;
    // The saved bytes are compared, not the texts.
    QTest::newRow("untranslated, other letter form")
        << QStringList{word(1, "\\x50ause")} << QStringList{word(1, "Pause")} << own << QList<int>{U} << 0;
    // Font "1" and "0x01" are two spellings of one font and the saved bytes match, so the word
    // stays untranslated.
    QTest::newRow("untranslated, other font form")
        << QStringList{word(1, "\\x41", "1")} << QStringList{word(1, "\\x41", "0x01")} << own
        << QList<int>{U} << 0;
    QTest::newRow("translated") << QStringList{word(1, "Tauko")} << QStringList{word(1, "Pause")}
                                << own << QList<int>{T} << 0;
    QTest::newRow("translated, same letters in another font")
        << QStringList{word(1, "\\x41", "0x02")} << QStringList{word(1, "\\x41", "0x01")} << own
        << QList<int>{T} << 0;
    QTest::newRow("translated, a part more")
        << QStringList{word(1, "Pause"), part("\\x01", "0x01")} << QStringList{word(1, "Pause")} << own
        << QList<int>{T} << 0;
    // Nro 1, Item 0000 and Full 0x00 with no Word, Font or text make a word of no parts, which is
    // empty against the non-empty Pause.
    QTest::newRow("empty") << QStringList{"1|0000|0x00|||"} << QStringList{word(1, "Pause")} << own
                           << QList<int>{E} << 0;
    QTest::newRow("both empty are the same")
        << QStringList{"1|0000|0x00|||"} << QStringList{"1|0000|0x00|||"} << own << QList<int>{U} << 0;
    // Word 2 has no reference word of its number, so it is new, while word 1 matches and stays
    // untranslated.
    QTest::newRow("new") << QStringList{word(1, "Pause"), word(2, "Video")}
                         << QStringList{word(1, "Pause")} << own << QList<int>{U, N} << 0;
    // The two reference words without an edit word count only in counts().missing and get no
    // state, which is why expected lists one state.
    QTest::newRow("missing") << QStringList{word(1, "Menu")}
                             << QStringList{word(1, "Menu"), word(2, "Video"), word(3, "Pause")} << own
                             << QList<int>{U} << 2;
    // With no reference, or with a copy of the edit table as one, every word is untranslated
    // whatever its letters, even the empty word 2.
    QTest::newRow("no reference: all untranslated")
        << QStringList{word(1, "Tauko"), "2|0001|0x00|||"} << QStringList{} << int(Reference::None)
        << QList<int>{U, U} << 0;
    QTest::newRow("a copy of itself: all untranslated")
        << QStringList{word(1, "Tauko"), word(2, "Video")} << QStringList{word(1, "Pause")}
        << int(Reference::Copy) << QList<int>{U, U} << 0;
}

void TestTranslationStatus::states()
{
    QFETCH(QStringList, edit);
    QFETCH(QStringList, reference);
    QFETCH(int, kind);
    QFETCH(QList<int>, expected);
    QFETCH(int, missing);

    CellStore editStore, referenceStore;
    fill(editStore, edit);
    fill(referenceStore, reference);
    TranslationStatus status;
    status.setEdit(&editStore);
    status.setReference(&referenceStore, Reference(kind));
    QCOMPARE(statesOf(status), expected);
    QCOMPARE(status.counts().missing, missing);
    int sum = 0;
    // Each state's count must equal how often it occurs in expected, and together the counts must
    // add up to counts().words, which leaves the missing words out.
    for (int state = 0; state < TranslationStatus::StateCount; ++state) {
        QCOMPARE(status.counts().of(State(state)), int(expected.count(state)));
        sum += status.counts().of(State(state));
    }
    QCOMPARE(sum, status.counts().words);
}

void TestTranslationStatus::problems_data()
{
    QTest::addColumn<QStringList>("edit");
    QTest::addColumn<QStringList>("reference");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");

    const QStringList pause{word(1, "Pause")};
    const QString a151(151, QLatin1Char('a'));
    QTest::newRow("too long") << QStringList{word(1, a151.left(100)), part(a151.mid(100))} << QStringList{}
                              << 1 << int(Problems::TooLong)
                              << "Error word nro 1 is too long.";
    // The message names the character, its code point and the one-based part it sits in; U+2026
    // has no byte in Latin-1.
    QTest::newRow("no single-byte code")
        << QStringList{word(1, "Pause"), part(QStringLiteral("Pa\u2026se"))} << pause << 1
        << int(Problems::NoSingleByte)
        << QStringLiteral("Error word nro 1 has a letter without a single-byte code. '\u2026' U+2026 in part 2.");
    QTest::newRow("character beyond the basic plane")
        << QStringList{word(1, QStringLiteral("a\U0001F600"))} << pause << 1 << int(Problems::NoSingleByte)
        << QStringLiteral("Error word nro 1 has a letter without a single-byte code. '\U0001F600' U+1F600 in part 1.");
    // The reference gets a second word too, so the word counts agree and BadHex is the only
    // problem.
    QTest::newRow("malformed \\x") << QStringList{word(1, "Pause"), word(2, "ab\\xG1")}
                                   << QStringList{word(1, "Pause"), word(2, "ab")} << 2 << int(Problems::BadHex)
                                   << "Error word nro 2 incorrect \\x hex value. '\\xG1' in part 1.";
    // The head row's Full reads 0x00 while a five-letter part follows, so the stored full length
    // disagrees with the parts.
    QTest::newRow("full reads 0") << QStringList{"1|0000|0x00|||", part("Pause")} << QStringList{} << 1
                                  << int(Problems::FullMismatch)
                                  << "Error word nro 1 full length mismatch to attribute.";
    QTest::newRow("font not a number") << QStringList{word(1, "Pause", "zz")} << pause << 1
                                       << int(Problems::FontNotNumber)
                                       << "Word nro 1: Font 'zz' of part 1 is not a number; it is saved as 0x00.";
    QTest::newRow("font not in the reference")
        << QStringList{word(1, "Tauko"), part("\\x05", "0x03")} << QStringList{word(1, "Pause"), part("\\x05", "0x01")}
        << 1 << int(Problems::FontNotInReference)
        << "Word nro 1: font 0x03 is not used by the reference word (fonts 0x00 0x01).";
    QTest::newRow("icon part lost") << QStringList{word(1, "Tauko")}
                                    << QStringList{word(1, "Pause"), part("\\x05", "0x01")} << 1
                                    << int(Problems::FontOrder)
                                    << "Word nro 1: the parts' fonts 0x00 differ from the reference word's 0x00 0x01.";
    QTest::newRow("fonts in another order")
        << QStringList{word(1, "\\x05", "0x01"), part("Tauko")} << QStringList{word(1, "Pause"), part("\\x05", "0x01")}
        << 1 << int(Problems::FontOrder)
        << "Word nro 1: the parts' fonts 0x01 0x00 differ from the reference word's 0x00 0x01.";
    QTest::newRow("blanks") << QStringList{word(1, " Tauko")} << pause << 1 << int(Problems::Blanks)
                            << "Word nro 1 has 1 leading and 0 trailing blanks, the reference word 0 and 0.";
    // "Keskeytetty hetkeksi" counts 20 letters, the space included, and 20 is more than twice the
    // 5 of Pause.
    QTest::newRow("much longer") << QStringList{word(1, "Keskeytetty hetkeksi")} << pause << 1
                                 << int(Problems::LongerThanReference)
                                 << "Word nro 1 has 20 letters, more than twice the reference word's 5.";
    QTest::newRow("word count") << QStringList{word(1, "Pause")} << QStringList{word(1, "Pause"), word(2, "Menu")}
                                << 1 << int(Problems::WordCount) << "The table has 1 word, the reference 2 words.";
}

void TestTranslationStatus::problems()
{
    QFETCH(QStringList, edit);
    QFETCH(QStringList, reference);
    QFETCH(int, word);
    QFETCH(int, kind);
    QFETCH(QString, message);

    CellStore editStore, referenceStore;
    fill(editStore, edit);
    fill(referenceStore, reference);
    TranslationStatus status;
    status.setEdit(&editStore);
    // An empty reference list stands for no reference at all, so reference-based checks do not
    // apply there.
    status.setReference(&referenceStore, reference.isEmpty() ? Reference::None : Reference::Own);
    const QList<Problem> list = status.problemList();
    // Each data row is built to raise exactly one problem, so its word, kind and message are those
    // of the first entry.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().word, word);
    QCOMPARE(int(list.first().kind), kind);
    QCOMPARE(status.message(list.first()), message);
    const bool error = Problems::isError(Problems::Kind(kind));
    QCOMPARE(status.counts().errors, error ? 1 : 0);
    QCOMPARE(status.counts().warnings, error ? 0 : 1);

    // An error is exactly what stops the save, with the same message.
    LangDocument document;
    CellStore copy;
    copy.assignFrom(editStore);
    document.load(copy, QString());
    QByteArray file;
    LangDocument::EncodeFailure failure;
    // encode returns false when it refuses, and it must refuse exactly when the problem is an
    // error, then report the same text the status shows.
    QCOMPARE(!document.encode(&file, &failure), error);
    if (error)
        QCOMPARE(failure.message, message);
}

void TestTranslationStatus::summary_data()
{
    QTest::addColumn<QStringList>("edit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");

    // A word the saver refuses differs from its reference word.
    QTest::newRow("two of four, an error, two warnings")
        << QStringList{word(1, "Tauko"), word(2, "Menu"), word(3, "ab\\xZZ"), word(4, "x", "zz")} << int(Reference::Own)
        << "Translated 2 of 4 (50%) - 1 error, 2 warnings";
    QTest::newRow("nothing wrong") << QStringList{word(1, "Pause"), word(2, "Menu"), word(3, "Video")}
                                   << int(Reference::Own) << "Translated 0 of 3 (0%) - 0 errors, 0 warnings";
    // Without a reference, or with a copy as one, nothing counts as translated and the summary
    // says there is no reference language.
    QTest::newRow("no reference") << QStringList{word(1, "Tauko"), word(2, "Valikko")} << int(Reference::None)
                                  << "Translated 0 of 2 (0%, no reference language) - 0 errors, 0 warnings";
    QTest::newRow("a copy") << QStringList{word(1, "Tauko"), word(2, "Valikko"), word(3, "Video")}
                            << int(Reference::Copy)
                            << "Translated 0 of 3 (0%, no reference language) - 0 errors, 0 warnings";
}

void TestTranslationStatus::summary()
{
    QFETCH(QStringList, edit);
    QFETCH(int, kind);
    QFETCH(QString, expected);

    CellStore editStore, referenceStore;
    fill(editStore, edit);
    // In the first case, word 1 and the faulty word 3 differ from Pause and Video, which gives 2
    // of 4. The bad \xZZ is the error, and font zz and the 4-to-3 word count are the two warnings.
    fill(referenceStore, {word(1, "Pause"), word(2, "Menu"), word(3, "Video")});
    TranslationStatus status;
    status.setEdit(&editStore);
    status.setReference(&referenceStore, Reference(kind));
    QCOMPARE(status.summary(), expected);
}

void TestTranslationStatus::textSplitInOneFontIsNoFontWarning()
{
    CellStore editStore, referenceStore;
    fill(editStore, {word(1, "Pau"), part("se"), part("\\x05", "0x01"), word(2, "Menu"), part("\\x05", "0x01"), part("x")});
    fill(referenceStore, {word(1, "Pause"), part("\\x05", "0x01"), word(2, "Menu"), part("\\x05", "0x01")});
    TranslationStatus status;
    status.setEdit(&editStore);
    status.setReference(&referenceStore, Reference::Own);
    // Word 1 only splits its text; word 2 gains a part after the icon.
    QCOMPARE(status.problems(0), quint16(0));
    // problems() takes a zero-based word index and returns the word's problem kinds as bit flags;
    // word 2 carries only FontOrder.
    QCOMPARE(status.problems(1), quint16(Problems::FontOrder));
    QCOMPARE(status.state(0), State::Translated);
}

void TestTranslationStatus::lettersAreMeasuredInEachTablesCodePage()
{
    // The same bytes, C8 E3: "Иг" in Windows-1251, "Èã" in Latin-1.
    const CodePage *cyrillic = CodePage::byName(u"Windows-1251");
    QVERIFY(cyrillic);
    CellStore editStore, referenceStore;
    fill(editStore, {word(1, QStringLiteral("\u0418\u0433")), word(2, QStringLiteral("\u00C8"))});
    fill(referenceStore, {word(1, QStringLiteral("\u00C8\u00E3")), word(2, "Ok")});
    TranslationStatus status;
    status.setEdit(&editStore);
    status.setReference(&referenceStore, Reference::Own);
    // In Latin-1 the edit language's Cyrillic letters have no byte.
    QCOMPARE(status.problems(0), quint16(Problems::NoSingleByte));
    status.setEditCodePage(*cyrillic);
    QCOMPARE(status.problems(0), quint16(0));
    // The edit bytes now equal those of the reference's Èã in Latin-1, so the word counts as
    // untranslated; the reference keeps its own code page.
    QCOMPARE(status.state(0), State::Untranslated);
    // ... and È is no letter of Windows-1251.
    QCOMPARE(status.problems(1), quint16(Problems::NoSingleByte));
    // A Problem names its word by the one-based number 2, while problems() and state() take the
    // zero-based index 1.
    QCOMPARE(status.message({2, Problems::NoSingleByte}),
             QStringLiteral("Error word nro 2 has a letter without a single-byte code. '\u00C8' U+00C8 in part 1."));
}

void TestTranslationStatus::findGoesRound()
{
    CellStore editStore, referenceStore;
    // Only words 1 and 3 (indices 0 and 2) match their reference words, and only word 4, with font
    // zz, has a problem.
    fill(editStore, {word(1, "Pause"), word(2, "Valikko"), word(3, "Video"), word(4, "Kieli", "zz"), word(5, "Ääni")});
    fill(referenceStore, {word(1, "Pause"), word(2, "Menu"), word(3, "Video"), word(4, "Language"), word(5, "Sound")});
    TranslationStatus status;
    status.setEdit(&editStore);
    status.setReference(&referenceStore, Reference::Own);

    bool wrapped = true;
    QCOMPARE(status.find(0, true, TranslationStatus::Find::Untranslated, &wrapped), 2);
    QVERIFY(!wrapped);
    // Forward from index 2, the last untranslated word, the search passes the end and comes back
    // to index 0, which sets wrapped.
    QCOMPARE(status.find(2, true, TranslationStatus::Find::Untranslated, &wrapped), 0);
    QVERIFY(wrapped);
    QCOMPARE(status.find(0, false, TranslationStatus::Find::Untranslated, &wrapped), 2);
    QVERIFY(wrapped);
    // A current index of -1 starts forward at the top and backward at the bottom, without counting
    // as a wrap.
    QCOMPARE(status.find(-1, true, TranslationStatus::Find::Untranslated, &wrapped), 0);
    QVERIFY(!wrapped);
    QCOMPARE(status.find(-1, false, TranslationStatus::Find::Untranslated, &wrapped), 2);
    QVERIFY(!wrapped);
    // The only problem: from itself round to itself.
    QCOMPARE(status.find(3, true, TranslationStatus::Find::Problem, &wrapped), 3);
    QVERIFY(wrapped);
    QCOMPARE(status.find(4, false, TranslationStatus::Find::Problem, &wrapped), 3);
    QVERIFY(!wrapped);

    // Row 4 is word 4's head row, since every word here has one row. Fixing its font in the store
    // clears the last problem, so find returns -1 without a wrap.
    editStore.setCell(ColFont, 4, QStringLiteral("0x00"));
    QCOMPARE(status.find(3, true, TranslationStatus::Find::Problem, &wrapped), -1);
    QVERIFY(!wrapped);
}

void TestTranslationStatus::saverNamesTheCharacterAndItsRow()
{
    LangDocument document;
    CellStore table;
    fill(table, {word(1, "Pause"), word(2, "Ok"), part("a\u2026b"), word(3, "Menu")});
    document.load(table, QString());
    QByteArray file;
    LangDocument::EncodeFailure failure;
    QVERIFY(!document.encode(&file, &failure));
    // Word 2, "Ok", heads row 2, and the part holding U+2026 is the next row, 3; the failure names
    // both rows.
    QCOMPARE(failure.headRow, 2);
    QCOMPARE(failure.faultRow, 3);
    QVERIFY(failure.message.startsWith(WordRows::message(WordRows::EncodeError::NoSingleByte, 2)));
    QVERIFY(failure.message.contains(QStringLiteral("'\u2026' U+2026 in part 2")));
}

QTEST_GUILESS_MAIN(TestTranslationStatus)
#include "test_translationstatus.moc"
