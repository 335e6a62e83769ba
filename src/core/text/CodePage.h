#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <memory>

// A single-byte code page: which character each byte 00-FF stands for, and
// back. Letters of font 0 are shown and typed through one; Latin-1 is the
// default. The tables are made once per code page from ICU's converters and
// kept for the whole run, so conversions are lookups.
class CodePage
{
public:
    // The code pages the editor and the tool offer, Latin-1 first.
    static QList<const CodePage *> offered();
    static const CodePage &latin1();
    // An offered code page by its name or any alias ICU knows for it
    // ("Windows-1251", "cp1251", "windows1251"), case ignored; null if none.
    static const CodePage *byName(QStringView name);
    // The offered names, for messages and menus.
    static QStringList names();

    // The name shown in menus and written to settings.
    QString name() const { return m_name; }
    bool isLatin1() const { return m_latin1; }

    // The character of 'byte', or NoChar when the code page has none.
    static constexpr char32_t NoChar = 0xFFFFFFFF;
    char32_t toChar(quint8 byte) const { return m_chars[byte]; }
    // The byte that stands for 'c', or -1 when the code page can't hold it.
    // A character two bytes share reads back as one of them only.
    int toByte(char16_t c) const
    {
        if (m_latin1)
            return c <= 0xFF ? int(c) : -1;
        const auto &page = m_bytes[c >> 8];
        if (!page)
            return -1;
        return int((*page)[c & 0xFF]) - 1;
    }
    // True when 'byte' shows as its own character and that character reads
    // back as the same byte.
    bool roundTrips(quint8 byte) const { return m_roundTrips[byte]; }
    // The character a one-line cell can show for 'byte' and read back as
    // it: one that round-trips and is no control character, no "|" (which
    // stands for FF) and not FF itself. 0 when the byte shows by its code.
    char16_t cellCharacter(quint8 byte) const { return m_cellCharacters[byte]; }

    // Upper case by this code page's letters: a character's capital when
    // the code page holds both, else the character itself.
    char16_t upper(char16_t c) const
    {
        if (m_latin1)
            return latin1Upper(c);
        const char16_t u = QChar::toUpper(c);
        return u != c && toByte(u) >= 0 && toByte(c) >= 0 ? u : c;
    }
    // The same rule for Latin-1 without a table: a-z and U+00E0-U+00FE
    // except U+00F7 take their capitals.
    static char16_t latin1Upper(char16_t c)
    {
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            return char16_t(c - 0x20);
        return c;
    }
    QString upper(const QString &text) const;

    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

private:
    CodePage(const QString &name, const char *icuName);
    friend struct CodePageRegistry;

    QString m_name;
    const char *m_icuName;
    bool m_latin1 = false;
    std::array<char32_t, 256> m_chars{};
    std::array<bool, 256> m_roundTrips{};
    std::array<char16_t, 256> m_cellCharacters{};
    // Character -> byte + 1 (0: none), in pages of 256 characters made only
    // for the pages the code page uses.
    std::array<std::unique_ptr<std::array<quint16, 256>>, 256> m_bytes;
};
