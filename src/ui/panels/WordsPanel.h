#pragma once

#include "WordFilter.h"

#include <QDockWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;
class TranslationStatus;
class WordsFilterModel;
class WordsModel;

// A dock listing the words of the edit language, a line each (number,
// reference text, translation, state, a mark for problems), narrowed by
// the filters above it: the words' states and a text. Activating a line
// (double click, Enter) asks to go to its word. While it is shown the
// list follows every change; hidden, it is taken anew when shown again.
class WordsPanel : public QDockWidget
{
    Q_OBJECT
public:
    explicit WordsPanel(const TranslationStatus *status, QWidget *parent = nullptr);
    ~WordsPanel() override;

    QTableView *view() const { return m_view; }
    QComboBox *kindBox() const { return m_kind; }
    QLineEdit *textBox() const { return m_text; }
    QCheckBox *regularExpressionBox() const { return m_regular; }
    WordsFilterModel *filterModel() const { return m_proxy; }
    const WordFilter &filter() const { return m_filter; }

    // The word indices (number - 1) the list shows, ascending; while the
    // panel is hidden, those it would show.
    std::vector<int> shownWords() const;

    // Every word whose reference text or translation contains 'text'.
    void findAll(const QString &text);

    void setVisible(bool visible) override;

signals:
    void wordActivated(int number);

protected:
    void changeEvent(QEvent *event) override;

private:
    void kindChosen();
    void textEdited();
    void fitRows();
    void updateTitle();

    const TranslationStatus *m_status;
    WordFilter m_filter;
    WordsModel *m_model;
    WordsFilterModel *m_proxy;
    QComboBox *m_kind;
    QLineEdit *m_text;
    QCheckBox *m_regular;
    QTableView *m_view;
};
