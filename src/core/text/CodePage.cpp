#include "CodePage.h"

#include <unicode/ucnv.h>

#include <QStringList>

namespace {

struct Offered
{
    const char *name;     // shown in menus, written to settings
    const char *icuName;  // the converter ICU builds the tables from
};

// Single-byte code pages whose bytes 00-7F are ASCII, so the "|", "\x"
// and hexadecimal texts of the cells read the same in all of them.
const Offered OfferedPages[] = {
    { "Latin-1", "ISO-8859-1" },
    { "Windows-1250", "windows-1250" },
    { "Windows-1251", "windows-1251" },
    { "Windows-1252", "windows-1252" },
    { "Windows-1253", "windows-1253" },
    { "Windows-1254", "windows-1254" },
    { "Windows-1255", "windows-1255" },
    { "Windows-1256", "windows-1256" },
    { "Windows-1257", "windows-1257" },
    { "Windows-1258", "windows-1258" },
    { "Windows-874", "windows-874" },
    { "ISO-8859-2", "ISO-8859-2" },
    { "ISO-8859-5", "ISO-8859-5" },
    { "ISO-8859-7", "ISO-8859-7" },
    { "ISO-8859-9", "ISO-8859-9" },
    { "ISO-8859-15", "ISO-8859-15" },
    { "KOI8-R", "KOI8-R" },
    { "KOI8-U", "KOI8-U" },
    { "IBM437", "IBM437" },
    { "IBM850", "IBM850" },
    { "IBM866", "IBM866" },
};

bool sameName(const char *a, const char *b)
{
    return ucnv_compareNames(a, b) == 0;
}

} // namespace

struct CodePageRegistry
{
    CodePageRegistry()
    {
        for (const Offered &page : OfferedPages)
            pages.append(new CodePage(QString::fromLatin1(page.name), page.icuName));
    }
    // Never freed: code pages are handed out as plain references for the
    // whole run.
    QList<const CodePage *> pages;
};

namespace {

const CodePageRegistry &registry()
{
    static const CodePageRegistry *const instance = new CodePageRegistry;
    return *instance;
}

} // namespace

CodePage::CodePage(const QString &name, const char *icuName)
    : m_name(name)
    , m_icuName(icuName)
    , m_latin1(sameName(icuName, "ISO-8859-1"))
{
    m_chars.fill(NoChar);
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open(icuName, &status);
    if (U_FAILURE(status)) {
        // ICU without the table: the bytes show by their codes only.
        qWarning("Code page %s is not available: %s", icuName, u_errorName(status));
        return;
    }
    // Stop at a byte the code page has no character for instead of putting
    // in a substitute, so that such a byte is known and shown by its code.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (int b = 0; b < 256; ++b) {
        const char in = char(b);
        UChar out[4];
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter);
        const int32_t n = ucnv_toUChars(converter, out, 4, &in, 1, &status);
        if (U_SUCCESS(status) && n == 1 && !QChar::isSurrogate(out[0]))
            m_chars[b] = out[0];
    }
    // Back: each character read from a byte, as ICU writes it. A character
    // of two bytes then reads back as the one ICU picks.
    for (int b = 0; b < 256; ++b) {
        if (m_chars[b] == NoChar)
            continue;
        const UChar c = UChar(m_chars[b]);
        char back[4];
        status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(converter);
        const int32_t n = ucnv_fromUChars(converter, back, 4, &c, 1, &status);
        if (U_FAILURE(status) || n != 1)
            continue;
        auto &page = m_bytes[c >> 8];
        if (!page) {
            page = std::make_unique<std::array<quint16, 256>>();
            page->fill(0);
        }
        (*page)[c & 0xFF] = quint16(uchar(back[0])) + 1;
    }
    ucnv_close(converter);
    for (int b = 0; b < 256; ++b) {
        m_roundTrips[b] = m_chars[b] != NoChar && toByte(char16_t(m_chars[b])) == b;
        const char32_t c = m_chars[b];
        const bool shown = b != 0xFF && m_roundTrips[b] && c >= 0x20 && c != 0x7F && c != u'|';
        m_cellCharacters[b] = shown ? char16_t(c) : char16_t(0);
    }
}

QList<const CodePage *> CodePage::offered()
{
    return registry().pages;
}

const CodePage &CodePage::latin1()
{
    return *registry().pages.first();
}

const CodePage *CodePage::byName(QStringView name)
{
    for (QChar c : name) {
        if (c.unicode() >= 0x80)
            return nullptr;
    }
    const QByteArray wanted = name.toLatin1();
    if (wanted.isEmpty())
        return nullptr;
    for (const CodePage *page : registry().pages) {
        if (sameName(wanted.constData(), page->m_name.toLatin1().constData())
            || sameName(wanted.constData(), page->m_icuName))
            return page;
        UErrorCode status = U_ZERO_ERROR;
        const uint16_t aliases = ucnv_countAliases(page->m_icuName, &status);
        for (uint16_t i = 0; U_SUCCESS(status) && i < aliases; ++i) {
            const char *alias = ucnv_getAlias(page->m_icuName, i, &status);
            if (U_SUCCESS(status) && alias && sameName(wanted.constData(), alias))
                return page;
        }
    }
    return nullptr;
}

QStringList CodePage::names()
{
    QStringList list;
    for (const CodePage *page : registry().pages)
        list.append(page->name());
    return list;
}

QString CodePage::upper(const QString &text) const
{
    QString result = text;
    for (QChar &c : result)
        c = QChar(upper(c.unicode()));
    return result;
}
