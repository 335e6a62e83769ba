// The words the Words panel lists: a word's letters on one line
// (WordText), and the filter by state, problems and text (WordFilter)
// over a reference and an edit language.
#include "CellText.h"
#include "CodePage.h"
#include "TableRows.h"
#include "ReviewMarks.h"
#include "TranslationStatus.h"
#include "WordFilter.h"
#include "WordText.h"

#include <QtTest>

#include <random>

namespace {

using Kind = WordFilter::Kind;

// The rows of words given as their parts' Word String texts, each part in
// font 0 unless written "font:text" (a hex font); an empty list is the
// empty word.
CellStore tableOfWords(const QList<QStringList> &words)
{
    // Row 0 holds the header, then each word takes a head row and one more row for each part after
    // its first, so a word's rows follow straight on from the previous word's.
    CellStore store;
    store.setRowCount(1);
    store.setRow(0, TableRows::header());
    // row always holds the last row written; head = ++row moves it to the new word's first row.
    int row = 0;
    for (int n = 1; n <= words.size(); ++n) {
        const QStringList &parts = words.at(n - 1);
        const int head = ++row;
        store.setRowCount(row + 1);
        // The head row's first three cells are the word's number from 1, its item form from 0, and
        // a Full of "0x00". Full is overwritten once the parts are summed, or kept for the empty
        // word.
        CellStore::Row texts{CellText::decimalForm(n), CellText::itemForm(n - 1), QStringLiteral("0x00")};
        int full = 0;
        for (int p = 0; p < parts.size(); ++p) {
            QString font = QStringLiteral("0x00");
            QString text = parts.at(p);
            // A text that starts with "0x" and holds a colon carries its font in front:
            // "0xzz:Valikko" gives font "0xzz" and text "Valikko". section(':', 1) keeps
            // everything after the first colon.
            if (text.startsWith(QStringLiteral("0x")) && text.contains(QLatin1Char(':'))) {
                font = text.section(QLatin1Char(':'), 0, 0);
                text = text.section(QLatin1Char(':'), 1);
            }
            // Each part's Word is its own length and full sums them. If partLength counts one per
            // letter, {"Sei", "s"} gets Words 0x03 and 0x01 and a Full of 0x04 on its head row.
            const int length = CellText::partLength(text);
            full += length;
            if (p > 0) {
                // Later parts start from an empty row, so their number, item and Full cells stay
                // blank, as in a continuation row.
                texts = CellStore::Row{};
                store.setRowCount(++row + 1);
            }
            texts[ColWord] = CellText::hexForm(quint32(length));
            texts[ColFont] = font;
            texts[ColString] = text;
            store.setRow(row, texts);
        }
        // Full goes on the head row only after every part has been added in, over the "0x00" that
        // the first part's row carried.
        store.setCell(ColFull, head, CellText::hexForm(quint32(full)));
        // With no parts the loop wrote no row, so the head row is written here with only its three
        // starting cells.
        if (parts.isEmpty())
            store.setRow(head, texts);
    }
    return store;
}

// A reference and an edit language, measured against each other.
struct Languages
{
    CellStore reference;
    CellStore edit;
    // status is given the addresses of reference and edit, so it reads the two stores this object
    // holds.
    TranslationStatus status;

