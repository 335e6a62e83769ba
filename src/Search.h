#pragma once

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
    // Lists every word holding the text in the Words panel.
    QPushButton *ButtonFindAll = nullptr;

    void FormShow(QObject *Sender);
    void ButtonFindClick(QObject *Sender);
    void ButtonCloseClick(QObject *Sender);
    void ButtonFindAllClick(QObject *Sender);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
