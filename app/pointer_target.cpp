#include "app/pointer_target.h"

#include "archives/trend_graph.h"
#include "shell/chart_parts.h"
#include "views/patterns_analysis.h"

#include <algorithm>

namespace kr {
namespace {

constexpr int kHalfPitch = 7; // half the 15 pixels between two bars, rounded down
constexpr int kChartTop = 5;  // the vertical axis's top
constexpr int kChartBottom = kBarStubTop;

// Regression Analyzer: the span rows and the chart of the 200 slots.
constexpr int kRegressionRowPitch = 15; // row k's text top is at 15 k + 3
constexpr int kRegressionRowLeft = 10;
constexpr int kRegressionRowRight = 630;
constexpr int kRegressionColumnStarts[] = {10, 130, 280, 470}; // label, factor, Cor=, Freq=
constexpr int kRegressionChartTop = 95;     // the hit lines' top
constexpr int kRegressionChartBottom = 371; // the slot ticks' foot

// Skipping Habit Table: the 10 x 10 boxes between the grid lines.
constexpr int kSkipGridLeft = 139;
constexpr int kSkipGridTop = 63;
constexpr int kSkipCellWidth = 40;
constexpr int kSkipCellHeight = 30;
constexpr int kSkipRows = 10;

// Trend Graph: the area its paint fills, and how far off the walk's ends a point is found.
constexpr int kTrendAreaTop = 3;
constexpr int kTrendAreaBottom = 394;
constexpr int kTrendEndReach = 3;

PointerTarget BarTarget(ViewMode view, int number) {
    return PointerTarget{view, PointerTarget::Kind::Bar, number, -1, -1, -1};
}

std::optional<PointerTarget> BarTargetAt(ViewMode view, int x, int y, int skipped = 0) {
    const std::optional<int> number = BarNumberAt(x, y);
    if (!number || *number == skipped) {
        return std::nullopt;
    }
    return BarTarget(view, *number);
}

// The slot 1..200 whose three pixel columns first..first + 2 hold x, where slot s's columns
// start at 3 s + offset; nothing outside slots 1..200.
std::optional<int> SlotOfColumn(int x, int offset) {
    const int from = x - offset;
    if (from < 3) {
        return std::nullopt;
    }
    const int slot = from / 3;
    return slot <= kRingSlots ? std::optional<int>(slot) : std::nullopt;
}

std::optional<PointerTarget> RegressionTargetAt(const AppState& state, int x, int y) {
    const int tested = state.testedNumber;
    if (x >= kRegressionRowLeft && x <= kRegressionRowRight && y >= kRegressionRowPitch + 3 &&
        y < kRegressionRowPitch * 6 + 3) {
        const int span = (y - 3) / kRegressionRowPitch;
        int column = 0;
        for (int c = 0; c < 4; ++c) {
            if (x >= kRegressionColumnStarts[c]) {
                column = c;
            }
        }
        return PointerTarget{ViewMode::RegressionAnalyzer, PointerTarget::Kind::Cell, tested,
                             span, column, -1};
    }
    if (y < kRegressionChartTop || y > kRegressionChartBottom) {
        return std::nullopt;
    }
    const std::optional<int> slot = SlotOfColumn(x, 17); // line 3 s + 18, columns from 3 s + 17
    if (!slot) {
        return std::nullopt;
    }
    const std::int32_t index = RecentSlotDrawIndex(state.drawCount, *slot);
    if (index < 0) {
        return std::nullopt;
    }
    return PointerTarget{ViewMode::RegressionAnalyzer, PointerTarget::Kind::Point, tested, -1,
                         *slot, index};
}

std::optional<PointerTarget> PatternsTargetAt(const AppState& state, int x, int y) {
    const std::optional<int> number = PatternsNumberAt(y);
    const std::optional<int> slot = SlotOfColumn(x, 16); // marks at 3 s + 17, columns from 3 s + 16
    if (!number || !slot) {
        return std::nullopt;
    }
    const std::int32_t index = RecentSlotDrawIndex(state.drawCount, *slot);
    if (index < 0) {
        return std::nullopt;
    }
    return PointerTarget{ViewMode::Patterns, PointerTarget::Kind::Cell, *number, *number, *slot,
                         index};
}

std::optional<PointerTarget> SkipTargetAt(const AppState& state, int x, int y) {
    const int dx = x - kSkipGridLeft;
    const int dy = y - kSkipGridTop;
    if (dx < 0 || dy < 0 || dx >= kSkipCellWidth * 10 || dy >= kSkipCellHeight * kSkipRows) {
        return std::nullopt;
    }
    return PointerTarget{ViewMode::SkippingHabitTable, PointerTarget::Kind::Cell,
                         state.testedNumber, dy / kSkipCellHeight, dx / kSkipCellWidth, -1};
}

std::optional<PointerTarget> TrendTargetAt(const AppState& state, const DrawHistory& history,
                                           int x, int y) {
    if (y < kTrendAreaTop || y > kTrendAreaBottom || state.selectedDraw < 0) {
        return std::nullopt;
    }
    // The walk plots the draws selectedDraw .. drawLimit - 1, at most 600 and never past the
    // history (ComputeTrendWalk): step j at x = 7 + j is the draw selectedDraw + j - 1.
    const std::int64_t end = std::min<std::int64_t>(
        {static_cast<std::int64_t>(state.selectedDraw) + kTrendMaxDraws,
         static_cast<std::int64_t>(state.drawLimit), static_cast<std::int64_t>(history.size())});
    const std::int64_t steps = end - state.selectedDraw;
    if (steps < 1) {
        return std::nullopt;
    }
    const int step = x - kTrendStartX;
    if (step < 1 - kTrendEndReach || static_cast<std::int64_t>(step) > steps + kTrendEndReach) {
        return std::nullopt;
    }
    const int nearest = std::clamp(step, 1, static_cast<int>(steps));
    return PointerTarget{ViewMode::TrendGraph, PointerTarget::Kind::Point, state.testedNumber, -1,
                         nearest, state.selectedDraw + nearest - 1};
}

} // namespace

std::optional<int> BarNumberAt(int x, int y) {
    if (y < kChartTop || y > kChartBottom) {
        return std::nullopt;
    }
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        if (x >= BarX(n) - kHalfPitch && x <= BarX(n) + kHalfPitch) {
            return n;
        }
    }
    return std::nullopt;
}

std::int32_t RecentSlotDrawIndex(std::int32_t drawCount, int slot) {
    if (slot < 1 || slot > kRingSlots) {
        return -1;
    }
    const std::int32_t index = drawCount - kRecentSlots + slot;
    return index >= 0 ? index : -1;
}

std::optional<PointerTarget> PointerTargetAt(const AppState& state, const DrawHistory& history,
                                             int x, int y) {
    switch (ModeFromNumber(state.viewMode)) {
    case ViewMode::FrequencyAnalyzer:
    case ViewMode::OverdueChart:
    case ViewMode::FrequencyChart:
        return BarTargetAt(ModeFromNumber(state.viewMode), x, y);
    case ViewMode::ConjunctionAnalyzer:
        return BarTargetAt(ViewMode::ConjunctionAnalyzer, x, y, state.testedNumber);
    case ViewMode::RegressionAnalyzer:
        return RegressionTargetAt(state, x, y);
    case ViewMode::Patterns:
        return PatternsTargetAt(state, x, y);
    case ViewMode::SkippingHabitTable:
        return SkipTargetAt(state, x, y);
    case ViewMode::TrendGraph:
        return TrendTargetAt(state, history, x, y);
    default:
        return std::nullopt;
    }
}

} // namespace kr
