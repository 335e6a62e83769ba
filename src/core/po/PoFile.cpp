/*
 * Converts language files to and from gettext PO text. Export reads each word's parts through
 * readWords, renders them with PoText::fromParts, and writes a header plus one msgctxt-numbered
 * entry per word. Import first scans the raw text for the lines where entries begin. It then hands
 * the bytes to libgettextpo through an in-memory file while holding g_readMutex, and walks the
 * parsed messages in the same order as the scanned entries, turning each one into parts and then
 * an encoded record. The language file is built only when every entry has passed; any fault resets
 * the result to just a line and a message.
 */
#include "PoFile.h"

#include "LangFile.h"
#include "PoText.h"
#include "Progress.h"
#include "WordRows.h"

#include <gettext-po.h>

#include <QStringDecoder>
#include <QVector>

#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

namespace PoFile {

namespace {

// Longer words would be refused when the file is read back.
constexpr int MaxLetters = 150;

using Words = QVector<QVector<LangPart>>;

// The words of a language file with the parts the saver would write.
bool readWords(const Language &language, Words *words, QString *error)
{
    const LangFileReader reader(language.file);
    // A broken file is refused before any word is read, and the message carries the language name
    // so a caller working with two languages can tell which one failed.
    const LangFileReader::Error fileError = reader.checkFile();
    if (fileError != LangFileReader::Error::None) {
        *error = language.name + QStringLiteral(": ") + LangFileReader::message(fileError);
        return false;
    }
    const quint32 count = reader.wordCount();
    words->clear();
    // The reservation is capped at 1,048,576 words so that a count read from a damaged file cannot
    // reserve a huge block up front; a larger table still grows as words are appended.
    words->reserve(qsizetype(qMin<quint32>(count, 1u << 20)));
    // The reader numbers words from 1, so word k lands at index k-1 of 'words'.
    for (quint32 k = 1; k <= count; ++k) {
        LangWord word;
        const LangFileReader::Error wordError = reader.readWord(k, &word);
        if (wordError != LangFileReader::Error::None) {
            *error = language.name + QStringLiteral(": ") + LangFileReader::message(wordError, k);
            return false;
        }
        QVector<LangPart> parts;
        for (const LangPart &part : std::as_const(word.parts)) {
            // Parts without letters are dropped, so PoText texts and the letter counts see only
            // parts that hold letters.
            if (!part.letters.isEmpty())
                parts.append(part);
        }
        words->append(parts);
    }
    return true;
}

// Wraps text in double quotes in PO string syntax: backslash, quote, newline and tab become
// escapes, and every other character, non-ASCII included, is copied as is; a"b becomes "a\"b".
QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Builds the PO header entry: an explanatory comment, the empty msgid, and a msgstr whose lines
// are the header fields. With no template the output is a POT: the header is marked fuzzy and
// keeps gettext's placeholder values for revision date, translator and team. Otherwise both dates
// are 'now' and the project is the template's name.
QString header(const Language &language, const Language *templateLanguage, const QDateTime &now)
{
    // The time is converted to UTC so that the fixed +0000 suffix holds whatever the local zone
    // is.
    const QString date = now.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm+0000"));
    const bool isTemplate = templateLanguage == nullptr;
    const QString project = isTemplate ? language.name : templateLanguage->name;
    QString text = QStringLiteral(
        "# Word table for Lexigrid. msgctxt is the word number; in the texts\n"
        "# {} is the empty word, {HH} a font-0 letter by its code, {fNN:HH...} a\n"
        "# part in font NN by its letter codes, {|} the end of a font-0 part and\n"
        "# {{ a \"{\" letter. Keep the placeholders as they are.\n");
    if (isTemplate)
        text += QStringLiteral("#, fuzzy\n");
    text += QStringLiteral("msgid \"\"\nmsgstr \"\"\n");
    const QStringList fields = {
        QStringLiteral("Project-Id-Version: ") + project,
        QStringLiteral("Report-Msgid-Bugs-To: "),
        QStringLiteral("POT-Creation-Date: ") + date,
        QStringLiteral("PO-Revision-Date: ")
                + (isTemplate ? QStringLiteral("YEAR-MO-DA HO:MI+ZONE") : date),
        QStringLiteral("Last-Translator: ")
                + (isTemplate ? QStringLiteral("FULL NAME <EMAIL@ADDRESS>") : QString()),
        QStringLiteral("Language-Team: ")
                + (isTemplate ? QStringLiteral("LANGUAGE <LL@li.org>") : QString()),
        QStringLiteral("Language: "),
        QStringLiteral("MIME-Version: 1.0"),
        QStringLiteral("Content-Type: text/plain; charset=UTF-8"),
        QStringLiteral("Content-Transfer-Encoding: 8bit"),
        QStringLiteral("X-Lexigrid-Code-Page: ") + language.codePage->name(),
    };
    // Each field ends in its own escaped newline and sits on its own quoted line, so the msgstr
    // joins into "Field: value\n" lines, the form po_header_field reads back.
    for (const QString &field : fields)
        text += quoted(field + QLatin1Char('\n')) + QLatin1Char('\n');
    return text;
}

// Each entry is preceded by a blank line and carries the word number as its msgctxt, which the
// import checks against the entry's position.
void appendEntry(QString *text, int number, const QString &msgid, const QString &msgstr)
{
    *text += QLatin1Char('\n');
    *text += QStringLiteral("msgctxt \"") + QString::number(number) + QStringLiteral("\"\n");
    *text += QStringLiteral("msgid ") + quoted(msgid) + QLatin1Char('\n');
    *text += QStringLiteral("msgstr ") + quoted(msgstr) + QLatin1Char('\n');
}

} // namespace

ExportResult exportPo(const Language &language, const Language *templateLanguage,
                      const QDateTime &now, Progress *progress)
{
    ExportResult result;
    Words words;
    if (!readWords(language, &words, &result.error))
        return result;
    Words templateWords;
    if (templateLanguage) {
        if (!readWords(*templateLanguage, &templateWords, &result.error))
            return result;
        // The translation may be shorter than the template, in which case the extra words get
        // empty msgstrs, but not longer, since a word beyond the template would have no msgid.
        if (words.size() > templateWords.size()) {
            result.error = QStringLiteral("%1: %2 words, more than the %3 of template %4")
                               .arg(language.name, QString::number(words.size()),
                                    QString::number(templateWords.size()), templateLanguage->name);
            return result;
        }
    }

    QString text = header(language, templateLanguage, now);
    // Progress counts the entries that will be written: the template's words when there is a
    // template, otherwise the language's own.
    ProgressTicker ticker(progress, templateLanguage ? templateWords.size() : words.size());
    if (!templateLanguage) {
        for (qsizetype k = 0; k < words.size(); ++k) {
            ticker.tick(k);
            // Entry numbers start at 1, matching the reader's word numbers.
            appendEntry(&text, int(k + 1), PoText::fromParts(words.at(k), *language.codePage), QString());
        }
    } else {
        for (qsizetype k = 0; k < templateWords.size(); ++k) {
            ticker.tick(k);
            const QString msgid = PoText::fromParts(templateWords.at(k), *templateLanguage->codePage);
            const QString msgstr = k < words.size()
                    ? PoText::fromParts(words.at(k), *language.codePage)
                    : QString();
            appendEntry(&text, int(k + 1), msgid, msgstr);
        }
    }
    // The text is emitted as UTF-8, as the header's Content-Type declares.
    result.text = text.toUtf8();
    return result;
}

namespace {

// The lines where the entries of a PO file begin, found the way the PO
// grammar reads its keywords, so that a refusal can name a line; obsolete
// entries ("#~") and comments are not entries.
struct EntryLines
{
    // Line of the entry's msgid keyword; 0 if none was seen.
    int msgid = 0;
    // Line of the entry's first msgstr keyword, an indexed msgstr[n] included; 0 if none.
    int msgstr = 0;
    // Line that opened the entry: its msgctxt, or its msgid when it has no msgctxt.
    int first = 0;
};

QVector<EntryLines> scanEntries(QByteArrayView po, int *domainLine)
{
    QVector<EntryLines> entries;
    EntryLines current;
    bool open = false;
    int lineNumber = 0;
    qsizetype start = 0;
    *domainLine = 0;
    while (start < po.size()) {
        qsizetype end = po.indexOf('\n', start);
        if (end < 0)
            end = po.size();
        ++lineNumber;
        QByteArrayView line = po.sliced(start, end - start);
        start = end + 1;
        // Leading blanks, tabs and carriage returns are skipped before the keyword is read.
        while (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '\r'))
            line = line.sliced(1);
        // Comments (obsolete "#~" entries among them), continuation strings and blank lines hold
        // no keyword.
        if (line.isEmpty() || line.front() == '#' || line.front() == '"')
            continue;
        qsizetype k = 0;
        // The keyword ends at a blank, a quote or '[', so msgstr[0] counts as msgstr.
        while (k < line.size() && line[k] != ' ' && line[k] != '\t' && line[k] != '"' && line[k] != '[')
            ++k;
        const QByteArrayView keyword = line.first(k);
        if (keyword == "domain") {
            // Only the first domain line is kept; it is the line named when domains are refused.
            if (*domainLine == 0)
                *domainLine = lineNumber;
        } else if (keyword == "msgctxt") {
            if (open)
                entries.append(current);
            current = EntryLines{};
            current.first = lineNumber;
            open = true;
        } else if (keyword == "msgid") {
            // A msgid after a lone msgctxt belongs to the same entry, while a msgid after another
            // msgid or a msgstr starts the next one.
            if (open && (current.msgid != 0 || current.msgstr != 0)) {
                entries.append(current);
                open = false;
            }
            if (!open) {
                current = EntryLines{};
                current.first = lineNumber;
                open = true;
            }
            current.msgid = lineNumber;
        } else if (keyword == "msgstr" && open && current.msgstr == 0) {
            current.msgstr = lineNumber;
        }
    }
    if (open)
        entries.append(current);
    return entries;
}

// The first error libgettextpo reports while reading.
struct ReadErrors
{
    // 0 when libgettextpo gave no usable line.
    int line = 0;
    QString message;
    // Set by the first error, after which later reports are ignored so the message names the first
    // fault.
    bool failed = false;
};
// Points at the caller's ReadErrors only while po_file_read runs. The handler functions get no
// user data, so this global is how they reach the record, and g_readMutex keeps concurrent reads
// from sharing it.
ReadErrors *g_errors = nullptr;

// Warnings are ignored. A line is kept only when the report names a file and gives a line number
// that fits an int; a lineno of size_t(-1) yields 0.
void noteError(int severity, const char *filename, size_t lineno, const char *text)
{
    if (severity == PO_SEVERITY_WARNING || !g_errors || g_errors->failed)
        return;
    g_errors->failed = true;
    g_errors->line = filename && lineno != size_t(-1) && lineno < size_t(INT_MAX) ? int(lineno) : 0;
    g_errors->message = QString::fromUtf8(text ? text : "").trimmed();
}

void xerror(int severity, po_message_t, const char *filename, size_t lineno, size_t, int,
            const char *text)
{
    noteError(severity, filename, lineno, text);
}

// Of the two positions in a two-message report, only the first is kept.
void xerror2(int severity, po_message_t, const char *filename1, size_t lineno1, size_t, int,
             const char *text1, po_message_t, const char *, size_t, size_t, int, const char *)
{
    noteError(severity, filename1, lineno1, text1);
}

// libgettextpo reads files by name and keeps its error handler in globals:
// one read at a time, from an in-memory file.
std::mutex g_readMutex;

// Owns a po_file_t and frees it when the handle leaves scope, so every return from run releases
// the parsed file. Copying is deleted so the file is freed exactly once.
class PoFileHandle
{
public:
    explicit PoFileHandle(po_file_t file) : m_file(file) {}
    ~PoFileHandle()
    {
        if (m_file)
            po_file_free(m_file);
    }
    PoFileHandle(const PoFileHandle &) = delete;
    PoFileHandle &operator=(const PoFileHandle &) = delete;
    po_file_t get() const { return m_file; }

private:
    po_file_t m_file;
};

// libgettextpo reads only by file name, so the bytes are written to an anonymous memory file and
// read back through its /proc/self/fd path. The descriptor is closed once po_file_read has parsed
// it. On any failure this returns null with errors->failed set.
po_file_t readPo(QByteArrayView po, ReadErrors *errors)
{
    const int fd = memfd_create("lexigrid-po", MFD_CLOEXEC);
    if (fd < 0) {
        errors->failed = true;
        errors->message = QStringLiteral("can't hold the PO file in memory");
        return nullptr;
    }
    qsizetype written = 0;
    while (written < po.size()) {
        const ssize_t n = ::write(fd, po.data() + written, size_t(po.size() - written));
        // A failed or zero-byte write stops the loop, and the size check below then skips the
        // read.
        if (n <= 0)
            break;
        written += n;
    }
    po_file_t file = nullptr;
    if (written == po.size()) {
        const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
        const po_xerror_handler handler = { xerror, xerror2 };
        // g_errors is set only around po_file_read, and the caller holds g_readMutex during it.
        g_errors = errors;
        file = po_file_read(path.constData(), &handler);
        g_errors = nullptr;
    }
    ::close(fd);
    // A null file with no reported error still gets a generic message, so a refusal always has
    // one.
    if (!file && !errors->failed) {
        errors->failed = true;
        errors->message = QStringLiteral("can't read the PO file");
    }
    return file;
}

// Decodes UTF-8, treating null as empty, and returns false when any byte sequence is invalid. The
// decoder is stateless, so each text is judged on its own.
bool decodeUtf8(const char *text, QString *out)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    *out = decoder(QByteArrayView(text ? text : ""));
    return !decoder.hasError();
}

