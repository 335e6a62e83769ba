#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The Mini Help window: a fixed, read-only help text.
class TFormHelp : public QDialog
{
    Q_OBJECT
public:
    explicit TFormHelp(QWidget *parent = nullptr);

    QPlainTextEdit *Memo = nullptr;
    QPushButton *ButtonClose = nullptr;

    void ButtonCloseClick(QObject *Sender);

    // The help text shipped in the resources, one entry per line.
    static QStringList helpLines();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
