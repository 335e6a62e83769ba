#pragma once

#include "CodePage.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class StringGrid;

// The Search dialog: finds the next row of a word grid whose Word String
// contains a text, without regard to case. Modeless and on top.
class TFormSearch : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSearch(QWidget *parent = nullptr);

    QLineEdit *EditFind = nullptr;
    QPushButton *ButtonFind = nullptr;
    QRadioButton *RadioButtonEdit = nullptr;
    QRadioButton *RadioButtonDef = nullptr;
    QPushButton *ButtonClose = nullptr;

    void FormShow(QObject *Sender);
    void ButtonFindClick(QObject *Sender);
    void ButtonCloseClick(QObject *Sender);

    // The first row after 'current', wrapping round, whose Word String
    // contains 'upperText' (already upper-cased); -1 when there is none.
    // The current row and the header row are never examined.
    static int findRow(const StringGrid *grid, int current, const QString &upperText,
                       const CodePage &codePage = CodePage::latin1());

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
