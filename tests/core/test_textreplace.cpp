// Find and Replace within one Word String text: plain text and regular
// expressions, case by the code page's letters, whole words, and "\x"
// forms never split nor made out of the letters around a replacement.
#include "CellText.h"
#include "CellTextForms.h"
#include "CodePage.h"
#include "PatternCase.h"
#include "TextReplace.h"

#include <QtTest>

Q_DECLARE_METATYPE(TextReplace::Options)

namespace {

// Options from a short form: "r" regular expression, "c" match case, "w"
// whole words.
TextReplace::Options options(const QString &find, const QString &replacement, const QString &flags)
{
    // Each flag is a separate letter looked up anywhere in the short form, so order does not
    // matter: "rw" sets the regular expression and whole-word flags and leaves case unmatched, and
    // an empty form sets none.
    TextReplace::Options o;
    o.find = find;
    o.replacement = replacement;
    o.regularExpression = flags.contains(u'r');
    o.matchCase = flags.contains(u'c');
    o.wholeWords = flags.contains(u'w');
    return o;
}

// Looks a code page up by name; an unknown name ends the whole run through qFatal, so a misspelt
// page in a data row cannot pass as a row with no matches.
const CodePage &codePage(const QString &name)
{
    const CodePage *page = CodePage::byName(name);
    if (!page)
        qFatal("no code page %s", qPrintable(name));
    return *page;
}

} // namespace

class TestTextReplace : public QObject
{
    Q_OBJECT
private slots:
    void replaceAll_data();
    void replaceAll();
    void lettersOfEveryTextStay_data();
    void lettersOfEveryTextStay();
    void findSteps();
    void replaceOne();
    void invalidExpressions_data();
    void invalidExpressions();
    void letterBoundaries();
    void appendKeepingLetters_data();
    void appendKeepingLetters();
    void caseByTheCodePageInEveryPattern();
};

