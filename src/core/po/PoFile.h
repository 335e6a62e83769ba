#pragma once

#include "CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

class Progress;

// Language files as gettext PO files, for translating with the gettext
// tools: one entry per word, its msgctxt the word number, its texts in the
// placeholder form of PoText. A template language (the firmware's default
// language) gives the msgids; the language translated gives the msgstrs.
namespace PoFile {

// A language file in memory, its code page and the name messages use.
struct Language
{
    QByteArrayView file;
    const CodePage *codePage = &CodePage::latin1();
    QString name;
};

struct ExportResult
{
    QByteArray text;  // the PO file, UTF-8; empty when refused
    QString error;    // "NAME: reason" when a language file is refused
};

// With 'templateLanguage' null: a template (POT) of 'language', every
// msgstr empty. Otherwise a PO file whose msgids are the template's words
// and whose msgstrs are those of 'language' (which may have fewer words,
// not more). 'now' fills the header's dates. 'progress', when given, is
// told of the words written.
ExportResult exportPo(const Language &language, const Language *templateLanguage,
                      const QDateTime &now, Progress *progress = nullptr);

struct ImportResult
{
    QByteArray file;  // the language file; empty when refused
    int line = 0;     // the PO file's line the refusal names; 0 for none
    QString error;
};

// The language file of a PO file: word k is entry k, numbered k in its
// msgctxt; its msgstr read in 'codePage'. An untranslated or fuzzy entry
// takes the template's word k byte for byte when a template is given (whose
// word count and msgids the PO file must match), else its msgid read in
// 'msgidCodePage'. Refuses the whole file at the first fault. 'progress',
// when given, is told of the entries read once the file is parsed.
ImportResult importPo(QByteArrayView po, const CodePage &codePage,
                      const Language *templateLanguage,
                      const CodePage &msgidCodePage = CodePage::latin1(),
                      Progress *progress = nullptr);

} // namespace PoFile
