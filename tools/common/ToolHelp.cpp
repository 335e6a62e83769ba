/*
 * Holds the texts the tool prints for help and version: toolUsage for the whole tool, commandUsage
 * for one command by name, and version. The texts are built on each call, the code page list taken
 * from CodePage::names so the help names what CodePage gives, and the exit status table is shared
 * text added to the end of the tool help. The numbers and rules these texts state are kept by the
 * command code and ExitStatus, so a change of behaviour there needs the matching text changed
 * here.
 */
#include "ToolHelp.h"

#include "CodePage.h"

#include <QStringList>

#ifndef LEXIGRID_VERSION
// The build may define LEXIGRID_VERSION; it has to be a string literal, because version() pastes
// it into another literal at compile time.
#define LEXIGRID_VERSION "unknown"
#endif

namespace ToolHelp {

namespace {

// Its numbers follow the ExitStatus enum: 1 is ExitWarnings, 2 ExitRefused, 64 ExitUsage, 66
// ExitNoInput, 73 ExitCantCreate and 74 ExitIoError. The 1 for stats is StatsCommand returning
// ExitWarnings when the result counts errors.
const char ExitStatuses[] =
    "Exit status:\n"
    "  0   success\n"
    "  1   check: the file loads, but a save would not give back the same bytes;\n"
    "      stats: the table has errors that would stop a save\n"
    "  2   the input was refused (loader or saver rules, malformed text)\n"
    "  64  usage error: unknown command or option, missing argument\n"
    "  66  an input file can't be opened\n"
    "  73  the output file can't be created\n"
    "  74  reading or writing failed midway\n";

} // namespace

// Returns the tool-wide help: the command summary, the code page names, the shared options, the
// rules for inputs and outputs, then the exit status table.
QString toolUsage()
{
    // The first literal stops in mid-sentence so that the code page names can be joined in
    // between; the parenthesis it opens is closed by the next literal.
    return QStringLiteral(
               "Usage: lexigrid-tool COMMAND [OPTIONS] ARGUMENTS\n"
               "Turns Lexigrid language files (.vkl, .bin) into text and back, the way the\n"
               "editor's Open Edit and Save Edit do.\n"
               "\n"
               "Commands:\n"
               "  dump FILE [-o OUT]     write the table as tab-separated grid rows\n"
               "  pack TSV -o FILE       write the language file for such rows\n"
               "  check FILE [--quiet]   tell whether the file loads and saves back unchanged\n"
               "  stats FILE [--reference REF] [--json]\n"
               "                         words, parts, letters per font; against REF the\n"
               "                         state of each word and every problem\n"
               "  po-export FILE [--template REF] [-o OUT]\n"
               "                         write the table as a gettext PO (or POT) file\n"
               "  po-import PO [--template REF] -o FILE\n"
               "                         write the language file of a translated PO file\n"
               "\n"
               "Every command takes --codepage NAME: the code page of the letters of font 0\n"
               "(Latin-1 unless given; ")
        + CodePage::names().join(QStringLiteral(", "))
        + QStringLiteral(").\n"
               "\n"
               "Options:\n"
               "  -h, --help     show this help; after a command, that command's help\n"
               "  --version      show the version\n"
               "\n"
               "A FILE or TSV of \"-\" is read from standard input. Other inputs must be\n"
               "regular files; no input is read past 1 GiB. An output file is replaced\n"
               "only when all of it was written; otherwise it is left as it was.\n"
               "\n")
        + QLatin1String(ExitStatuses);
}

// Returns the help of one command, or an empty string when the name is none of the six; the caller
// decides what an empty text means.
QString commandUsage(const QString &command)
{
    // The statuses listed follow DumpCommand: 2 for a dumpTable error, 66 from readInput, 73 and
    // 74 from writeResult. OUT is replaced only after a whole read because writeResult is reached
    // only once dumpTable has succeeded.
    if (command == QLatin1String("dump")) {
        return QStringLiteral(
            "Usage: lexigrid-tool dump FILE [-o OUT]\n"
            "Writes the word table of FILE as the edit grid shows it right after Open Edit:\n"
            "a header line with the six column titles, then one line per grid row the\n"
            "load fills, the cells Nro, Item, Full, Word, Font and Word String separated\n"
            "by tabs. The text is UTF-8; letters of font 0 above 7F show as characters of\n"
            "the code page, control characters and bytes without a character in it as \\x\n"
            "and two hexadecimal digits.\n"
            "\n"
            "Options:\n"
            "  -o, --output OUT   write to OUT instead of standard output; OUT is only\n"
            "                     replaced when the whole table was read\n"
            "  --codepage NAME    show font-0 letters as characters of code page NAME\n"
            "                     (Latin-1 unless given)\n"
            "  -h, --help         show this help\n"
            "\n"
            "Exit status: 0 done, 2 the loader refuses FILE, 64 usage error,\n"
            "66 FILE can't be opened, 73 OUT can't be created, 74 write error.\n");
    }
    // Requiring -o matches PackCommand writing to call.output with no fallback to standard output;
    // the line a refusal names is the one packTable returns, printed through
    // CommandContext::atLine.
    if (command == QLatin1String("pack")) {
        return QStringLiteral(
            "Usage: lexigrid-tool pack TSV -o FILE\n"
            "Writes the language file that Save Edit writes for the grid rows in TSV, the\n"
            "text that dump writes, in UTF-8. The header line, a byte order mark and a \\r\n"
            "before each line break are optional. Every other line holds exactly six\n"
            "tab-separated cells. A row with a Nro cell starts a word; the words must be\n"
            "numbered 1, 2, 3 ... in order, and the rows after a word's head row with an\n"
            "empty Nro cell belong to it. The word count written is the number of head rows.\n"
            "\n"
            "The first malformed line, misnumbered word or word the saver refuses stops the\n"
            "pack with a message naming its line; FILE is then left as it was.\n"
            "\n"
            "Options:\n"
            "  -o, --output FILE  the language file to write (required)\n"
            "  --codepage NAME    read font-0 letters as characters of code page NAME\n"
            "                     (Latin-1 unless given)\n"
            "  -h, --help         show this help\n"
            "\n"
            "Exit status: 0 done, 2 TSV refused, 64 usage error, 66 TSV can't be opened,\n"
            "73 FILE can't be created, 74 write error.\n");
    }
    // Each finding named here reaches the user as a warning line from reportOf; statuses 0, 1 and
    // 2 are statusOf's mapping of the three verdicts, and --quiet is the branch that returns them
    // without printing.
    if (command == QLatin1String("check")) {
        return QStringLiteral(
            "Usage: lexigrid-tool check FILE [--quiet]\n"
            "Reads FILE by the loader's rules and prints one line per finding: the\n"
            "loader's refusal as an error, or as warnings what a load and a save would\n"
            "not keep: records out of word order, not back to back or shared by two\n"
            "words, parts of length 0, part lengths that do not add up to the full\n"
            "length, bytes after the last record.\n"
            "\n"
            "Options:\n"
            "  -q, --quiet       print nothing; only the exit status tells\n"
            "  --codepage NAME   the code page of the font-0 letters (Latin-1 unless given)\n"
            "  -h, --help        show this help\n"
            "\n"
            "Exit status: 0 FILE loads and saves back unchanged, 1 it loads with\n"
            "warnings, 2 the loader refuses it, 64 usage error, 66 FILE can't be opened.\n");
    }
    // The stats command's own -h prints this text through its parse. The options named here must
    // match the ones that parse accepts, and the review file name stated must match
    // ReviewFile::pathFor.
    if (command == QLatin1String("stats")) {
        return QStringLiteral(
            "Usage: lexigrid-tool stats FILE [--reference REF] [--json]\n"
            "Tells the words, parts and letters per font of FILE, and every problem the\n"
            "editor's Problems panel lists: errors (the words a save would refuse, with\n"
            "the saver's message) and warnings (a Font that is not a number). With a\n"
            "reference language REF it counts the words that are translated,\n"
            "untranslated (the same parts as the reference word of their number), empty\n"
            "(no letters where the reference word has some), new (no reference word of\n"
            "their number) and missing (reference words after FILE's last word), and\n"
            "warns of fonts, blanks and lengths that differ from the reference word's\n"
            "and of a word count that differs from the reference's.\n"
            "The review marks the editor keeps beside FILE (FILE.lexigrid.json) count\n"
            "reviewed words as translated and words that need review apart, as the\n"
            "editor does; --json lists the state, mark and note of every word.\n"
            "\n"
            "Options:\n"
            "  --reference REF   the reference language to measure FILE against\n"
            "  --json            the report as one JSON object, for scripts\n"
            "  --codepage NAME   the code page of the letters of font 0 of both files\n"
            "  -h, --help        show this help\n"
            "\n"
            "Exit status: 0 no errors, 1 errors that would stop a save, 2 the loader\n"
            "refuses FILE or REF, 64 usage error, 66 a file can't be opened.\n");
    }
    // The brace notation described here must stay in step with the PO code, since po-import reads
    // back what po-export writes. Status 2 covers every exportPo error, as PoExportCommand maps
    // each one to ExitRefused.
    if (command == QLatin1String("po-export")) {
        return QStringLiteral(
            "Usage: lexigrid-tool po-export FILE [--template REF] [-o OUT]\n"
            "Writes the words of FILE as a gettext PO file, one entry per word, its msgctxt\n"
            "the word number. Without --template it is a template (POT): the msgids are\n"
            "the words of FILE and every msgstr is empty. With --template the msgids are\n"
            "the words of REF (the firmware's default language) and the msgstrs those of\n"
            "FILE, its translation.\n"
            "\n"
            "Texts are UTF-8. Letters of font 0 are characters; in braces stand {} the\n"
            "empty word, {HH} a font-0 letter by its code, {fNN:HH...} a part in font NN\n"
            "by its letter codes, {|} the end of a font-0 part, and {{ a \"{\" letter.\n"
            "\n"
            "Options:\n"
            "  --template REF            take the msgids from language file REF\n"
            "  -o, --output OUT          write to OUT instead of standard output\n"
            "  --codepage NAME           the code page of FILE (Latin-1 unless given)\n"
            "  --template-codepage NAME  the code page of REF (Latin-1 unless given)\n"
            "  -h, --help                show this help\n"
            "\n"
            "Exit status: 0 done, 2 the loader refuses FILE or REF, or FILE has more\n"
            "words than REF, 64 usage error, 66 an input can't be opened, 73 OUT can't\n"
            "be created, 74 write error.\n");
    }
    // The faults listed come back from importPo with a line, which PoImportCommand prints as
    // NAME:LINE; refusals without a line print bare. The Latin-1 defaults are PoImportCommand's
    // for --codepage and PoInput::language's for --template-codepage.
    if (command == QLatin1String("po-import")) {
        return QStringLiteral(
            "Usage: lexigrid-tool po-import PO [--template REF] -o FILE\n"
            "Writes the language file of a PO file that po-export wrote and translators\n"
            "filled in: word k is the k-th entry, whose msgctxt must be k. A translated\n"
            "entry gives its msgstr; an untranslated or fuzzy one keeps the word of REF\n"
            "byte for byte, or without --template its msgid. With --template the PO\n"
            "file must hold exactly the words of REF with REF's texts as msgids, as\n"
            "msgmerge leaves it after merging with a template exported from REF.\n"
            "\n"
            "The first fault (a syntax error, a misnumbered entry, an unknown\n"
            "placeholder, a letter the code page can't hold, a word over 150 letters)\n"
            "stops the import with a message naming its line; FILE is then left as it was.\n"
            "\n"
            "Options:\n"
            "  -o, --output FILE         the language file to write (required)\n"
            "  --template REF            the language the PO file translates\n"
            "  --codepage NAME           the code page of the msgstrs (Latin-1 unless given)\n"
            "  --template-codepage NAME  the code page of REF and of the msgids (Latin-1)\n"
            "  -h, --help                show this help\n"
            "\n"
            "Exit status: 0 done, 2 PO or REF refused, 64 usage error, 66 an input can't\n"
            "be opened, 73 FILE can't be created, 74 write error.\n");
    }
    // Reached for any name not matched above, the empty name included.
    return QString();
}

// Ends in a newline, as every help text here does, so it can be printed as the whole result of a
// run.
QString version()
{
    return QStringLiteral("lexigrid-tool " LEXIGRID_VERSION "\n");
}

} // namespace ToolHelp
