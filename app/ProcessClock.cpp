/*
 * Reads the process's age, processor time and peak memory from Linux's /proc, the system clocks
 * and getrusage. Age is measured from two starting points: the kernel's start time for the
 * process, and a steady clock reading taken as static objects are made.
 */
#include "app/ProcessClock.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace Upright {
namespace {

// Must stay at namespace scope: inside a function it would be set at the first call instead of at
// load.
const auto kLoaded = std::chrono::steady_clock::now();

double Milliseconds(const timeval& t) {
    return t.tv_sec * 1000.0 + t.tv_usec / 1000.0;
}

// Field 22 of /proc/self/stat: the start time in clock ticks since boot. The command name (field 2)
// may hold spaces, so the fields are counted after its closing parenthesis.
std::optional<double> StartTicks() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Searches from the end because the command name may itself contain a closing parenthesis.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // The first word after the parenthesis is field 3, so counting starts there; a line that ends
    // early gives none.
    for (int index = 3; index <= 22 && fields >> field; ++index)
        if (index == 22)
            return std::stod(field);
    return std::nullopt;
}

}  // namespace

std::optional<double> ProcessClock::MillisecondsSinceExec() {
    const std::optional<double> ticks = StartTicks();
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    // The start time counts from boot, so it needs a clock that does too. The tick rate is checked
    // because it is a divisor below.
    if (!ticks || perSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return std::nullopt;
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    // At 100 ticks a second, a start at tick 500000 is 5000000 ms after boot; with the clock at
    // 5000.25 s the result is 250 ms.
    return nowMs - *ticks * 1000.0 / static_cast<double>(perSecond);
}

double ProcessClock::MillisecondsSinceLoad() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded).count();
}

double ProcessClock::CpuMilliseconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
}

double ProcessClock::PeakResidentMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // reported in KiB
}

}  // namespace Upright