    Languages(const QList<QStringList> &referenceWords, const QList<QStringList> &editWords,
              const CodePage &editPage = CodePage::latin1(),
              const CodePage &referencePage = CodePage::latin1())
        : reference(tableOfWords(referenceWords)), edit(tableOfWords(editWords))
    {
        status.setEditCodePage(editPage);
        status.setReferenceCodePage(referencePage);
        status.setReference(&reference, TranslationStatus::Reference::Own);
        status.setEdit(&edit);
    }
};

// Words 1 to 6: translated, untranslated, translated with a Font that is
// no number, untranslated, translated in two parts, empty.
const QList<QStringList> kReference{{"Pause"}, {"Video"}, {"Menu"}, {"Play"}, {"Stop"}, {"Record"}};
// Word 3's font "0xzz" is the one problem in these rows, and it is the single warning that kinds()
// checks. Word 6 has no parts at all.
const QList<QStringList> kTranslation{{"Tauko"}, {"Video"}, {"0xzz:Valikko"}, {"Play"}, {"Sei", "s"}, {}};

// The filter and the status count words from 0, while the expected lists are written from 1; this
// adds the 1.
QList<int> numbersOf(const std::vector<int> &words)
{
    QList<int> numbers;
    for (int word : words)
        numbers << word + 1;
    return numbers;
}

// Asks for the passing words over the whole range, from 0 up to wordCount, in the numbering of the
// expected lists.
QList<int> passing(const WordFilter &filter, const TranslationStatus &status)
{
    return numbersOf(filter.passing(0, status.wordCount()));
}

} // namespace

class TestWordFilter : public QObject
{
    Q_OBJECT
private slots:
    void wordTextJoinsTheParts_data();
    void wordTextJoinsTheParts();
    void separatorIsNoLetterOfAnyCodePage();
    void kinds_data();
    void kinds();
    void text_data();
    void text();
    void plainTextMatchesByEachLanguagesCodePage();
    void invalidExpressionFiltersNothing();
    void passingAgreesWithAccepts();
};

// Each row puts its word between two others. The expected text joins the parts with a space,
// U+2016 and a space.
void TestWordFilter::wordTextJoinsTheParts_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one part") << QStringList{"Play"} << QStringLiteral("Play");
    QTest::newRow("two parts") << QStringList{"Sei", "s"} << QStringLiteral("Sei \u2016 s");
    QTest::newRow("a symbol part between")
        << QStringList{"Rec", "0x01:\\x01\\x02", "ord"} << QStringLiteral("Rec \u2016 \\x01\\x02 \u2016 ord");
    // FF shows as "|" in every font: the separator stays apart from it.
    QTest::newRow("the letter FF") << QStringList{"a|", "|b"} << QStringLiteral("a| \u2016 |b");
    // The empty word gives a null QString.
    QTest::newRow("the empty word") << QStringList{} << QString();
    // A row without letters writes no part.
    QTest::newRow("a part without letters") << QStringList{"Pla", "", "y"} << QStringLiteral("Pla \u2016 y");
    // The empty parts before and after leave a single part with letters, so no separator is
    // written.
    QTest::newRow("one part with letters") << QStringList{"", "Play", ""} << QStringLiteral("Play");
}

// The word under test is index 1, between "Before" and "After", so its head and end rows are
// bounded by other words' rows on both sides.
void TestWordFilter::wordTextJoinsTheParts()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, expected);
    const CellStore table = tableOfWords({{"Before"}, parts, {"After"}});
    WordFactsTable words;
    // attach takes a non-const pointer to the store, so the const_cast is needed.
    words.attach(const_cast<CellStore *>(&table));
    QCOMPARE(words.wordCount(), 3);
    const int head = words.headRow(1);
    const int end = words.endRow(1);
    QCOMPARE(WordText::of(table, head, end), expected);
    // scratch starts with text that view must either leave alone or replace, so the test can tell
    // whether the parts were joined into it.
    QString scratch = QStringLiteral("left over");
    QCOMPARE(WordText::view(table, head, end, &scratch).toString(), expected);
    // A word of one part is read where it lies; only more are joined.
    if (parts.size() - parts.count(QString()) <= 1)
        QCOMPARE(scratch, QStringLiteral("left over"));
    else
        QCOMPARE(scratch, expected);
    words.attach(nullptr);
}

// The separator's character at index 1, between its two spaces, must have no byte in any offered
// code page (toByte below 0), so it can never be taken for a letter of a word.
void TestWordFilter::separatorIsNoLetterOfAnyCodePage()
{
    const QList<const CodePage *> pages = CodePage::offered();
    // The size check keeps the loop from passing over a short or empty list without checking much.
    // The page name labels a failure.
    QVERIFY(pages.size() > 10);
    for (const CodePage *page : pages)
        QVERIFY2(page->toByte(WordText::Separator.at(1).unicode()) < 0, qPrintable(page->name()));
}

