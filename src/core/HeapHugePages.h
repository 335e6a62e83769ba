#pragma once

#include <QByteArray>

// Loading a large table grows the heap by tens of megabytes, Qt's own
// lists among it (a grid's header keeps 12 bytes a row). On a virtual
// machine each fresh 4 KB page costs some 10 us to map, more than the
// load's own work on it. glibc backs its large blocks with 2 MB pages when
// its tunable "glibc.malloc.hugetlb" is 1, but reads its tunables only as
// a process starts: so the program starts itself once more with it set.
namespace HeapHugePages {

// The GLIBC_TUNABLES to start again with, or an empty array to go on as
// is: when 'tunables' (the variable as it is) names the tunable already,
// by an earlier start or by the user, when the system's huge page mode
// 'mode' (the text of /sys/kernel/mm/transparent_hugepage/enabled) does
// not give huge pages on request only, or when glibc 'glibcVersion' is
// older than the tunable (2.35).
QByteArray restartTunables(const QByteArray &tunables, const QByteArray &mode,
                           const QByteArray &glibcVersion);

// Call first in main(), before any thread starts. Returns when the process
// goes on as it is, the restart not needed or refused; otherwise the
// program runs again from the start, with the same arguments.
void restartIfUseful(char *argv[]);

} // namespace HeapHugePages
