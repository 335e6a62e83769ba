/*
 * Fakes every dialog of Prompter for tests. Each call appends a Shown record to 'shown' and takes
 * its answer from the matching queue, falling back to a default when that queue is empty. The
 * constructor installs the object as the prompter, and the destructor installs nullptr whichever
 * instance it is. Progress objects write their report counts into the owner's public fields, so
 * they must not outlive the FakePrompter.
 */
#include "FakePrompter.h"

#include "Progress.h"

FakePrompter::FakePrompter()
{
    Prompter::install(this);
}

FakePrompter::~FakePrompter()
{
    Prompter::install(nullptr);
}

QStringList FakePrompter::messages() const
{
    QStringList texts;
    // Only message and error boxes count here. File dialogs, about boxes and number or text inputs
    // are left out.
    for (const Shown &s : shown)
        if (s.kind == Shown::Message || s.kind == Shown::ErrorBox)
            texts << s.text;
    return texts;
}

const FakePrompter::Shown *FakePrompter::lastMessage() const
{
    // Walks back from the end so the newest box is found. The pointer points into 'shown' and may
    // dangle once that list changes.
    for (int i = shown.size() - 1; i >= 0; --i)
        if (shown[i].kind == Shown::Message || shown[i].kind == Shown::ErrorBox)
            return &shown[i];
    return nullptr;
}

Prompter::Button FakePrompter::message(QWidget *, const QString &text, const QString &caption,
                                       Buttons buttons, Icon icon)
{
    shown.append({Shown::Message, text, caption, buttons, icon, {}});
    // A queued answer is returned even if it is not among 'buttons'.
    if (!m_messageAnswers.isEmpty())
        return m_messageAnswers.dequeue();
    // With no queued answer, the first of Ok, Yes, No and Cancel that is offered is chosen. For
    // example, Yes|No gives Yes, and a set holding none of these gives Ok.
    for (Button b : {Ok, Yes, No, Cancel})
        if (buttons.testFlag(b))
            return b;
    return Ok;
}

void FakePrompter::errorBox(QWidget *, const QString &text)
{
    shown.append({Shown::ErrorBox, text, QStringLiteral("Lexigrid"), Ok, Icon::Error, {}});
}

QString FakePrompter::openFileName(QWidget *, const FileRequest &request)
{
    shown.append({Shown::OpenDialog, request.fileName, request.title, NoButton, Icon::None, request});
    // cancelFile queues an empty string, so to the caller an empty queue and a cancelled dialog
    // look the same.
    return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.dequeue();
}

QString FakePrompter::saveFileName(QWidget *, const FileRequest &request)
{
    shown.append({Shown::SaveDialog, request.fileName, request.title, NoButton, Icon::None, request});
    return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.dequeue();
}

bool FakePrompter::number(QWidget *, const NumberRequest &request, int *value)
{
    shown.append({Shown::NumberDialog, request.label, request.title, NoButton, Icon::None, {}});
    // nullopt stands both for an empty queue and for cancelNumber. Either one leaves *value
    // unchanged and returns false.
    const std::optional<int> answer = m_numberAnswers.isEmpty() ? std::nullopt : m_numberAnswers.dequeue();
    if (answer)
        *value = *answer;
    return answer.has_value();
}

bool FakePrompter::text(QWidget *, const TextRequest &request, QString *value)
{
    shown.append({Shown::TextDialog, request.label, request.title, NoButton, Icon::None, {}, request});
    const std::optional<QString> answer = m_textAnswers.isEmpty() ? std::nullopt : m_textAnswers.dequeue();
    if (answer)
        *value = *answer;
    return answer.has_value();
}

void FakePrompter::about(QWidget *, const QString &caption, const QString &text)
{
    shown.append({Shown::About, text, caption, Ok, Icon::None, {}});
}

void FakePrompter::aboutQt(QWidget *)
{
    shown.append({Shown::AboutQt, QString(), QStringLiteral("About Qt"), Ok, Icon::None, {}});
}

std::unique_ptr<::Progress> FakePrompter::progress(QWidget *, const QString &label)
{
    progressLabels << label;
    // These are reset on each progress call, so the counters describe only the latest long work.
    progressReports = 0;
    progressDone = progressTotal = -1;
    // Reports are counted, and answered as the test asked.
    class Scripted : public ::Progress
    {
    public:
        explicit Scripted(FakePrompter &owner) : m_owner(owner) {}
        bool report(qint64 done, qint64 total) override
        {
            ++m_owner.progressReports;
            m_owner.progressDone = done;
            m_owner.progressTotal = total;
            // With cancelProgressAt(2), the first report returns true and the second returns
            // false. m_cancelAt then drops to -1, so only this work is cancelled and later ones
            // run on.
            if (m_owner.m_cancelAt > 0 && m_owner.progressReports >= m_owner.m_cancelAt) {
                m_owner.m_cancelAt = -1;
                return false;
            }
            return true;
        }

    private:
        FakePrompter &m_owner;
    };
    return std::make_unique<Scripted>(*this);
}