// Each row replaces every match of find in text under the given flags and code page; count is the
// number of replacements replaceAll reports.
void TestTextReplace::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("expected");  // null: no match
    QTest::addColumn<int>("count");

    const QString latin1 = QStringLiteral("Latin-1");
    const QString cyrillic = QStringLiteral("Windows-1251");

    // Plain text.
    QTest::newRow("plain") << "play all" << "all" << "every" << "" << latin1 << "play every" << 1;
    // Each of the three single letters is one match, so three replacements give six b's.
    QTest::newRow("every match") << "aaa" << "a" << "bb" << "" << latin1 << "bbbbbb" << 3;
    // The first "aa" takes letters 0 and 1, the search goes on at 2, and the "a" left there is too
    // short for another match.
    QTest::newRow("matches do not overlap") << "aaa" << "aa" << "b" << "" << latin1 << "ba" << 1;
    QTest::newRow("not there") << "play" << "stop" << "x" << "" << latin1 << QString() << 0;
    QTest::newRow("removed") << "a-b-c" << "-" << "" << "" << latin1 << "abc" << 2;
    // Without "r", find and replacement are plain text: the dot matches only a dot and "\1" is
    // written as it stands.
    QTest::newRow("plain text is no pattern") << "a.b" << "." << "\\1" << "" << latin1 << "a\\1b" << 1;

    // Case, by the code page's letters.
    QTest::newRow("any case") << "Play PLAY play" << "play" << "x" << "" << latin1 << "x x x" << 3;
    QTest::newRow("match case") << "Play PLAY play" << "play" << "x" << "c" << latin1 << "Play PLAY x" << 1;
    // É and é share the capital É in Latin-1, so both are found when case is ignored.
    QTest::newRow("Latin-1 letters") << QString::fromUtf8("CAFÉ café") << QString::fromUtf8("é") << "e" << ""
                                     << latin1 << "CAFe cafe" << 2;
    // Only letters match across case: × and ÷ are signs, so looking for one never finds the other.
    QTest::newRow("Latin-1 signs are no letters") << QString::fromUtf8("a÷b") << QString::fromUtf8("×") << "x"
                                                  << "" << latin1 << QString() << 0;
    QTest::newRow("Cyrillic letters") << QString::fromUtf8("Привет ПРИВЕТ") << QString::fromUtf8("привет")
                                      << QString::fromUtf8("Пока") << "" << cyrillic
                                      << QString::fromUtf8("Пока Пока") << 2;
    QTest::newRow("Cyrillic, match case") << QString::fromUtf8("привет Привет") << QString::fromUtf8("привет")
                                          << QString::fromUtf8("пока") << "c" << cyrillic
                                          << QString::fromUtf8("пока Привет") << 1;
    // Latin-1 has no Cyrillic letters, so none has a capital there.
    QTest::newRow("Cyrillic under Latin-1") << QString::fromUtf8("ПРИВЕТ") << QString::fromUtf8("привет") << "x"
                                            << "" << latin1 << QString() << 0;
    // Case is ignored while matching, but the capture keeps the letter as the text has it, so both
    // words become "елка".
    QTest::newRow("Cyrillic pattern") << QString::fromUtf8("Ёлка ёлка") << QString::fromUtf8("ё(л)")
                                      << QString::fromUtf8("е\\1") << "r" << cyrillic
                                      << QString::fromUtf8("елка елка") << 2;
    // Turkish: the dotless i's capital is I, so an i matches it by this
    // code page's letters, which PCRE's own caseless matching would not.
    QTest::newRow("Turkish dotless i") << QString::fromUtf8("ıI") << "i+" << "x" << "r"
                                       << QStringLiteral("Windows-1254") << "x" << 1;
    // ς, σ and Σ all have the capital Σ in this code page, so the small "σας" matches the capital
    // "ΣΑΣ".
    QTest::newRow("Greek final sigma") << QString::fromUtf8("ΣΑΣ σας") << QString::fromUtf8("σας") << "x" << ""
                                       << QStringLiteral("Windows-1253") << "x x" << 2;

    // Whole words.
    QTest::newRow("whole words") << "cat cats concat cat" << "cat" << "dog" << "w" << latin1
                                 << "dog cats concat dog" << 2;
    // "cat1", "cat_" and "_cat" each touch a digit or an underscore, so only the last "cat" stands
    // as a word.
    QTest::newRow("digits and _ are word letters") << "cat1 cat_ _cat cat" << "cat" << "dog" << "w" << latin1
                                                   << "cat1 cat_ _cat dog" << 1;
    // The form \x01 is one letter and no word letter, and neither is "|", so both cats are whole
    // words.
    QTest::newRow("a code and | are no word letters") << "\\x01cat|cat" << "cat" << "dog" << "w" << latin1
                                                      << "\\x01dog|dog" << 2;
    QTest::newRow("whole Cyrillic words") << QString::fromUtf8("кот котик кот") << QString::fromUtf8("кот")
                                          << QString::fromUtf8("пёс") << "w" << cyrillic
                                          << QString::fromUtf8("пёс котик пёс") << 2;
    // With "w", the pattern's match "cat" inside "cats" is refused because a word letter follows
    // it.
    QTest::newRow("whole words, pattern") << "cat cats" << "c.t" << "dog" << "rw" << latin1 << "dog cats" << 1;
    // The "aa" inside "aaa" is refused as no whole word, and only the separate "aa" is replaced.
    QTest::newRow("whole words among longer runs")
        << "aaa aa" << "aa" << "b" << "w" << latin1 << "aaa b" << 1;

    // "\x" forms are matched whole or not at all.
    QTest::newRow("a code whole") << "a\\x41b" << "\\x41" << "Z" << "" << latin1 << "aZb" << 1;
    // Ignoring case, the find text's \X41 matches the text's whole form \x41, and the whole form
    // is replaced.
    QTest::newRow("a code in any case") << "ab\\x41cd" << "\\X41" << "-" << "" << latin1 << "ab-cd" << 1;
    QTest::newRow("not the x of a code") << "a\\x41b" << "x4" << "Z" << "" << latin1 << QString() << 0;
    QTest::newRow("not the digits of a code") << "a\\x41b" << "41" << "Z" << "" << latin1 << QString() << 0;
    QTest::newRow("not the start of a code") << "a\\x41b" << "\\x4" << "Z" << "" << latin1 << QString() << 0;
    QTest::newRow("not a code's backslash") << "a\\x41b" << "a\\" << "Z" << "" << latin1 << QString() << 0;
    // A form takes at most two hex digits, so the "1" after \x41 is a letter of its own and can be
    // replaced alone.
    QTest::newRow("the letter after a code") << "\\x411" << "1" << "2" << "" << latin1 << "\\x412" << 1;
    // A match of "." that covers only part of the form \x41 is no whole letter and is not taken,
    // so only the b is replaced.
    QTest::newRow("any letter is no code") << "\\x41b" << "." << "-" << "r" << latin1 << "\\x41-" << 1;
    // The pattern spells out a backslash, an x and two letters, so it matches each four-character
    // form whole and leaves the "|".
    QTest::newRow("a pattern of codes") << "\\x41\\x42|" << "\\\\x.." << "#" << "r" << latin1 << "##|" << 2;
    QTest::newRow("symbol letters") << "\\x41\\x42" << "\\x42" << "\\x43" << "" << latin1 << "\\x41\\x43" << 1;

    // No letter is made of a replacement and the letters beside it.
    QTest::newRow("a \\ before an x stays a \\") << "\\y" << "y" << "x" << "" << latin1 << "\\x5Cx" << 1;
    QTest::newRow("removing brings \\ and x together") << "\\yx" << "y" << "" << "" << latin1 << "\\x5Cx" << 1;
    QTest::newRow("a replacement ending in \\") << "ax" << "a" << "\\" << "" << latin1 << "\\x5Cx" << 1;
    QTest::newRow("a \\ before another letter") << "ab" << "a" << "\\" << "" << latin1 << "\\b" << 1;
    // The replacement's one-digit form followed by the text's "1" would read as \x41, so it is
    // written with two digits as \x04.
    QTest::newRow("a code of one digit") << "a1" << "a" << "\\x4" << "" << latin1 << "\\x041" << 1;
    QTest::newRow("a bare \\x") << "a1" << "a" << "\\x" << "" << latin1 << "\\x5Cx1" << 1;
    // "$" matches at the end, and appending "1" would lengthen the text's own form, so that form
    // is padded to \x04.
    QTest::newRow("a code of one digit at the end") << "\\x4" << "$" << "1" << "r" << latin1 << "\\x041" << 1;
    QTest::newRow("a whole code stays") << "xa" << "a" << "\\x41" << "" << latin1 << "x\\x41" << 1;
    // "|" starts no form, so joining it to x needs nothing kept apart.
    QTest::newRow("| before an x") << "|yx" << "y" << "" << "" << latin1 << "|x" << 1;
    // The same backslash rule holds under Windows-1251.
    QTest::newRow("a \\ of the code page") << QString::fromUtf8("\\я") << QString::fromUtf8("я") << "x" << ""
                                           << cyrillic << "\\x5Cx" << 1;

    // Regular expressions.
    QTest::newRow("captures") << "John Smith" << "(\\w+) (\\w+)" << "\\2, \\1" << "r" << latin1 << "Smith, John" << 1;
    // \0 stands for the whole match, here "1" and then "22".
    QTest::newRow("the whole match") << "a1b22" << "\\d+" << "<\\0>" << "r" << latin1 << "a<1>b<22>" << 2;
    // The pattern has one capture only, so "\2" is written out as it stands.
    QTest::newRow("no such capture") << "ab" << "(a)" << "\\2" << "r" << latin1 << "\\2b" << 1;
    // "\\" in the replacement gives one backslash, so "\\1" writes a backslash and then a 1, not
    // capture 1.
    QTest::newRow("a \\ by \\\\") << "a.b" << "\\." << "\\\\1" << "r" << latin1 << "a\\1b" << 1;
    // The capture is written as the text has it ("LL"), even though the match ignored case.
    QTest::newRow("captures as written") << "HeLLo" << "(l+)" << "[\\1]" << "r" << latin1 << "He[LL]o" << 1;
    // x* matches nothing at each of the four places: before a, b and c and at the end.
    QTest::newRow("empty matches") << "abc" << "x*" << "-" << "r" << latin1 << "-a-b-c-" << 4;
    // a* takes "aa" first, then an empty match right after it at 2 is counted too, then one at the
    // end: three replacements.
    QTest::newRow("an empty match after a match") << "aab" << "a*" << "-" << "r" << latin1 << "--b-" << 3;
    QTest::newRow("at the start") << "ab" << "^" << ">" << "r" << latin1 << ">ab" << 1;
    QTest::newRow("letters beyond ASCII are word letters") << QString::fromUtf8("Привет мир") << "\\w+" << "x"
                                                           << "r" << cyrillic << "x x" << 2;
    // Ignoring case, the pattern's letters are raised to capitals as upperPattern does below; the
    // d of \d must stay small, since \D would mean no digit.
    QTest::newRow("\\d stays \\d in any case") << "a1" << "\\d" << "#" << "r" << latin1 << "a#" << 1;
    // \b must stay as written; raised to \B it would mean a place that is no word boundary.
    QTest::newRow("\\b in any case") << "Cat cats" << "\\bcat\\b" << "dog" << "r" << latin1 << "dog cats" << 1;
    // Both the group name and \k<w> stay as written, and the back reference matches "AB" after
    // "ab" because case is ignored.
    QTest::newRow("a back reference in any case") << "abAB" << "(?<w>ab)\\k<w>" << "x" << "r" << latin1 << "x" << 1;
    // The class name inside [[:alpha:]] stays small so that it still names a class.
    QTest::newRow("a POSIX class") << "ab1" << "[[:alpha:]]+" << "x" << "r" << latin1 << "x1" << 1;
    // Ignoring case, B counts as inside a-z and is left, so only the digit is outside the class.
    QTest::newRow("a negated class in any case") << "aB1" << "[^a-z]" << "#" << "r" << latin1 << "aB#" << 1;
    // All three characters, ÷ among them, fall in the range à-þ, so the whole text is one match.
    QTest::newRow("a range of Latin-1 letters") << QString::fromUtf8("ÀÉ÷") << QString::fromUtf8("[à-þ]+")
                                                << "x" << "r" << latin1 << "x" << 1;
    // × is not in à-þ, and ignoring case must not bring it in.
    QTest::newRow("a sign outside the range") << QString::fromUtf8("×") << QString::fromUtf8("[à-þ]") << "x"
                                              << "r" << latin1 << QString() << 0;
    QTest::newRow("a letter by its code") << "A" << "\\x{61}" << "x" << "r" << latin1 << "x" << 1;
    // \p{Ll} names small letters; ignoring case it takes B too, and with "c" (next row) only a.
    QTest::newRow("a property") << "aB" << "\\p{Ll}+" << "x" << "r" << latin1 << "x" << 1;
    QTest::newRow("a property, match case") << "aB" << "\\p{Ll}+" << "x" << "rc" << latin1 << "xB" << 1;
    // Between \Q and \E the dot is a plain dot, while the letters still match in any case.
    QTest::newRow("quoted letters") << "A.B" << "\\Qa.b\\E" << "x" << "r" << latin1 << "x" << 1;
    // An inline (?i) in the pattern stays in force even when the flags ask to match case.
    QTest::newRow("inline options stay") << "AB" << "(?i)ab" << "x" << "rc" << latin1 << "x" << 1;
    QTest::newRow("a group name stays") << "ab" << "(?<name>a)" << "[\\1]" << "r" << latin1 << "[a]b" << 1;
}

