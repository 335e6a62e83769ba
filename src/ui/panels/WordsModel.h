#pragma once

#include <QAbstractTableModel>
#include <QIcon>

class TranslationStatus;

// Every word of the edit language, a row each: its number, its reference
// word's letters, its own letters and its state, with a mark for its
// problems. Nothing is copied: each cell is read from the tables when
// asked for.
//
// While it follows the status, each change tells the views of the rows it
// touched: the words compared again, rows inserted or removed where the
// count changed, the words after them as one range.
class WordsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NumberColumn, ReferenceColumn, TranslationColumn, StateColumn, ColumnCount };

    explicit WordsModel(const TranslationStatus *status, QObject *parent = nullptr);

    const TranslationStatus *status() const { return m_status; }
    // Not following, changes are left untold; following again takes
    // everything anew.
    void setFollowing(bool following);
    bool isFollowing() const { return m_following; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void statusChanged();
    void takeAnew();
    // The problems shown for a word, the table's own among them.
    quint16 problemsOf(int word) const;
    bool holds(int word) const;
    void tellChanged(int first, int last);
    void tellWords(const std::vector<int> &words);

    const TranslationStatus *m_status;
    bool m_following = false;
    int m_rows = 0;
    quint64 m_serial = 0;
    int m_tableWord = -1;
    QIcon m_errorIcon;
    QIcon m_warningIcon;
};