// Returns the charset from the header's Content-Type field, or an empty string when the header,
// the field or the charset is missing. For "text/plain; charset=UTF-8", the text after "charset="
// up to the next ';' gives "UTF-8".
QString charsetOf(const char *header)
{
    if (!header)
        return QString();
    char *field = po_header_field(header, "Content-Type");
    if (!field)
        return QString();
    const QString contentType = QString::fromUtf8(field);
    // po_header_field returns a malloc'd copy, which is released with free.
    free(field);
    const qsizetype at = contentType.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    return contentType.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed();
}

// Holds one import's state: the template words, the encoded records collected in entry order, and
// the result. It is used once through run, where takeMessage appends one record per word and fail
// replaces the result with a refusal.
class Importer
{
public:
    Importer(const CodePage &codePage, const Language *templateLanguage, const CodePage &msgidCodePage,
             Progress *progress)
        : m_codePage(codePage), m_template(templateLanguage), m_msgidCodePage(msgidCodePage),
          m_progress(progress)
    {
    }
    ImportResult run(QByteArrayView po);

private:
    // Returns false so a caller can refuse and return in one statement; records already collected
    // are left unused because run returns at once.
    bool fail(int line, const QString &message)
    {
        m_result = ImportResult();
        m_result.line = line;
        m_result.error = message;
        return false;
    }
    bool takeMessage(po_message_t message, int number, const EntryLines &lines);