void TestTextReplace::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, flags);
    QFETCH(QString, page);
    QFETCH(QString, expected);
    QFETCH(int, count);

    // Every row must build a valid replace; errorText explains a failure.
    const TextReplace replace(options(find, replacement, flags), codePage(page));
    QVERIFY2(replace.isValid(), qPrintable(replace.errorText()));
    // out and replaced start at values replaceAll would not give, so a row with no match shows
    // that neither was written.
    QString out = QStringLiteral("untouched");
    int replaced = -1;
    const bool any = replace.replaceAll(text, &out, &replaced);
    QCOMPARE(any, !expected.isNull());
    if (!any) {
        QCOMPARE(out, QStringLiteral("untouched"));
        // find must agree with replaceAll that the text holds no match.
        QVERIFY(!replace.find(text).isValid());
        return;
    }
    QCOMPARE(out, expected);
    QCOMPARE(replaced, count);
}

// Replacements that could join with the letters beside them to make or break a code form.
void TestTextReplace::lettersOfEveryTextStay_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::newRow("nothing") << "";
    QTest::newRow("a letter") << "q";
    QTest::newRow("a \\") << "\\";
    QTest::newRow("an x") << "x";
    QTest::newRow("a digit") << "7";
    QTest::newRow("a code of one digit") << "\\x4";
    QTest::newRow("a whole code") << "\\x4A";
    QTest::newRow("a |") << "|";
}

