#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The Change Font dialog: replaces one font number by another in every row
// of the edit grid.
class TFormChange : public QDialog
{
    Q_OBJECT
public:
    explicit TFormChange(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *ComboBoxFrom = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *ComboBoxTo = nullptr;
    QPushButton *OK = nullptr;
    QPushButton *Cancel = nullptr;

    void OKClick(QObject *Sender);
    void CancelClick(QObject *Sender);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
