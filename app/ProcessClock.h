#pragma once

#include <optional>

namespace Upright {

// How long the process has been running and what it has used, for the window's benchmark figures.
class ProcessClock {
  public:
    // Milliseconds since the kernel started the process (to its 10 ms clock tick), or none where
    // the process's start time cannot be read.
    static std::optional<double> MillisecondsSinceExec();
    // Milliseconds since this program's static objects were made (just before main()).
    static double MillisecondsSinceLoad();
    // Processor time of every thread of the process (user and system), in milliseconds.
    static double CpuMilliseconds();
    // The largest resident set the process has had, in MiB.
    static double PeakResidentMegabytes();
};

}  // namespace Upright
