#pragma once

#include "ReviewMarks.h"

#include <QString>
#include <QStringList>
#include <QtTest>

// Review marks as a short text, for tests: "2R 5N 5=text" is a mark
// (R reviewed, N needs review) or a note for each word index, marks first.
namespace ReviewMarksText {

inline QString describe(const ReviewMarks &marks)
{
    QStringList parts;
    for (const ReviewMarks::Entry &entry : marks.entries())
        parts << QString::number(entry.word) + (entry.mark == ReviewMarks::Mark::Reviewed ? "R" : "N");
    for (const ReviewMarks::Note &note : marks.notes())
        parts << QString::number(note.word) + "=" + note.text;
    return parts.join(' ');
}

inline ReviewMarks marksOf(const QString &text)
{
    ReviewMarks marks;
    for (const QString &part : text.split(' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf('=');
        if (equals > 0) {
            [&] { QVERIFY(marks.appendNote(part.left(equals).toInt(), part.mid(equals + 1))); }();
            continue;
        }
        ReviewMarks::Entry entry;
        entry.word = part.chopped(1).toInt();
        entry.mark = part.endsWith('R') ? ReviewMarks::Mark::Reviewed : ReviewMarks::Mark::NeedsReview;
        [&] { QVERIFY(marks.append(entry)); }();
    }
    return marks;
}

} // namespace ReviewMarksText
