/*
 * Serves a four-column table of the edit language's words straight from a TranslationStatus,
 * reading each cell from its tables on every request and keeping only the row count, the serial of
 * the last comparison taken in and the word that carries the table's own problems. While
 * following, each status change is checked against that serial: the next comparison in line is
 * told as inserted or removed rows plus dataChanged ranges, anything else as a reset or a repaint
 * of every row. tellChanged clamps each range to the current rows, so callers may pass -1 or
 * ranges past the end.
 */
#include "WordsModel.h"

#include "TranslationStatus.h"
#include "TranslationTint.h"
#include "WordText.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace {

// Touched words further apart than this are told as one range: a view
// repaints what it shows either way.
constexpr size_t kWordsTold = 256;

} // namespace

// The two icons are taken from the application style once, here, and data() hands out the same
// QIcon for every row.
WordsModel::WordsModel(const TranslationStatus *status, QObject *parent)
    : QAbstractTableModel(parent), m_status(status),
      m_errorIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical)),
      m_warningIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
{
    // The signal is handled even while not following; statusChanged then returns at once.
    connect(status, &TranslationStatus::changed, this, &WordsModel::statusChanged);
}

void WordsModel::setFollowing(bool following)
{
    // An equal call returns early, so switching following on twice resets the views only once.
    if (following == m_following)
        return;
    m_following = following;
    // Switched off, m_rows keeps its old value; rows past the status's current count then read as
    // empty through holds() until following resumes and the reset here brings everything in line.
    if (following)
        takeAnew();
}

void WordsModel::takeAnew()
{
    // Count, serial and table word are read inside one reset, so a view asking after endResetModel
    // sees them agree, and the next comparison, serial plus one, counts as in line.
    beginResetModel();
    m_rows = m_status->wordCount();
    m_serial = m_status->lastCompared().serial;
    // -1 when the table has no problems of its own; tellChanged drops it as out of range.
    m_tableWord = m_status->tableProblems() ? m_status->tableProblemWord() : -1;
    endResetModel();
}

void WordsModel::statusChanged()
{
    if (!m_following)
        return;
    const TranslationStatus::Compared &compared = m_status->lastCompared();
    const int now = m_status->wordCount();
    const int old = m_rows;
    // A change told without a comparison, or comparisons missed: which
    // words it touched is not known.
    if (compared.serial != m_serial + 1) {
        // With m_serial 5, serial 6 is taken in step by step; 5 (no new comparison) or 8 (two
        // missed) lands here. A changed count cannot be placed, so the model resets; an equal
        // count can only mean changed contents, so every row repaints and the views keep their
        // rows.
        if (now != old) {
            takeAnew();
        } else {
            m_serial = compared.serial;
            m_tableWord = m_status->tableProblems() ? m_status->tableProblemWord() : -1;
            tellChanged(0, now - 1);
        }
        return;
    }
    m_serial = compared.serial;
    // Words that came or went lie where the numbering first changed.
    const int from = std::clamp(compared.from, 0, std::min(old, now));
    if (now > old) {
        beginInsertRows(QModelIndex(), from, from + now - old - 1);
        m_rows = now;
        endInsertRows();
    } else if (now < old) {
        beginRemoveRows(QModelIndex(), from, from + old - now - 1);
        m_rows = now;
        endRemoveRows();
    }
    // Told after the rows came or went, so the indices, in the new numbering, fall within m_rows.
    tellWords(compared.words);
    // The words after those take other numbers and reference words.
    tellChanged(from + std::max(0, now - old), now - 1);
    const int tableWord = m_status->tableProblems() ? m_status->tableProblemWord() : -1;
    // Both the old and the new word repaint, so the mark leaves one and appears on the other; a -1
    // on either side is dropped.
    if (tableWord != m_tableWord) {
        tellChanged(m_tableWord, m_tableWord);
        tellChanged(tableWord, tableWord);
        m_tableWord = tableWord;
    }
}

void WordsModel::tellChanged(int first, int last)
{
    // Clamped to the rows shown; an inverted or empty result, as for -1 or zero rows, tells
    // nothing.
    first = std::max(first, 0);
    last = std::min(last, m_rows - 1);
    if (first <= last)
        emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
}

void WordsModel::tellWords(const std::vector<int> &words)
{
    if (words.empty())
        return;
    // More than 256 words are told as one range from the lowest to the highest.
    if (words.size() > kWordsTold) {
        const auto [low, high] = std::minmax_element(words.begin(), words.end());
        tellChanged(*low, *high);
        return;
    }
    std::vector<int> sorted = words;
    std::sort(sorted.begin(), sorted.end());
    // A run of neighbours at once.
    size_t start = 0;
    // Letting i reach size() closes the last run: 3, 4, 5, 9 tells 3..5 and 9..9; duplicates stay
    // within their run.
    for (size_t i = 1; i <= sorted.size(); ++i) {
        if (i == sorted.size() || sorted[i] > sorted[i - 1] + 1) {
            tellChanged(sorted[start], sorted[i - 1]);
            start = i;
        }
    }
}

bool WordsModel::holds(int word) const
{
    // A view may ask while a change is being taken in.
    return word >= 0 && word < m_rows && word < m_status->wordCount()
            && word < m_status->edit().wordCount();
}

quint16 WordsModel::problemsOf(int word) const
{
    quint16 problems = m_status->problems(word);
    // The table's own problems are added only to the one word they belong to.
    if (m_status->tableProblems() && word == m_status->tableProblemWord())
        problems |= m_status->tableProblems();
    return problems;
}

int WordsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int WordsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WordsModel::data(const QModelIndex &index, int role) const
{
    const int word = index.row();
    if (!index.isValid() || !holds(word))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NumberColumn:
            return word + 1;
        case ReferenceColumn: {
            const WordFactsTable &reference = m_status->reference();
            // The reference may have no store or fewer words than the edit; such cells are empty.
            if (!reference.store() || word >= reference.wordCount())
                return QString();
            return WordText::of(*reference.store(), reference.headRow(word), reference.endRow(word));
        }
        case TranslationColumn: {
            const WordFactsTable &edit = m_status->edit();
            // The store is not checked here: holds() has already bounded word by the edit's word
            // count.
            return WordText::of(*edit.store(), edit.headRow(word), edit.endRow(word));
        }
        case StateColumn:
            return TranslationStatus::stateName(m_status->state(word));
        default:
            break;
        }
        break;
    case Qt::DecorationRole:
        // The mark in the number, as the grid has it.
        if (index.column() == NumberColumn) {
            const quint16 problems = problemsOf(word);
            // Errors outrank warnings: any ErrorKinds bit gives the error icon, any other bit the
            // warning icon.
            if (problems & Problems::ErrorKinds)
                return m_errorIcon;
            if (problems)
                return m_warningIcon;
        }
        break;
    case Qt::ToolTipRole:
        // The tooltip is given for every column, not only the number.
        return TranslationTint::toolTip(*m_status, word);
    case Qt::TextAlignmentRole:
        if (index.column() == NumberColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant WordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header and every other role get nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case NumberColumn:
        return QStringLiteral("Word");
    case ReferenceColumn:
        return QStringLiteral("Reference");
    case TranslationColumn:
        return QStringLiteral("Translation");
    case StateColumn:
        return QStringLiteral("State");
    default:
        return QVariant();
    }
}
