/*
 * Decides whether to restart the process with glibc's malloc asked to use huge pages, and performs
 * that restart. restartTunables makes the decision from given values alone: the kernel's
 * transparent huge page mode, the current GLIBC_TUNABLES and the glibc version. restartIfUseful
 * reads those from the system, sets the variable and executes the program again, restoring the
 * variable when the exec fails.
 */
#include "HeapHugePages.h"

#include <QVersionNumber>

#include <cstdio>
#include <cstdlib>

#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#include <unistd.h>
#endif

namespace HeapHugePages {

namespace {

constexpr char Tunable[] = "glibc.malloc.hugetlb";

// Example: "a=1:glibc.malloc.hugetlb=0" names the tunable, so a setting already given is left as
// it is.
bool namesTunable(const QByteArray &tunables)
{
    for (const QByteArray &setting : tunables.split(':')) {
        if (setting.startsWith(QByteArray(Tunable) + '='))
            return true;
    }
    return false;
}

} // namespace

QByteArray restartTunables(const QByteArray &tunables, const QByteArray &mode,
                           const QByteArray &glibcVersion)
{
    // With "[always]" the system gives huge pages unasked, with "[never]"
    // not at all: the tunable only matters when they are to be asked for.
    if (!mode.contains("[madvise]") || namesTunable(tunables))
        return {};
    const QVersionNumber version = QVersionNumber::fromString(QString::fromLatin1(glibcVersion));
    // An unreadable version counts as too old and gives no restart.
    if (version.isNull() || version < QVersionNumber(2, 35))
        return {};
    const QByteArray setting = QByteArray(Tunable) + "=1";
    // Example: tunables "x=2" become "x=2:glibc.malloc.hugetlb=1".
    return tunables.isEmpty() ? setting : tunables + ':' + setting;
}

void restartIfUseful(char *argv[])
{
#if defined(__GLIBC__)
    QByteArray mode;
    if (FILE *file = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r")) {
        char text[128] = {};
        if (std::fgets(text, sizeof text, file))
            mode = text;
        std::fclose(file);
    }
    const char *current = std::getenv("GLIBC_TUNABLES");
    // After the exec, the new process finds the tunable already named and gets an empty result, so
    // it does not restart again.
    const QByteArray tunables = restartTunables(current ? QByteArray(current) : QByteArray(), mode,
                                                gnu_get_libc_version());
    if (tunables.isEmpty())
        return;
    // Copied before setenv, since the pointer getenv returned may no longer hold the old value
    // after the variable changes.
    const QByteArray previous = current ? QByteArray(current) : QByteArray();
    if (setenv("GLIBC_TUNABLES", tunables.constData(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Refused: go on as before, the variable as it was.
    if (current)
        setenv("GLIBC_TUNABLES", previous.constData(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
#else
    Q_UNUSED(argv);
#endif
}

} // namespace HeapHugePages
