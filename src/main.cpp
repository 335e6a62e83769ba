#include "Forms.h"
#include "MainForm.h"
#include "Prompter.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Errors that escape an event handler are reported and the program goes on.
class LexigridApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        bool result = false;
        runGuardedEvent(receiver, event, &result);
        return result;
    }

private:
    void runGuardedEvent(QObject *receiver, QEvent *event, bool *result);
};

} // namespace

#include "RaisedError.h"

void LexigridApplication::runGuardedEvent(QObject *receiver, QEvent *event, bool *result)
{
    runGuarded(nullptr, [&] { *result = QApplication::notify(receiver, event); });
}

int main(int argc, char *argv[])
{
    LexigridApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexigrid"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lexigrid"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lexigrid.png")));

    try {
        createForms();
        FormMain->show();
        const QStringList args = QApplication::arguments();
        if (args.size() > 1)
            FormMain->openEditFile(args.at(1));
        const int code = QApplication::exec();
        destroyForms();
        Q_UNUSED(code);
    } catch (const RaisedText &error) {
        Prompter::current()->errorBox(nullptr, error.text);
    } catch (const std::exception &error) {
        Prompter::current()->errorBox(nullptr, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        Prompter::current()->errorBox(nullptr, QString());
    }
    return 0;
}