// These are the expected word numbers for each kind, over kReference and kTranslation with the
// review marks that kinds() sets.
void TestWordFilter::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("all words") << int(Kind::All) << QList<int>{1, 2, 3, 4, 5, 6};
    // Untranslated passes words whose state is Untranslated or Empty. Word 2 keeps "Video" and
    // word 6 has no parts.
    QTest::newRow("untranslated and empty") << int(Kind::Untranslated) << QList<int>{2, 6};
    // Only word 3, whose font is no number, has a problem.
    QTest::newRow("with problems") << int(Kind::Problems) << QList<int>{3};
    // Word 1 marked for review (below), word 4 reviewed: neither untranslated.
    QTest::newRow("needs review") << int(Kind::NeedsReview) << QList<int>{1};
}

void TestWordFilter::kinds()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, expected);
    Languages languages(kReference, kTranslation);
    // The fixture must hold exactly one warning before the filter is checked.
    QCOMPARE(languages.status.counts().warnings, 1);
    ReviewMarks marks;
    // setMark takes word indices from 0: index 0 is word 1 and index 3 is word 4.
    marks.setMark(0, ReviewMarks::Mark::NeedsReview);
    marks.setMark(3, ReviewMarks::Mark::Reviewed);
    languages.status.setReviewMarks(&marks);
    WordFilter filter(&languages.status);
    filter.setKind(Kind(kind));
    QCOMPARE(passing(filter, languages.status), expected);
    // No text is set here, so passesAll holds only for Kind::All.
    QCOMPARE(filter.passesAll(), Kind(kind) == Kind::All);
    // accepts must agree with passing word by word, and needsReview holds only for index 0.
    for (int word = 0; word < languages.status.wordCount(); ++word) {
        QCOMPARE(filter.accepts(word), expected.contains(word + 1));
        QCOMPARE(filter.needsReview(word), word == 0);
    }
    // Indices outside 0 to wordCount-1 are never accepted.
    QVERIFY(!filter.accepts(-1));
    QVERIFY(!filter.accepts(languages.status.wordCount()));
}

// Each row gives the text, whether it is an expression, the kind, and the word numbers expected.
// Text matches either language's shown word, without regard to case unless the expression asks for
// it, and the kind still narrows the words.
void TestWordFilter::text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("regular");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("expected");
    const int all = int(Kind::All);
    QTest::newRow("in both languages, any case") << "VIDEO" << false << all << QList<int>{2};
    QTest::newRow("in the reference only") << "pause" << false << all << QList<int>{1};
    // "kko" is only in word 3's "Valikko".
    QTest::newRow("in the translation only") << "kko" << false << all << QList<int>{3};
    QTest::newRow("inside a part") << "ei" << false << all << QList<int>{5};
    QTest::newRow("across the parts, as shown") << "i \u2016 S" << false << all << QList<int>{5};
    QTest::newRow("parts are not run together") << "seis" << false << all << QList<int>{};
    // "o" is in Tauko, Video, Valikko, Stop and Record. Word 4 has "Play" on both sides.
    QTest::newRow("a letter in many") << "o" << false << all << QList<int>{1, 2, 3, 5, 6};
    QTest::newRow("with a state") << "o" << false << int(Kind::Untranslated) << QList<int>{2, 6};
    QTest::newRow("with problems") << "o" << false << int(Kind::Problems) << QList<int>{3};
    QTest::newRow("not there") << "xyz" << false << all << QList<int>{};
    // Anchors apply to each language's text on its own. "^v" finds "Video" and "Valikko", and "o$"
    // below finds "Tauko", "Video" and "Valikko".
    QTest::newRow("expression, anchored") << "^v" << true << all << QList<int>{2, 3};
    QTest::newRow("expression, at the end") << "o$" << true << all << QList<int>{1, 2, 3};
    QTest::newRow("expression, any case") << "^PLAY$" << true << all << QList<int>{4};
    // (?-i) turns case matching back on, so "play" no longer matches "Play".
    QTest::newRow("expression, case asked for") << "(?-i)^play$" << true << all << QList<int>{};
    // "^$" matches word 6, whose translation is the empty text; its reference "Record" alone would
    // not.
    QTest::newRow("expression, the empty translation") << "^$" << true << all << QList<int>{6};
    QTest::newRow("expression, across the parts") << "i \u2016 s$" << true << all << QList<int>{5};
    // When it is not treated as an expression, "^v" is looked for as those two characters and is
    // in no word.
    QTest::newRow("expression characters, plain") << "^v" << false << all << QList<int>{};
    // "e[oc]" matches "Video" and "Record", and Untranslated keeps both.
    QTest::newRow("expression with a state") << "e[oc]" << true << int(Kind::Untranslated)
                                            << QList<int>{2, 6};
}

