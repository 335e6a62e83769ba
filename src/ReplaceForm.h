#pragma once

#include "ReplaceScope.h"
#include "TextReplace.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The Replace dialog: finds text in the Word Strings of the edit language
// and replaces it, one match at a time or all at once. Modeless and on top.
// The words it looks at are all of them, or those the Words panel shows
// when the main window's shownWords is set.
class TFormReplace : public QDialog
{
    Q_OBJECT
public:
    explicit TFormReplace(QWidget *parent = nullptr);

    QLabel *LabelFind = nullptr;
    QLineEdit *EditFind = nullptr;
    QLabel *LabelReplace = nullptr;
    QLineEdit *EditReplace = nullptr;
    QCheckBox *CheckBoxRegExp = nullptr;
    QCheckBox *CheckBoxMatchCase = nullptr;
    QCheckBox *CheckBoxWholeWords = nullptr;
    QCheckBox *CheckBoxSymbolFonts = nullptr;
    QRadioButton *RadioButtonAllWords = nullptr;
    QRadioButton *RadioButtonShownWords = nullptr;
    QPushButton *ButtonFindNext = nullptr;
    QPushButton *ButtonReplace = nullptr;
    QPushButton *ButtonReplaceAll = nullptr;
    QPushButton *ButtonClose = nullptr;

    void ButtonFindNextClick(QObject *Sender);
    void ButtonReplaceClick(QObject *Sender);
    void ButtonReplaceAllClick(QObject *Sender);
    void ButtonCloseClick(QObject *Sender);

    // The scope's second choice follows whether the main window has a
    // Words panel to ask.
    void updateScope();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The options as the controls set them, or nothing after telling the
    // user why they cannot be used; nothing for an empty find text too.
    std::optional<TextReplace> replacement();
    ReplaceScope scope() const;
    // Finds the next match from 'from' in 'row' on and moves the edit grid
    // there.
    void findFrom(const TextReplace &replace, int row, qsizetype from);
    void showMessage(const QString &text);

    // The match Find Next moved to last.
    ReplaceScope::Found m_found;
};
