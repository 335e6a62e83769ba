#include "Forms.h"
#include "MainForm.h"
#include "Prompter.h"
#include "RaisedError.h"

#include <QApplication>
#include <QIcon>

namespace {

// An error that escapes an event handler is shown in the error box and the
// program goes on.
class LexigridApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        bool result = false;
        runGuarded(nullptr, [&] { result = QApplication::notify(receiver, event); });
        return result;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    LexigridApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexigrid"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_STRING));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lexigrid.png")));

    // A failure while starting or in the message loop is reported; the
    // program then ends normally.
    try {
        createForms();
        FormMain->show();
        const QStringList args = QApplication::arguments();
        if (args.size() > 1)
            FormMain->openEditFile(args.at(1));
        QApplication::exec();
        destroyForms();
    } catch (const RaisedText &error) {
        Prompter::current()->errorBox(nullptr, error.text);
    } catch (const std::exception &error) {
        Prompter::current()->errorBox(nullptr, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        Prompter::current()->errorBox(nullptr, QString());
    }
    return 0;
}
