/*
 * Takes the process's own peak resident size from getrusage.
 */
#include "bench_support.h"

#include <sys/resource.h>

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}
