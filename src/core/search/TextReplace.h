#pragma once

#include "CodePage.h"

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <vector>

// Find and Replace within one Word String text, matched on the text as the
// grid shows it: plain text or a regular expression, in any case of the
// code page's letters or in this case alone, anywhere or as whole words.
//
// A match always starts and ends between letters: a "\x" form is matched
// whole or not at all. A replacement keeps every letter it does not
// replace: where it would join the text around it into another letter (a
// "\" before an "x", "\x4" before a digit) that text takes a form that
// keeps it (CellText::appendKeepingLetters).
class TextReplace
{
public:
    struct Options
    {
        QString find;
        QString replacement;
        // 'find' is a regular expression (PCRE, Unicode properties on);
        // "\1" to "\99" in 'replacement' stand for its captures, "\0" for
        // the whole match and "\\" for a "\".
        bool regularExpression = false;
        bool matchCase = false;
        // Neither the letter before a match nor the one after it is a
        // letter, a digit or "_" (a "\x" form and "|" are none).
        bool wholeWords = false;
    };

    struct Match
    {
        qsizetype start = -1;
        qsizetype length = 0;
        bool isValid() const { return start >= 0; }
        qsizetype end() const { return start + length; }
        bool operator==(const Match &o) const { return start == o.start && length == o.length; }
    };

    // Letters are told apart from their capitals by 'codePage'.
    explicit TextReplace(const Options &options, const CodePage &codePage = CodePage::latin1());

    const Options &options() const { return m_options; }
    const CodePage &codePage() const { return *m_codePage; }
    // False for an empty find text and for a regular expression that does
    // not compile; errorText() then says why.
    bool isValid() const { return m_valid; }
    QString errorText() const { return m_error; }

    // The first match at or after 'from', or an invalid match.
    Match find(QStringView text, qsizetype from = 0) const;
    // The text that replaces 'match' of 'text', its captures filled in.
    QString replacementFor(QStringView text, const Match &match) const;
    // 'text' with 'match' replaced; *end, when given, is where the
    // replacement ends in the new text.
    QString replaceOne(QStringView text, const Match &match, qsizetype *end = nullptr) const;
    // 'text' with every match replaced into *out; false, *out untouched,
    // when there is none. *count, when given, is the number replaced.
    bool replaceAll(QStringView text, QString *out, int *count = nullptr) const;

private:
    // What a match is looked for in: the text, or a copy upper-cased by the
    // code page for a regular expression that ignores case.
    struct Subject;
    Subject subjectOf(QStringView text) const;
    Match findIn(const Subject &subject, qsizetype from) const;
    Match candidate(const Subject &subject, qsizetype from) const;
    bool accepted(QStringView text, const Match &match) const;
    // The replacement of the match 'subject' found last.
    QString replacementFor(const Subject &subject) const;
    void compileRegularExpression();
    void parseReplacement();

    // The replacement of a regular expression: texts and captures in turn.
    struct Piece
    {
        QString text;
        int capture = -1;  // a capture's number, or -1 for 'text'
    };

    Options m_options;
    const CodePage *m_codePage;
    bool m_valid = false;
    QString m_error;
    // Plain text: the text looked for, upper-cased when case is ignored.
    QString m_needle;
    QRegularExpression m_regex;
    // The pattern is matched against the upper-cased text.
    bool m_searchesUpper = false;
    std::vector<Piece> m_pieces;
};