void TestWordFilter::text()
{
    QFETCH(QString, text);
    QFETCH(bool, regular);
    QFETCH(int, kind);
    QFETCH(QList<int>, expected);
    Languages languages(kReference, kTranslation);
    WordFilter filter(&languages.status);
    filter.setKind(Kind(kind));
    filter.setText(text, regular);
    QVERIFY(filter.textValid());
    // Any valid text makes passesAll false, even with Kind::All.
    QVERIFY(!filter.passesAll());
    QCOMPARE(passing(filter, languages.status), expected);
    for (int word = 0; word < languages.status.wordCount(); ++word)
        QCOMPARE(filter.accepts(word), expected.contains(word + 1));
}

void TestWordFilter::plainTextMatchesByEachLanguagesCodePage()
{
    // Languages takes the edit page before the reference page, so below, cyrillic goes to the
    // translation and greek to the reference.
    const CodePage &cyrillic = *CodePage::byName(QStringLiteral("Windows-1251"));
    const CodePage &greek = *CodePage::byName(QStringLiteral("Windows-1253"));
    // The reference in Greek, the translation in Russian.
    Languages languages({{QStringLiteral("ΣΤΟΠ")}, {QStringLiteral("παύση")}},
                        {{QStringLiteral("стоп")}, {QStringLiteral("ПАУЗА")}}, cyrillic, greek);
    WordFilter filter(&languages.status);
    // found sets the text again on each call and returns word numbers from 1.
    const auto found = [&](const QString &text) {
        filter.setText(text, false);
        return passing(filter, languages.status);
    };
    // Each search with the case changed finds its word in its own script. Upper "СТОП" finds
    // "стоп", "пауза" finds "ПАУЗА", and the Greek searches work the same way, with "ΠΑΎΣΗ"
    // finding "παύση".
    QCOMPARE(found(QStringLiteral("СТОП")), QList<int>{1});
    QCOMPARE(found(QStringLiteral("пауза")), QList<int>{2});
    QCOMPARE(found(QStringLiteral("στοπ")), QList<int>{1});
    QCOMPARE(found(QStringLiteral("ΠΑΎΣΗ")), QList<int>{2});
    // A Latin letter is no Cyrillic one, whatever it looks like.
    QCOMPARE(found(QStringLiteral("CTOП")), QList<int>{});

    // Another code page for the translation is taken up at once.
    languages.status.setEditCodePage(CodePage::latin1());
    // Once the translation is read as Latin-1, its letters are no longer the Cyrillic ones, so
    // "СТОП" finds nothing; no new filter is needed.
    QCOMPARE(found(QStringLiteral("СТОП")), QList<int>{});
}