// Every letter of a text not replaced comes out as the same letter:
// encoded, the text around each replacement keeps its bytes.
void TestTextReplace::lettersOfEveryTextStay()
{
    QFETCH(QString, replacement);
    // Texts of "\", "x", digits, "|", "a" and codes, in every order that
    // four of them make.
    const QStringList letters{"\\", "x", "4", "A", "|", "a", "\\x41"};
    // Starts from one empty text; each of the four rounds appends every piece to every text,
    // ending with 7^4 = 2401 texts of four pieces each.
    QStringList texts{QString()};
    for (int length = 0; length < 4; ++length) {
        QStringList longer;
        for (const QString &text : texts)
            for (const QString &letter : letters)
                longer << text + letter;
        texts = longer;
    }
    // Matching case keeps the expectation simple: only a plain small "a" is replaced, never "A" or
    // a code form.
    const TextReplace replace(options(QStringLiteral("a"), replacement, QStringLiteral("c")));
    QByteArray alone;
    QCOMPARE(CellText::textToLetters(replacement, &alone), CellText::EncodeError::None);
    int checked = 0;
    for (const QString &text : texts) {
        QByteArray before;
        // Texts that fail to encode are skipped, as are, below, texts with no "a" to replace.
        if (CellText::textToLetters(text, &before) != CellText::EncodeError::None)
            continue;
        QString out;
        if (!replace.replaceAll(text, &out))
            continue;
        // The bytes expected: each "a" the text reads as a letter becomes
        // the replacement's bytes, every other byte stays.
        QByteArray expected;
        // Walks the text letter by letter: a code form is its backslash and x plus up to two hex
        // digits, anything else one character.
        for (qsizetype i = 0; i < text.size();) {
            qsizetype next = i + 1;
            if (CellText::codeFormStartsAt(text, i)) {
                next = i + 2;
                // next < i + 4 stops the form after two hex digits, as in "\x411", whose "1" is a
                // letter of its own.
                while (next < text.size() && next < i + 4 && CellText::isHexDigit(text[next].unicode()))
                    ++next;
            }
            const QStringView letter = QStringView(text).mid(i, next - i);
            if (letter == u"a") {
                expected += alone;
            } else {
                QByteArray one;
                QCOMPARE(CellText::textToLetters(letter, &one), CellText::EncodeError::None);
                expected += one;
            }
            i = next;
        }
        QByteArray after;
        const CellText::EncodeError error = CellText::textToLetters(out, &after);
        QVERIFY2(error == CellText::EncodeError::None, qPrintable(text + QStringLiteral(" -> ") + out));
        QVERIFY2(after == expected, qPrintable(text + QStringLiteral(" -> ") + out + QStringLiteral(": ")
                                               + QString::fromLatin1(after.toHex()) + QStringLiteral(" != ")
                                               + QString::fromLatin1(expected.toHex())));
        ++checked;
    }
    // Makes sure the skips above did not leave too few texts for the check to mean anything.
    QVERIFY(checked > 100);
}

