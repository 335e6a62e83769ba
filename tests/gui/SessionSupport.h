#pragma once

// What a session needs beside the windows: its language files, a modal
// dialog worked from inside, the texts of what the prompter showed.

#include "SessionRules.h"

#include "FakePrompter.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <random>

class QAction;
class QDialog;

namespace SessionModel {

// A table of random words, between minWords and maxWords of them.
Words generatedTable(std::mt19937 &random, int minWords, int maxWords);

// Runs a modal dialog of the main window and works it from inside; false
// when the work did not run or the dialog stayed open.
bool runModal(QDialog *dialog, QAction *action, const std::function<void()> &interact);

QString shownText(const FakePrompter::Shown &shown);
QString message(const QString &caption, const QString &text);

QByteArray readFile(const QString &path);
// The words of a language file as the loader reads them.
bool decodeFile(const QByteArray &bytes, Words *words);

} // namespace SessionModel
