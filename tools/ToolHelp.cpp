/*
 * Holds the tool's fixed help texts: the general usage with its exit-status table, the usage of
 * each command by name, and the version line. All of them are returned as QString and printed by
 * ToolRunner through its context's show. The texts describe the command-line rules that ToolRunner
 * and the commands enforce, so a change to an option, an argument or an exit status has to be made
 * in the matching text as well.
 */
#include "ToolHelp.h"

#ifndef LEXIGRID_VERSION
// Fallback for builds that don't define the macro, so version() still compiles and reports
// "unknown" instead of failing the build.
#define LEXIGRID_VERSION "unknown"
#endif

namespace ToolHelp {

namespace {

// Appended only to the general usage. Each command's help carries its own shorter exit-status
// line, so a change to a status code has to be made in this table and in every per-command text
// that mentions it.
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

// The literal ends with an empty line, so the exit-status table comes after a blank line.
// QLatin1String is enough for ExitStatuses because that text is plain ASCII.
QString toolUsage()
{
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

// Compares command exactly and case-sensitively against each known name. Any other name, including
// an empty one, falls through to an empty QString, which is then what gets shown.
QString commandUsage(const QString &command)
{
    // The cell names and their order here must stay in step with the header line that dump writes
    // and that pack accepts.
    if (command == QLatin1String("dump")) {
        return QStringLiteral(
            "Usage: lexigrid-tool dump FILE [-o OUT]\n"
            "Writes the word table of FILE as the edit grid shows it right after Open Edit:\n"
            "a header line with the six column titles, then one line per grid row the\n"
            "load fills, the cells Nro, Item, Full, Word, Font and Word String separated\n"
            "by tabs. The text is UTF-8; letters of font 0 above 7F show as their Latin-1\n"
            "characters, control characters as \\x and two hexadecimal digits.\n"
            "\n"
            "Options:\n"
            "  -o, --output OUT   write to OUT instead of standard output; OUT is only\n"
            "                     replaced when the whole table was read\n"
            "  -h, --help         show this help\n"
            "\n"
            "Exit status: 0 done, 2 the loader refuses FILE, 64 usage error,\n"
            "66 FILE can't be opened, 73 OUT can't be created, 74 write error.\n");
    }
    // States the numbering rule for pack: head rows numbered 1, 2, 3 in order. For example, rows
    // with Nro 1, an empty Nro, then 2 give two words, and the row with the empty Nro belongs to
    // word 1.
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
            "  -h, --help         show this help\n"
            "\n"
            "Exit status: 0 done, 2 TSV refused, 64 usage error, 66 TSV can't be opened,\n"
            "73 FILE can't be created, 74 write error.\n");
    }
    // Exit status 1 here means the file loads but has warnings. This differs from stats, where 1
    // means errors that would stop a save.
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
            "  -q, --quiet   print nothing; only the exit status tells\n"
            "  -h, --help    show this help\n"
            "\n"
            "Exit status: 0 FILE loads and saves back unchanged, 1 it loads with\n"
            "warnings, 2 the loader refuses it, 64 usage error, 66 FILE can't be opened.\n");
    }
    // Unlike the other commands, stats reads its own options, so --reference and --json here must
    // match what StatsCommand parses, not the options table in ToolRunner.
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
            "\n"
            "Options:\n"
            "  --reference REF   the reference language to measure FILE against\n"
            "  --json            the report as one JSON object, for scripts\n"
            "  -h, --help        show this help\n"
            "\n"
            "Exit status: 0 no errors, 1 errors that would stop a save, 2 the loader\n"
            "refuses FILE or REF, 64 usage error, 66 a file can't be opened.\n");
    }
    // The empty result is what a caller gets for any command name not matched above.
    return QString();
}

QString version()
{
    // LEXIGRID_VERSION must expand to a string literal, because it is joined to the literals
    // around it at compile time. With the fallback this gives "lexigrid-tool unknown" followed by
    // a line break.
    return QStringLiteral("lexigrid-tool " LEXIGRID_VERSION "\n");
}

} // namespace ToolHelp
