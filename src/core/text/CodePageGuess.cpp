#include "CodePageGuess.h"

#include "CodePage.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <QChar>
#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <utility>

namespace {

// The detector's confidence for a language it has a model of stays above
// this even over a few lines of menu texts; below it its answers are no
// better than for text in a language it knows nothing of.
constexpr int32_t MinConfidence = 15;
// Code pages that read at least this share of the bytes 80-FF alike are
// ones the detector cannot tell apart (ISO-8859-7 and Windows-1253 differ
// in a few capitals only): the letters choose between them.
constexpr int AlikePercent = 90;
// A guess must read at least this share of the bytes 80-FF as letters of
// their words.
constexpr int WellReadPercent = 75;

// The characters bytes 80-FF stand for, CodePage::NoChar where none.
using Reading = std::array<char32_t, 128>;

Reading readingOf(const CodePage &codePage)
{
    Reading reading;
    for (int b = 0x80; b < 0x100; ++b)
        reading[size_t(b - 0x80)] = codePage.toChar(quint8(b));
    return reading;
}

// The reading of a charset the detector names but the editor does not
// offer (ISO-8859-8-I, whose Hebrew letters Windows-1255 has too); false
// for one that is not single-byte with ASCII below 80.
bool icuReading(const char *name, Reading *reading)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(name, &status), &ucnv_close);
    if (U_FAILURE(status) || ucnv_getMaxCharSize(converter.get()) != 1)
        return false;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (int b = 0; b < 0x100; ++b) {
        const char in = char(b);
        UChar out[4];
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter.get());
        const int32_t n = ucnv_toUChars(converter.get(), out, 4, &in, 1, &status);
        const bool one = U_SUCCESS(status) && n == 1 && !QChar::isSurrogate(out[0]);
        if (b < 0x80) {
            if (!one || out[0] != b)
                return false;
        } else {
            (*reading)[size_t(b - 0x80)] = one ? char32_t(out[0]) : CodePage::NoChar;
        }
    }
    return true;
}

// How often each byte 80-FF occurs.
struct HighBytes
{
    std::array<int, 128> count{};
    int total = 0;
};

HighBytes countHigh(QByteArrayView letters)
{
    HighBytes high;
    for (char c : letters) {
        const uchar b = uchar(c);
        if (b >= 0x80) {
            ++high.count[size_t(b - 0x80)];
            ++high.total;
        }
    }
    return high;
}

// How many of the bytes 80-FF two readings read as the same character.
int readAlike(const Reading &a, const Reading &b, const HighBytes &high)
{
    int alike = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            alike += high.count[i];
    }
    return alike;
}

bool inWord(char32_t c)
{
    return c != CodePage::NoChar && (QChar::isLetter(c) || QChar::isMark(c));
}

// A letter of no one script (µ) or a mark fits any word.
bool anyScript(QChar::Script script)
{
    return script == QChar::Script_Common || script == QChar::Script_Inherited;
}

struct Score
{
    // Bytes 80-FF read as no letter, or as a letter of another script
    // than most of its word's: "Lautstдrke" is German read in Windows-1251.
    int illRead = 0;
    // Most bytes 80-FF read as Latin letters.
    bool latin = false;
};

Score score(QByteArrayView letters, const Reading &reading)
{
    const auto charAt = [&](qsizetype i) {
        const uchar b = uchar(letters[i]);
        return b < 0x80 ? char32_t(b) : reading[size_t(b - 0x80)];
    };
    Score score;
    int latin = 0;
    int other = 0;
    const qsizetype size = letters.size();
    qsizetype i = 0;
    while (i < size) {
        if (!inWord(charAt(i))) {
            if (uchar(letters[i]) >= 0x80)
                ++score.illRead;
            ++i;
            continue;
        }
        qsizetype end = i;
        QVarLengthArray<std::pair<QChar::Script, int>, 4> scripts;
        for (; end < size && inWord(charAt(end)); ++end) {
            const QChar::Script script = QChar::script(charAt(end));
            if (anyScript(script))
                continue;
            auto found = std::find_if(scripts.begin(), scripts.end(),
                                      [script](const auto &entry) { return entry.first == script; });
            if (found == scripts.end())
                scripts.append({ script, 1 });
            else
                ++found->second;
        }
        QChar::Script main = QChar::Script_Unknown;
        int most = 0;
        for (const auto &entry : scripts) {
            if (entry.second > most) {
                main = entry.first;
                most = entry.second;
            }
        }
        for (; i < end; ++i) {
            if (uchar(letters[i]) < 0x80)
                continue;
            const QChar::Script script = QChar::script(charAt(i));
            if (anyScript(script))
                continue;
            if (script != main)
                ++score.illRead;
            ++(script == QChar::Script_Latin ? latin : other);
        }
    }
    score.latin = latin > other;
    return score;
}