void TestTextReplace::findSteps()
{
    const TextReplace replace(options(QStringLiteral("ab"), QStringLiteral("x"), QString()));
    const QString text = QStringLiteral("ab \\xAB ab");
    // A match is its start and its length; "ab" at 0 is found again from 0.
    QCOMPARE(replace.find(text, 0), (TextReplace::Match{0, 2}));
    // The "AB" of the code is passed over.
    QCOMPARE(replace.find(text, 1), (TextReplace::Match{8, 2}));
    // The last "ab" starts at 8, so from 9 nothing is left; from 11, past the ten-letter text, and
    // from -1 there is no match either.
    QVERIFY(!replace.find(text, 9).isValid());
    QVERIFY(!replace.find(text, 11).isValid());
    QVERIFY(!replace.find(text, -1).isValid());
}

void TestTextReplace::replaceOne()
{
    const TextReplace replace(options(QStringLiteral("(b+)"), QStringLiteral("<\\1>"), QStringLiteral("r")));
    const QString text = QStringLiteral("abbcb");
    // Searching from 3 skips "bb" and finds the single b at 4.
    const TextReplace::Match second = replace.find(text, 3);
    QCOMPARE(second, (TextReplace::Match{4, 1}));
    qsizetype end = 0;
    // replaceOne gives the whole text with only that match replaced; end is the place in the
    // result just after the replacement: 4 + 3 = 7.
    QCOMPARE(replace.replaceOne(text, second, &end), QStringLiteral("abbc<b>"));
    QCOMPARE(end, 7);
    // find without a start searches from the beginning and finds "bb" at 1; "<bb>" is four
    // letters, so end is 1 + 4 = 5.
    QCOMPARE(replace.replaceOne(text, replace.find(text), &end), QStringLiteral("a<bb>cb"));
    QCOMPARE(end, 5);
    // The end follows a replacement whose last letter takes another form.
    const TextReplace digit(options(QStringLiteral("a"), QStringLiteral("\\x4"), QString()));
    // The replacement is padded to \x04 because the text's "1" follows it, so end counts four
    // letters, not three.
    QCOMPARE(digit.replaceOne(QStringLiteral("a1"), {0, 1}, &end), QStringLiteral("\\x041"));
    QCOMPARE(end, 4);
}