    const CodePage &m_codePage;
    const Language *m_template;
    const CodePage &m_msgidCodePage;
    Progress *m_progress;
    Words m_templateWords;
    QVector<QByteArray> m_records;
    ImportResult m_result;
};

ImportResult Importer::run(QByteArrayView po)
{
    if (m_template) {
        QString error;
        if (!readWords(*m_template, &m_templateWords, &error)) {
            fail(0, error);
            return m_result;
        }
    }
    int domainLine = 0;
    // The scan uses no library state, so it runs before the lock, which then covers parsing and
    // iteration up to the end of run.
    const QVector<EntryLines> entries = scanEntries(po, &domainLine);
    std::lock_guard<std::mutex> lock(g_readMutex);
    ReadErrors errors;
    const PoFileHandle file(readPo(po, &errors));
    if (errors.failed || !file.get()) {
        fail(errors.line, errors.message);
        return m_result;
    }
    // A PO file without domain lines has only libgettextpo's default domain "messages"; any other
    // domain is refused, naming the first domain line.
    const char *const *domains = po_file_domains(file.get());
    for (; domains && *domains; ++domains) {
        if (qstrcmp(*domains, "messages") != 0) {
            fail(domainLine, QStringLiteral("domain \"%1\": a word table has no domains")
                                 .arg(QString::fromUtf8(*domains)));
            return m_result;
        }
    }

    po_message_iterator_t iterator = po_message_iterator(file.get(), nullptr);
    int entry = 0;
    int number = 0;
    bool ok = true;
    ProgressTicker ticker(m_progress, entries.size());
    // Scanned entries and parsed messages are matched by position: 'entry' counts every
    // non-obsolete message, the header included, which is the same set scanEntries records, while
    // 'number' counts only words.
    while (po_message_t message = po_next_message(iterator)) {
        if (po_message_is_obsolete(message))
            continue;
        ticker.tick(entry);
        // If the scan found fewer entries than the parser returned, the missing lines are reported
        // as 0.
        const EntryLines lines = entry < entries.size() ? entries.at(entry) : EntryLines{};
        ++entry;
        const char *msgid = po_message_msgid(message);
        // The header is the entry with an empty msgid and no msgctxt, and it takes no word number.
        if (msgid && *msgid == '\0' && !po_message_msgctxt(message)) {
            // The header: its texts must be UTF-8.
            const QString charset = charsetOf(po_message_msgstr(message));
            // An absent charset, UTF-8, ASCII and the template placeholder CHARSET are accepted,
            // compared without regard to case; any other charset is refused at the header's msgstr
            // line.
            if (!charset.isEmpty() && charset.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0
                && charset.compare(QLatin1String("CHARSET"), Qt::CaseInsensitive) != 0
                && charset.compare(QLatin1String("ASCII"), Qt::CaseInsensitive) != 0) {
                ok = fail(lines.msgstr, QStringLiteral("charset %1; the PO file must be UTF-8 "
                                                       "(msgconv --to-code=UTF-8)")
                                            .arg(charset));
                break;
            }
            continue;
        }
        ++number;
        if (!takeMessage(message, number, lines)) {
            ok = false;
            break;
        }
    }
    po_message_iterator_free(iterator);
    if (!ok)
        return m_result;

    // With a template, the word count must match exactly: too few words are refused here, and too
    // many have already failed in takeMessage.
    if (m_template && m_records.size() != m_templateWords.size()) {
        const int line = entries.isEmpty() ? 1 : entries.last().first;
        fail(line, QStringLiteral("%1 words, template %2 has %3; merge the PO file with a "
                                  "template exported from it (msgmerge)")
                       .arg(QString::number(m_records.size()), m_template->name,
                            QString::number(m_templateWords.size())));
        return m_result;
    }
    // Records were encoded as the entries were read, so the language file is assembled only after
    // every entry has passed.
    LangFileWriter writer(quint32(m_records.size()));
    for (const QByteArray &record : std::as_const(m_records))
        writer.appendRecord(record);
    m_result = ImportResult();
    m_result.file = writer.data();
    return m_result;
}

