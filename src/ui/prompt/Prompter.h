#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Progress;

class QWidget;

// Every message box, error box and file dialog of the program goes through
// the current Prompter, so that tests can answer them and see what was shown.
class Prompter
{
public:
    enum Button { NoButton = 0, Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)
    enum class Icon { None, Information, Question, Warning, Error };

    struct FileRequest
    {
        QString title;
        QString filter;         // Qt form: "Name (*.a *.b);;Other (*.c)"
        QString defaultSuffix;  // appended to a name typed without one
        QString fileName;       // proposed name
        QString directory;      // where the dialog opens when the name has no folder
        bool confirmOverwrite = false;
    };

    struct NumberRequest
    {
        QString title;
        QString label;
        int value = 0;
        int minimum = 0;
        int maximum = 0;
    };

    struct TextRequest
    {
        QString title;
        QString label;
        QString text;  // the text the input starts with
    };

    virtual ~Prompter() = default;

    // A modal message box; returns the button that closed it.
    virtual Button message(QWidget *parent, const QString &text, const QString &caption,
                           Buttons buttons, Icon icon) = 0;
    // The application's error box: the message, caption "Lexigrid", OK.
    virtual void errorBox(QWidget *parent, const QString &text) = 0;
    // The chosen file name, or an empty text when the user cancelled.
    virtual QString openFileName(QWidget *parent, const FileRequest &request) = 0;
    virtual QString saveFileName(QWidget *parent, const FileRequest &request) = 0;
    // A modal number input; false when the user cancelled.
    virtual bool number(QWidget *parent, const NumberRequest &request, int *value) = 0;
    // A modal input of a text of several lines; false when the user
    // cancelled.
    virtual bool text(QWidget *parent, const TextRequest &request, QString *value) = 0;
    // The About box of the application, and Qt's own.
    virtual void about(QWidget *parent, const QString &caption, const QString &text) = 0;
    virtual void aboutQt(QWidget *parent) = 0;
    // The sign of life of long work: a modal window with 'label' and Cancel,
    // shown once the work has taken half a second. It goes when the
    // returned object does.
    virtual std::unique_ptr<Progress> progress(QWidget *parent, const QString &label) = 0;

    // The prompter in use; a QtPrompter unless a test installed another.
    static Prompter *current();
    // Installs 'prompter' (not owned); nullptr restores the default.
    static void install(Prompter *prompter);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Prompter::Buttons)

// The real dialogs: QMessageBox and QFileDialog. Texts are shown as plain
// text: they quote file names and typed text, which must never be read as
// markup.
class QtPrompter : public Prompter
{
public:
    Button message(QWidget *parent, const QString &text, const QString &caption,
                   Buttons buttons, Icon icon) override;
    void errorBox(QWidget *parent, const QString &text) override;
    QString openFileName(QWidget *parent, const FileRequest &request) override;
    QString saveFileName(QWidget *parent, const FileRequest &request) override;
    bool number(QWidget *parent, const NumberRequest &request, int *value) override;
    bool text(QWidget *parent, const TextRequest &request, QString *value) override;
    void about(QWidget *parent, const QString &caption, const QString &text) override;
    void aboutQt(QWidget *parent) override;
    std::unique_ptr<Progress> progress(QWidget *parent, const QString &label) override;
};
