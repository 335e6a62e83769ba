/*
 * Helpers for the session tests. One generates random tables from a seeded std::mt19937, and
 * another opens a modal dialog through its action and works it from a timer queued beforehand.
 * Others give what the fake prompter showed in the same text form as message(), and read a file
 * and decode it into words through LangFileReader.
 */
#include "SessionSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>

namespace SessionModel {

Words generatedTable(std::mt19937 &random, int minWords, int maxWords)
{
    auto pick = [&](int n) { return int(random() % quint32(n)); };
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    static const int kFonts[] = {0, 0, 0, 0, 1, 2, 3, 7, 10};
    Words words;
    // The count is uniform over minWords..maxWords.
    const int count = minWords + pick(maxWords - minWords + 1);
    for (int k = 0; k < count; ++k) {
        const int roll = pick(20);
        // Out of 20 rolls, 2 give no parts, 10 give one part, 5 give two and 3 give three.
        const int parts = roll < 2 ? 0 : roll < 12 ? 1 : roll < 17 ? 2 : 3;
        LangWord w;
        int full = 0;
        for (int p = 0; p < parts; ++p) {
            LangPart part;
            part.font = quint8(kFonts[pick(int(std::size(kFonts)))]);
            const int length = 1 + pick(10);
            for (int i = 0; i < length; ++i)
                part.letters.append(pick(4) == 0 ? char(pick(256))
                                                 : kLetters[pick(int(sizeof kLetters) - 1)]);
            part.length = quint8(length);
            full += length;
            w.parts.append(part);
        }
        // Full is the sum of the part lengths, at most 3 × 10 = 30.
        w.full = quint8(full);
        words.append(w);
    }
    return words;
}

bool runModal(QDialog *dialog, QAction *action, const std::function<void()> &interact)
{
    bool ran = false;
    // Queued before the trigger, this runs inside the dialog's own event loop once the action has
    // opened it.
    QTimer::singleShot(0, dialog, [&] {
        ran = true;
        // The dialog has the focus while it is worked, as it has for a user.
        QApplication::setActiveWindow(dialog);
        interact();
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, dialog, &QDialog::reject);
    safety.start(10000);
    action->trigger();
    // A single-shot QTimer is no longer active after firing, so this tells that the 10-second
    // reject closed the dialog.
    const bool timedOut = !safety.isActive();
    safety.stop();
    // True only when the interaction ran, no timeout forced the close, and the dialog is hidden.
    return ran && !timedOut && !dialog->isVisible();
}

QString shownText(const FakePrompter::Shown &shown)
{
    switch (shown.kind) {
    case FakePrompter::Shown::Message:
        return QStringLiteral("message [%1] %2").arg(shown.caption, shown.text);
    case FakePrompter::Shown::ErrorBox:
        return QStringLiteral("error box: %1").arg(shown.text);
    case FakePrompter::Shown::OpenDialog:
        return QStringLiteral("open dialog");
    case FakePrompter::Shown::SaveDialog:
        return QStringLiteral("save dialog");
    }
    return QString();
}

QString message(const QString &caption, const QString &text)
{
    return QStringLiteral("message [%1] %2").arg(caption, text);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool decodeFile(const QByteArray &bytes, Words *words)
{
    const LangFileReader reader(bytes);
    if (reader.checkFile() != LangFileReader::Error::None)
        return false;
    words->clear();
    // Words are numbered from 1. A failing read returns false with the words read so far left in
    // *words.
    for (quint32 k = 1; k <= reader.wordCount(); ++k) {
        LangWord w;
        if (reader.readWord(k, &w) != LangFileReader::Error::None)
            return false;
        words->append(w);
    }
    return true;
}

} // namespace SessionModel
