// Work that the window's start runs beside it, on a thread of its own: the reading and
// checking of the draw file while Qt starts. That thread, and every thread it starts (the
// checks of the open run on threads of their own), runs at a lower priority than the
// window's thread, so that where they share a processor with it or with the display server,
// whose answers Qt's start waits for, those go first. On an idle machine the work runs as fast
// as before; where they met, Qt's start took twice as long.
// (On Linux a thread's nice value is its own, and a thread starts with its creator's.)
#pragma once

#include <algorithm>
#include <future>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace kr::qt {

// How much lower: nice values run from -20 to 19, and 19 steps from the default gives the work
// about one part in seventy of a processor it shares with a thread at the default (weights
// 15 and 1024). Less was not enough: at 10 (about a tenth), Qt's start still took twice as
// long in some runs. On a machine with a processor to spare the work runs at full speed.
inline constexpr int kBehindTheWindowNice = 19;

// Lowers the calling thread's priority by kBehindTheWindowNice (to 19 at most). A failure
// changes nothing and is not an error: the work only runs as it did before.
inline void PutThisThreadBehindTheWindow() {
    const auto self = static_cast<id_t>(gettid());
    const int now = getpriority(PRIO_PROCESS, self);
    setpriority(PRIO_PROCESS, self, std::min(now + kBehindTheWindowNice, 19));
}

// Runs task() on a thread of its own behind the window; the future gives its result.
template <typename Task> auto StartBehindTheWindow(Task task) {
    return std::async(std::launch::async, [task = std::move(task)]() mutable {
        PutThisThreadBehindTheWindow();
        return task();
    });
}

} // namespace kr::qt
