#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The Word Count dialog: cuts or grows the edit language to a number of words.
class TFormSetItems : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSetItems(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *MaskEditItems = nullptr;
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonCancel = nullptr;

    void FormShow(QObject *Sender);
    void ButtonOkClick(QObject *Sender);
    void ButtonCancelClick(QObject *Sender);

    // Cuts or grows the edit grid to 'count' words and sets Edited, as OK
    // does after reading the field.
    void ApplyCount(int count);

    // The field's text: what was typed, unfilled positions at its end dropped.
    QString fieldText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
};