// The error text names the expression and gives the reason and its offset; an empty expression is
// invalid too, but with an empty error text.
void TestTextReplace::invalidExpressions_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("error");
    QTest::newRow("unclosed group") << "(ab" << "The regular expression '(ab' is not valid: missing closing parenthesis at offset 3.";
    QTest::newRow("nothing to repeat") << "*a" << "The regular expression '*a' is not valid: quantifier does not follow a repeatable item at offset 0.";
    QTest::newRow("empty") << "" << "";
}

void TestTextReplace::invalidExpressions()
{
    QFETCH(QString, find);
    QFETCH(QString, error);
    const TextReplace replace(options(find, QStringLiteral("x"), QStringLiteral("r")));
    QVERIFY(!replace.isValid());
    QCOMPARE(replace.errorText(), error);
    QString out = QStringLiteral("untouched");
    // An invalid replace writes nothing and finds nothing, even in a text that holds its pattern's
    // characters.
    QVERIFY(!replace.replaceAll(QStringLiteral("(ab *a"), &out));
    QCOMPARE(out, QStringLiteral("untouched"));
    QVERIFY(!replace.find(QStringLiteral("(ab")).isValid());
}

void TestTextReplace::letterBoundaries()
{
    const QString text = QStringLiteral("a\\x41\\x4|\\xZ\\");
    // a | \x41 | \x4 (its "|" is no digit) | | | \x | Z | \ |
    const QList<qsizetype> boundaries{0, 1, 5, 8, 9, 11, 12, 13};
    // Checks every place from 0 to the text's size inclusive: a boundary exactly where the list
    // says, inside no form.
    for (qsizetype at = 0; at <= text.size(); ++at)
        QVERIFY2(CellText::isLetterBoundary(text, at) == boundaries.contains(at), qPrintable(QString::number(at)));
    // A form ends at 5 after \x41, at 8 after \x4 and at 11 after the bare \x; a plain letter (1)
    // or "|" (9) ends none.
    QVERIFY(CellText::codeFormEndsAt(text, 5));
    QVERIFY(CellText::codeFormEndsAt(text, 8));
    QVERIFY(CellText::codeFormEndsAt(text, 11));
    QVERIFY(!CellText::codeFormEndsAt(text, 1));
    QVERIFY(!CellText::codeFormEndsAt(text, 9));
    QVERIFY(CellText::codeFormStartsAt(text, 1));
    // The last backslash at 12 has nothing after it, so it starts no form.
    QVERIFY(!CellText::codeFormStartsAt(text, 12));
}

