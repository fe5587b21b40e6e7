// The table of recent draws that a store gives the views at start-up, for tests of the views'
// figures that need no program. Header only.
#pragma once

#include "core/draw_store.h"

namespace kr::test {

// RecentDraws as BuildRecentDraws unrolls them from the store's ring; the shipped history by
// default.
inline RecentDraws RecentDrawsOf(const DrawStore& store = DrawStore()) {
    std::int32_t drawCount = 0;
    return store.Recent(drawCount);
}

} // namespace kr::test
