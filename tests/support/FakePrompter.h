#pragma once

#include "Prompter.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <optional>

// Answers message boxes and file dialogs from queues and records what was
// shown. An unexpected message is answered with its first button; an
// unexpected file dialog is cancelled. Installs itself for its lifetime.
class FakePrompter : public Prompter
{
public:
    struct Shown
    {
        enum Kind { Message, ErrorBox, OpenDialog, SaveDialog, About, AboutQt, NumberDialog, TextDialog } kind;
        QString text;      // message text, or the proposed file name
        QString caption;   // caption, or the dialog title
        Buttons buttons;
        Icon icon = Icon::None;
        FileRequest request;
        TextRequest textRequest;  // of a text input
    };

    FakePrompter();
    ~FakePrompter() override;

    // Queue answers, consumed in order.
    void answerMessage(Button button) { m_messageAnswers.enqueue(button); }
    void answerFile(const QString &fileName) { m_fileAnswers.enqueue(fileName); }
    void cancelFile() { m_fileAnswers.enqueue(QString()); }
    // The next long work is cancelled at its 'reports'-th report (1 is the
    // first); -1 lets every one go on.
    void cancelProgressAt(int reports) { m_cancelAt = reports; }
    // The labels of the long work asked for so far (not in 'shown', which
    // holds what a user has to answer), and the reports of the last one.
    QStringList progressLabels;
    int progressReports = 0;
    qint64 progressDone = -1;
    qint64 progressTotal = -1;
    // Number inputs: the value typed, or cancelled. An unexpected one is
    // cancelled.
    void answerNumber(int value) { m_numberAnswers.enqueue(value); }
    void cancelNumber() { m_numberAnswers.enqueue(std::nullopt); }
    // Text inputs: the text typed, or cancelled. An unexpected one is
    // cancelled.
    void answerText(const QString &text) { m_textAnswers.enqueue(text); }
    void cancelText() { m_textAnswers.enqueue(std::nullopt); }

    QList<Shown> shown;
    // The texts of message and error boxes shown so far.
    QStringList messages() const;
    const Shown *lastMessage() const;
    int pendingAnswers() const
    {
        return m_messageAnswers.size() + m_fileAnswers.size() + m_numberAnswers.size() + m_textAnswers.size();
    }

    Button message(QWidget *parent, const QString &text, const QString &caption,
                   Buttons buttons, Icon icon) override;
    void errorBox(QWidget *parent, const QString &text) override;
    QString openFileName(QWidget *parent, const FileRequest &request) override;
    QString saveFileName(QWidget *parent, const FileRequest &request) override;
    bool number(QWidget *parent, const NumberRequest &request, int *value) override;
    bool text(QWidget *parent, const TextRequest &request, QString *value) override;
    void about(QWidget *parent, const QString &caption, const QString &text) override;
    void aboutQt(QWidget *parent) override;
    std::unique_ptr<::Progress> progress(QWidget *parent, const QString &label) override;

private:
    QQueue<Button> m_messageAnswers;
    QQueue<QString> m_fileAnswers;
    int m_cancelAt = -1;
    QQueue<std::optional<int>> m_numberAnswers;
    QQueue<std::optional<QString>> m_textAnswers;
};
