/*
 * Takes the process's peak working set, converted from bytes to MiB, or 0 when the query fails.
 */
#include "bench_support.h"

#include <windows.h>
#include <psapi.h>

double peakMiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0.0;
    return static_cast<double>(counters.PeakWorkingSetSize) / 1048576.0;
}
