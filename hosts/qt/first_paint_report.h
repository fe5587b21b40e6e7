// The start-up benchmark's protocol (bench/startup/): with KESTRANA_EXIT_AFTER_FIRST_PAINT=1
// a program prints, at its first paint of the client area, one line on standard error
//     first-paint realtime_ns=<CLOCK_REALTIME> vmhwm_kb=<peak resident size>
// and then exits. Both `kestrana` and the bare Qt window it is compared with report through
// this header, so the two measure the same thing.
#pragma once

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

namespace kr::qt {

// Whether the benchmark asked for the report.
inline bool FirstPaintReportWanted() {
    const char* flag = std::getenv("KESTRANA_EXIT_AFTER_FIRST_PAINT");
    return flag != nullptr && std::string(flag) == "1";
}

// Peak resident set size of this process in kB, from /proc; 0 when unknown.
inline long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

// Prints the report line.
inline void ReportFirstPaint() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    std::cerr << "first-paint realtime_ns=" << ns << " vmhwm_kb=" << PeakMemoryKb() << "\n";
}

} // namespace kr::qt