// The detector's most likely single-byte charset with ASCII below 80, as
// a reading and, when the editor offers it, the code page; false when none
// is likely enough. The detector's own way of leaving charsets out is ICU
// internal API: its other answers are passed over instead.
bool detect(QByteArrayView letters, Reading *reading, const CodePage **offered)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), &ucsdet_close);
    if (U_FAILURE(status))
        return false;
    ucsdet_setText(detector.get(), letters.data(), int32_t(letters.size()), &status);
    int32_t count = 0;
    const UCharsetMatch **matches = ucsdet_detectAll(detector.get(), &count, &status);
    if (U_FAILURE(status))
        return false;
    // The matches come most confident first.
    for (int32_t i = 0; i < count; ++i) {
        status = U_ZERO_ERROR;
        if (ucsdet_getConfidence(matches[i], &status) < MinConfidence || U_FAILURE(status))
            return false;
        const char *name = ucsdet_getName(matches[i], &status);
        if (U_FAILURE(status) || !name)
            continue;
        *offered = CodePage::byName(QString::fromLatin1(name));
        if (*offered) {
            *reading = readingOf(**offered);
            return true;
        }
        if (icuReading(name, reading))
            return true;
    }
    return false;
}

} // namespace

const CodePage *CodePageGuess::guess(QByteArrayView letters, const CodePage *preferred)
{
    const HighBytes high = countHigh(letters);
    if (letters.size() < MinBytes || high.total < MinHighBytes || letters.size() > INT_MAX)
        return nullptr;
    Reading detected;
    const CodePage *detectedPage = nullptr;
    if (!detect(letters, &detected, &detectedPage))
        return nullptr;
    // Among the code pages that read the bytes nearly as the detector's
    // pick does, the one reading most of them as letters of their words;
    // a tie goes to 'preferred', then to the pick, then to the first offered.
    const auto rank = [&](const CodePage *page) { return page == preferred ? 0 : page == detectedPage ? 1 : 2; };
    const CodePage *best = nullptr;
    int bestIllRead = INT_MAX;
    for (const CodePage *page : CodePage::offered()) {
        const Reading reading = readingOf(*page);
        if (readAlike(reading, detected, high) * 100 < AlikePercent * high.total)
            continue;
        const int illRead = score(letters, reading).illRead;
        if (illRead < bestIllRead || (illRead == bestIllRead && rank(page) < rank(best))) {
            best = page;
            bestIllRead = illRead;
        }
    }
    if (!best || bestIllRead * 100 > (100 - WellReadPercent) * high.total)
        return nullptr;
    return best;
}

const CodePage *CodePageGuess::hint(QByteArrayView letters, const CodePage &readIn)
{
    const CodePage *guessed = guess(letters, &readIn);
    if (!guessed || guessed == &readIn)
        return nullptr;
    const Reading was = readingOf(readIn);
    const Reading would = readingOf(*guessed);
    const HighBytes high = countHigh(letters);
    if (readAlike(was, would, high) == high.total)
        return nullptr;
    const Score wasScore = score(letters, was);
    const Score wouldScore = score(letters, would);
    // For a language in Latin letters the detector goes mostly by its ASCII
    // letters, so its pick says little about the bytes 80-FF (Lithuanian in
    // Windows-1257 comes out as Latin-1): a Latin guess must read fewer of
    // them amiss. For other scripts those bytes are all the detector sees.
    if (wouldScore.latin ? wouldScore.illRead >= wasScore.illRead : wouldScore.illRead > wasScore.illRead)
        return nullptr;
    return guessed;
}
