/*
 * Holds the process-wide Prompter through which dialogs are shown, and QtPrompter, the default one
 * built on Qt's message boxes, file dialogs and input dialogs. Prompter::current returns whatever
 * install last set, or a static QtPrompter when none is set, so another prompter can stand in for
 * every caller at once. The helpers in the anonymous namespace translate Prompter's buttons and
 * icons to and from QMessageBox and set up a QFileDialog from a FileRequest.
 */
#include "Prompter.h"

#include "ProgressDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Null until install is called; installing nullptr brings the default back.
Prompter *installedPrompter = nullptr;

QMessageBox::StandardButtons toQtButtons(Prompter::Buttons buttons)
{
    QMessageBox::StandardButtons result;
    if (buttons.testFlag(Prompter::Ok))
        result |= QMessageBox::Ok;
    if (buttons.testFlag(Prompter::Cancel))
        result |= QMessageBox::Cancel;
    if (buttons.testFlag(Prompter::Yes))
        result |= QMessageBox::Yes;
    if (buttons.testFlag(Prompter::No))
        result |= QMessageBox::No;
    // An empty set becomes a single Ok, so every box has a button to close it.
    return result ? result : QMessageBox::Ok;
}

Prompter::Button fromQtButton(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return Prompter::Ok;
    case QMessageBox::Cancel:
        return Prompter::Cancel;
    case QMessageBox::Yes:
        return Prompter::Yes;
    case QMessageBox::No:
        return Prompter::No;
    default:
        // Any result that is none of the four maps to NoButton.
        return Prompter::NoButton;
    }
}

QMessageBox::Icon toQtIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::None:
        break;
    }
    // None, and any value not listed, shows no icon.
    return QMessageBox::NoIcon;
}

void prepareFileDialog(QFileDialog &dialog, const Prompter::FileRequest &request)
{
    dialog.setWindowTitle(request.title);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // An empty directory leaves the dialog in its own default folder.
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (request.fileName.isEmpty())
        return;
    // A bare name is proposed in the remembered folder.
    const bool bare = QFileInfo(request.fileName).fileName() == request.fileName;
    dialog.selectFile(bare && !request.directory.isEmpty()
                          ? QDir(request.directory).filePath(request.fileName)
                          : request.fileName);
}

QString runFileDialog(QFileDialog &dialog)
{
    // A rejected dialog gives an empty string, which FileDialog::execute reads as cancelled.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string when nothing was selected.
    return dialog.selectedFiles().value(0);
}

} // namespace

Prompter *Prompter::current()
{
    // Built on the first call and used whenever nothing is installed.
    static QtPrompter defaultPrompter;
    return installedPrompter ? installedPrompter : &defaultPrompter;
}

void Prompter::install(Prompter *prompter)
{
    installedPrompter = prompter;
}

Prompter::Button QtPrompter::message(QWidget *parent, const QString &text, const QString &caption,
                                     Buttons buttons, Icon icon)
{
    QMessageBox box(toQtIcon(icon), caption, text, toQtButtons(buttons), parent);
    // Plain text, so markup in the message is shown as it is typed.
    box.setTextFormat(Qt::PlainText);
    return fromQtButton(box.exec());
}

void QtPrompter::errorBox(QWidget *parent, const QString &text)
{
    // The caption is fixed; only the text comes from the caller.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Lexigrid"), text, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtPrompter::openFileName(QWidget *parent, const FileRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only one file that already exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepareFileDialog(dialog, request);
    return runFileDialog(dialog);
}

QString QtPrompter::saveFileName(QWidget *parent, const FileRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The option is the negation: confirmation wanted means DontConfirmOverwrite off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    prepareFileDialog(dialog, request);
    return runFileDialog(dialog);
}

bool QtPrompter::number(QWidget *parent, const NumberRequest &request, int *value)
{
    bool ok = false;
    // Step 1 between minimum and maximum; on cancel *value is left untouched.
    const int chosen = QInputDialog::getInt(parent, request.title, request.label, request.value,
                                            request.minimum, request.maximum, 1, &ok);
    if (ok)
        *value = chosen;
    return ok;
}

bool QtPrompter::text(QWidget *parent, const TextRequest &request, QString *value)
{
    bool ok = false;
    // A multi-line editor; on cancel *value is left untouched.
    const QString typed = QInputDialog::getMultiLineText(parent, request.title, request.label, request.text, &ok);
    if (ok)
        *value = typed;
    return ok;
}

void QtPrompter::about(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // The application's window icon, drawn at 64 by 64, stands in place of a standard icon.
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.exec();
}

void QtPrompter::aboutQt(QWidget *parent)
{
    QMessageBox::aboutQt(parent);
}

std::unique_ptr<Progress> QtPrompter::progress(QWidget *parent, const QString &label)
{
    // The caller owns the returned progress; its dialog lives as long as that object.
    return std::make_unique<ProgressDialog>(parent, label);
}