bool Importer::takeMessage(po_message_t message, int number, const EntryLines &lines)
{
    const int entryLine = lines.first;
    if (po_message_msgid_plural(message))
        return fail(entryLine, QStringLiteral("entry with plural forms; a word has one text"));
    QString context;
    const char *msgctxt = po_message_msgctxt(message);
    if (!msgctxt)
        return fail(entryLine, QStringLiteral("entry without msgctxt, expected word number %1")
                                   .arg(number));
    if (!decodeUtf8(msgctxt, &context))
        return fail(entryLine, QStringLiteral("not UTF-8 text"));
    bool isNumber = false;
    const int read = context.toInt(&isNumber, 10);
    // The msgctxt must be exactly the expected decimal number: for word 3, "03" parses as 3 but
    // differs from "3" and is refused, as is a skipped or repeated number.
    if (!isNumber || read != number || context != QString::number(number))
        return fail(entryLine, QStringLiteral("entry numbered \"%1\", expected %2")
                                   .arg(context, QString::number(number)));
    QString msgid;
    QString msgstr;
    if (!decodeUtf8(po_message_msgid(message), &msgid))
        return fail(lines.msgid, QStringLiteral("not UTF-8 text"));
    if (!decodeUtf8(po_message_msgstr(message), &msgstr))
        return fail(lines.msgstr, QStringLiteral("not UTF-8 text"));

    QVector<LangPart> parts;
    QString error;
    if (m_template) {
        if (number > m_templateWords.size())
            return fail(entryLine, QStringLiteral("word %1 is not in template %2, which has %3 words")
                                       .arg(QString::number(number), m_template->name,
                                            QString::number(m_templateWords.size())));
        // The msgid is compared with the template word as the export renders it, so a PO file made
        // from another template, or one with an edited msgid, is refused.
        const QVector<LangPart> &templateWord = m_templateWords.at(number - 1);
        const QString expected = PoText::fromParts(templateWord, *m_template->codePage);
        if (msgid != expected)
            return fail(lines.msgid, QStringLiteral("msgid of word %1 is not that of template %2 "
                                                    "(\"%3\"); merge the PO file with a template "
                                                    "exported from it (msgmerge)")
                                         .arg(QString::number(number), m_template->name, expected));
        // Parts start as the template's word, so an untranslated or fuzzy entry keeps that word
        // unchanged.
        parts = templateWord;
    }
    // Fuzzy entries and empty msgstrs both count as untranslated.
    const bool translated = !msgstr.isEmpty() && !po_message_is_fuzzy(message);
    if (translated) {
        if (!PoText::toParts(msgstr, m_codePage, &parts, &error))
            return fail(lines.msgstr, QStringLiteral("word %1: %2").arg(QString::number(number), error));
    } else if (!m_template) {
        if (!PoText::toParts(msgid, m_msgidCodePage, &parts, &error))
            return fail(lines.msgid, QStringLiteral("word %1: %2").arg(QString::number(number), error));
    }
    // The limit counts letters across all parts. The line named is the msgstr's when the msgstr
    // supplied the parts, otherwise the msgid's.
    qsizetype letters = 0;
    for (const LangPart &part : std::as_const(parts))
        letters += part.letters.size();
    if (letters > MaxLetters)
        return fail(translated ? lines.msgstr : lines.msgid,
                    WordRows::message(WordRows::EncodeError::TooLong, number));
    m_records.append(encodeRecord(parts));
    return true;
}

} // namespace

// A fresh Importer is built for each call, so no import state carries over from one call to the
// next.
ImportResult importPo(QByteArrayView po, const CodePage &codePage, const Language *templateLanguage,
                      const CodePage &msgidCodePage, Progress *progress)
{
    return Importer(codePage, templateLanguage, msgidCodePage, progress).run(po);
}

} // namespace PoFile
