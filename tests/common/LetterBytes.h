#pragma once

#include "CodePage.h"
#include "LangFile.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <initializer_list>

// The small pieces the table and code-page tests build their bytes from.
namespace LetterBytes {

// The bytes of these values, one a byte.
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Bytes from hexadecimal text; characters that are not hex digits are
// skipped.
inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A part of 'font' holding 'letters'; its length byte is theirs unless
// 'length' says another.
inline LangPart part(int font, const QByteArray &letters, int length = -1)
{
    LangPart p;
    p.length = quint8(length < 0 ? letters.size() : length);
    p.font = quint8(font);
    p.letters = letters;
    return p;
}

// The code page of that name, which must be one.
inline const CodePage &page(const QString &name)
{
    const CodePage *codePage = CodePage::byName(name);
    if (!codePage)
        qFatal("no code page %s", qPrintable(name));
    return *codePage;
}

} // namespace LetterBytes
