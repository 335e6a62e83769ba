#pragma once

// Exit statuses of lexigrid-tool. 64 and up are the codes of <sysexits.h>,
// so scripts can tell a bad call or a bad disk from a bad table.
enum ExitStatus {
    ExitOk = 0,
    ExitWarnings = 1,    // check: the file loads but would not save back unchanged
    ExitRefused = 2,     // the input table was refused
    ExitUsage = 64,      // EX_USAGE: unknown option, missing argument
    ExitNoInput = 66,    // EX_NOINPUT: an input file can't be opened
    ExitCantCreate = 73, // EX_CANTCREAT: the output file can't be created
    ExitIoError = 74,    // EX_IOERR: reading or writing failed midway
};
