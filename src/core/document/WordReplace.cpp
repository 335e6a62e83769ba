#include "WordReplace.h"

#include "CellText.h"
#include "Figures.h"
#include "Progress.h"
#include "TypingRules.h"
#include "WordNavigation.h"

namespace WordReplace {

namespace {

// A part's new text and where it goes.
struct PartText
{
    int row;
    QString text;
};

// Typing's cut-back rule, for a replacement: a part may not end with more
// letters than a part may be typed to, unless it had more already and
// does not grow.
bool passesPartLimit(QStringView before, const QString &after)
{
    const int letters = CellText::partLength(after);
    return letters > TypingRules::MaxPartLetters && letters > CellText::partLength(before);
}

// The Word String and what typing it would write with it: its Word and
// its Font, both cleared with the letters.
void writePart(ChangeLog &log, const CellStore &store, const PartText &part)
{
    log.setCellOnce(ColString, part.row, part.text);
    if (part.text.isEmpty()) {
        log.setCellOnce(ColWord, part.row, QString());
        log.setCellOnce(ColFont, part.row, QString());
        return;
    }
    log.setCellOnce(ColWord, part.row, CellText::hexForm(quint32(CellText::partLength(part.text))));
    if (store.cellView(ColFont, part.row).isEmpty())
        log.setCellOnce(ColFont, part.row, CellText::byteForm(0));
}

void refreshFull(ChangeLog &log, const CellStore &store, int head)
{
    if (head > 0)
        log.setCellOnce(ColFull, head, CellText::hexForm(quint32(WordNavigation::getFullLength(store, head))));
}

// A typed text in a step's name or a message, cut where it runs long.
QString quoted(const QString &text)
{
    constexpr int Longest = 30;
    const QString shown = text.size() > Longest ? text.left(Longest - 1) + QChar(0x2026) : text;
    return QLatin1Char('\'') + shown + QLatin1Char('\'');
}

QString replaceWith(const TextReplace::Options &options)
{
    return quoted(options.find) + QStringLiteral(" with ") + quoted(options.replacement);
}

QString wordsText(int words)
{
    return groupedFigure(words) + (words == 1 ? QStringLiteral(" word") : QStringLiteral(" words"));
}

} // namespace

Outcome replaceAll(ChangeLog &log, const CellStore &store, const TextReplace &replace,
                   const ReplaceScope &scope, Progress *progress)
{
    Outcome outcome;
    if (!replace.isValid())
        return outcome;
    const std::vector<ReplaceScope::Word> words = scope.words(store);
    ProgressTicker ticker(progress, qint64(words.size()));
    const CellStore::ReadAhead ahead(store, {ColString, ColFont});
    const int rows = store.rowCount();
    // The new texts of every word first, then all the writes: the log then
    // makes its room once.
    std::vector<PartText> parts;
    std::vector<std::pair<int, size_t>> changed;  // head row, end of its parts
    for (size_t k = 0; k < words.size(); ++k) {
        ticker.tickOrThrow(qint64(k));
        const ReplaceScope::Word &word = words[k];
        const size_t first = parts.size();
        int replaced = 0;
        bool refused = false;
        for (int row = word.head; row < word.end; ++row) {
            ahead.at(row, rows);
            // The Font first: a symbol part's text is not read at all.
            if (!scope.takesFont(store, row))
                continue;
            const QStringView text = store.cellView(ColString, row);
            if (text.isEmpty())
                continue;
            QString after;
            int count = 0;
            if (!replace.replaceAll(text, &after, &count) || after == text)
                continue;
            if (passesPartLimit(text, after)) {
                refused = true;
                break;
            }
            parts.push_back({row, std::move(after)});
            replaced += count;
        }
        if (refused) {
            parts.resize(first);
            ++outcome.tooLong;
        } else if (parts.size() > first) {
            changed.emplace_back(word.head, parts.size());
            ++outcome.words;
            outcome.replaced += replaced;
        }
    }
    // A Word String, a Word and a Font a part, a Full a word at most.
    log.reserveCells(3 * parts.size() + changed.size());
    size_t next = 0;
    for (const auto &[head, end] : changed) {
        for (; next < end; ++next)
            writePart(log, store, parts[next]);
        refreshFull(log, store, head);
    }
    return outcome;
}

Result replaceOne(ChangeLog &log, const CellStore &store, const TextReplace &replace,
                  const ReplaceScope &scope, int row, const TextReplace::Match &match, qsizetype *end)
{
    if (row < 1 || row >= store.rowCount() || !match.isValid() || !scope.takesFont(store, row))
        return Result::NoMatch;
    const QStringView text = store.cellView(ColString, row);
    if (text.isEmpty() || !(replace.find(text, match.start) == match))
        return Result::NoMatch;
    QString changed = replace.replaceOne(text, match, end);
    if (passesPartLimit(text, changed))
        return Result::TooLong;
    writePart(log, store, {row, std::move(changed)});
    refreshFull(log, store, WordNavigation::getFullRow(store, row));
    return Result::Replaced;
}

QString stepText(const TextReplace::Options &options, int words)
{
    return QStringLiteral("Replace ") + replaceWith(options) + QStringLiteral(" in ") + wordsText(words);
}

QString oneStepText(const TextReplace::Options &options, int number)
{
    return QStringLiteral("Replace ") + replaceWith(options) + QStringLiteral(" in word ")
            + QString::number(number);
}

QString report(const TextReplace::Options &options, const Outcome &outcome)
{
    if (outcome.cancelled)
        return QStringLiteral("Replace All was cancelled; nothing was changed.");
    if (outcome.words == 0 && outcome.tooLong == 0)
        return QStringLiteral("String ") + quoted(options.find) + QStringLiteral(" not found.");
    QString text = QStringLiteral("Replaced ") + replaceWith(options) + QStringLiteral(" in ")
            + wordsText(outcome.words) + QLatin1Char('.');
    if (outcome.tooLong > 0) {
        text += QLatin1Char(' ') + wordsText(outcome.tooLong)
                + (outcome.tooLong == 1 ? QStringLiteral(" was left as it was") : QStringLiteral(" were left as they were"))
                + QStringLiteral(": a part would have more than %1 letters.").arg(TypingRules::MaxPartLetters);
    }
    return text;
}

} // namespace WordReplace