void TestTextReplace::appendKeepingLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("joined");
    QTest::newRow("nothing to keep") << "ab" << "cd" << "abcd";
    // A backslash followed by x would start a form, so it is written as \x5C before the piece is
    // added.
    QTest::newRow("\\ before x") << "a\\" << "xy" << "a\\x5Cxy";
    QTest::newRow("\\ before another letter") << "a\\" << "y" << "a\\y";
    QTest::newRow("bare \\x before a digit") << "\\x" << "1" << "\\x5Cx1";
    QTest::newRow("bare \\x before a letter") << "\\x" << "z" << "\\xz";
    // A one-digit form is padded to two digits, before a hex digit, which it would otherwise take
    // in, and (next row) before any other letter too.
    QTest::newRow("one digit before a digit") << "\\xA" << "b" << "\\x0Ab";
    QTest::newRow("one digit before another letter") << "\\xA" << "z" << "\\x0Az";
    QTest::newRow("a whole code") << "\\xAB" << "C" << "\\xABC";
    // An empty piece adds nothing and leaves the trailing backslash as it is.
    QTest::newRow("an empty piece") << "a\\" << "" << "a\\";
    QTest::newRow("onto nothing") << "" << "x" << "x";
}

void TestTextReplace::appendKeepingLetters()
{
    QFETCH(QString, text);
    QFETCH(QString, piece);
    QFETCH(QString, joined);
    QString out = text;
    CellText::appendKeepingLetters(&out, piece);
    QCOMPARE(out, joined);
}

// A pattern matched without regard to case finds, in each code page
// offered, exactly the letters whose capital is the capital of the
// pattern's letter.
void TestTextReplace::caseByTheCodePageInEveryPattern()
{
    // Letters of each offered page are the bytes whose cell character is a letter; bytes giving 0
    // are left out.
    for (const CodePage *page : CodePage::offered()) {
        QString letters;
        for (int byte = 0; byte < 256; ++byte) {
            const char16_t c = page->cellCharacter(quint8(byte));
            if (c != 0 && QChar::isLetter(c))
                letters.append(QChar(c));
        }
        // The expected result replaces each letter whose capital, by this page, equals the capital
        // of the letter looked for, the letter itself among them.
        for (const QChar letter : letters) {
            const char16_t capital = page->upper(letter.unicode());
            QString expected;
            for (const QChar other : letters)
                expected.append(page->upper(other.unicode()) == capital ? QChar(u'#') : other);
            // The letter is looked for three ways: plain, as a one-letter class and as a code in
            // \x{...} written in hex.
            for (const QString &pattern : {QString(letter), QStringLiteral("[%1]").arg(letter),
                                           QStringLiteral("\\x{%1}").arg(letter.unicode(), 0, 16)}) {
                // Only the plain letter is one character long, so both longer forms are searched
                // as regular expressions.
                const bool regex = pattern.size() > 1;
                const TextReplace replace(options(pattern, QStringLiteral("#"), regex ? QStringLiteral("r") : QString()), *page);
                QString out;
                // The letter itself always matches, so out is always written.
                replace.replaceAll(letters, &out);
                QVERIFY2(out == expected, qPrintable(page->name() + QStringLiteral(": ") + pattern + QStringLiteral(" in ")
                                                     + letters + QStringLiteral(" gave ") + out));
            }
        }
    }
    // The rewritten pattern keeps what is no letter to match.
    QCOMPARE(PatternCase::upperPattern(QStringLiteral("(?i:\\d\\w)(?<ab>x)\\k<ab>(*UTF)"), CodePage::latin1()),
             QStringLiteral("(?i:\\d\\w)(?<ab>X)\\k<ab>(*UTF)"));
}

// Runs every test slot with no application object.
QTEST_APPLESS_MAIN(TestTextReplace)
#include "test_textreplace.moc"