void TestWordFilter::invalidExpressionFiltersNothing()
{
    Languages languages(kReference, kTranslation);
    WordFilter filter(&languages.status);
    // The group is left open, so this is no valid expression.
    filter.setText(QStringLiteral("(vid"), true);
    QVERIFY(!filter.textValid());
    // The error text must name the place in the expression where it fails; the message itself is
    // shown if the check fails.
    QVERIFY2(filter.textError().contains(QStringLiteral("at character 5")), qPrintable(filter.textError()));
    // An invalid expression drops the text test, so the filter passes what it would pass with no
    // text.
    QVERIFY(filter.passesAll());
    QCOMPARE(passing(filter, languages.status), (QList<int>{1, 2, 3, 4, 5, 6}));
    filter.setKind(Kind::Untranslated);
    // The kind still applies. With no review marks here, word 4, kept as "Play", counts as
    // untranslated beside words 2 and 6.
    QCOMPARE(passing(filter, languages.status), (QList<int>{2, 4, 6}));
    // The same text is plain text when it is no expression.
    filter.setText(QStringLiteral("(vid"), false);
    QVERIFY(filter.textValid());
    QVERIFY(filter.textError().isEmpty());
    // As plain text, "(vid" is in neither language.
    QCOMPARE(passing(filter, languages.status), QList<int>{});
    filter.setText(QStringLiteral("(vid)"), true);
    QVERIFY(filter.textValid());
    // Once the group is closed, it matches "Video" in word 2 without regard to case.
    QCOMPARE(passing(filter, languages.status), QList<int>{2});
}

void TestWordFilter::passingAgreesWithAccepts()
{
    // Random words of one to three parts over a few letters, half of them
    // as their reference word.
    std::mt19937 random(7);
    // Each call gives 1 to 5 characters drawn from a, b, A, B and space, so texts often share
    // letters and may be only spaces.
    const auto letters = [&] {
        QString text;
        for (int i = int(random() % 4); i >= 0; --i)
            text += QChar(u"abAB "[random() % 5]);
        return text;
    };
    QList<QStringList> reference, translation;
    for (int n = 0; n < 300; ++n) {
        QStringList parts;
        // Each reference word gets 1 to 3 parts.
        for (int p = int(random() % 3); p >= 0; --p)
            parts << letters();
        reference << parts;
        // Half the translations copy their reference word and the rest are one fresh part, so the
        // words' states vary.
        translation << (random() % 2 ? parts : QStringList{letters()});
    }
    Languages languages(reference, translation);
    WordFilter filter(&languages.status);
    for (const Kind kind : {Kind::All, Kind::Untranslated, Kind::Problems}) {
        for (const QString &text : {QString(), QStringLiteral("ab"), QStringLiteral("b \u2016 a"), QStringLiteral(" ")}) {
            filter.setKind(kind);
            filter.setText(text, false);
            std::vector<int> expected;
            for (int word = 0; word < languages.status.wordCount(); ++word) {
                // In the model, a word passes when its state fits the kind and, if text is set,
                // either language's joined text contains that text without regard to case.
                const bool stateWanted = kind == Kind::All
                        || (kind == Kind::Untranslated
                            && (languages.status.state(word) == TranslationStatus::State::Untranslated
                                || languages.status.state(word) == TranslationStatus::State::Empty))
                        || (kind == Kind::Problems && languages.status.problems(word));
                const QString shown = WordText::of(languages.edit, languages.status.edit().headRow(word),
                                                   languages.status.edit().endRow(word));
                const QString theirs = WordText::of(languages.reference, languages.status.reference().headRow(word),
                                                    languages.status.reference().endRow(word));
                const bool textWanted = text.isEmpty() || shown.contains(text, Qt::CaseInsensitive)
                        || theirs.contains(text, Qt::CaseInsensitive);
                if (stateWanted && textWanted)
                    expected.push_back(word);
            }
            // passing returns indices from 0 in order, compared directly with the model's vector.
            QCOMPARE(filter.passing(0, languages.status.wordCount()), expected);
            // Any stretch gives its part of the same.
            std::vector<int> stretch;
            std::copy_if(expected.begin(), expected.end(), std::back_inserter(stretch),
                         [](int word) { return word >= 100 && word < 200; });
            // The range is half-open: 100 is included and 200 is not, and the result must be
            // exactly that slice of the model.
            QCOMPARE(filter.passing(100, 200), stretch);
        }
    }
}

QTEST_APPLESS_MAIN(TestWordFilter)
#include "test_wordfilter.moc"
