#include "archives/data_entry.h"

#include "core/draw_validation.h"

#include <utility>

namespace kr {

std::optional<int> EntryNumberAt(int x, int y) {
    if (!InEntryClickArea(x, y)) {
        return std::nullopt;
    }
    // Truncated toward zero; inside the area both quotients are positive, so this is the
    // whole part.
    const int k = static_cast<int>((x - 54) / 41.0);
    const int r = static_cast<int>((y - 140) / 39.0);
    if (k < 0 || k >= kEntryGridColumns || r < 0 || r >= kEntryGridRows) {
        return std::nullopt;
    }
    const int number = kEntryGridRows * k + r + 1;
    if (number > kHighestNumber) {
        return std::nullopt; // column 5, rows 3 to 6
    }
    return number;
}

bool ToggleEntryNumber(EntryPlaces& places, int number) {
    // Deselect: every place that holds the number is emptied.
    bool deselected = false;
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        if (places[static_cast<std::size_t>(j)] == number) {
            places[static_cast<std::size_t>(j)] = 0;
            deselected = true;
        }
    }
    // Select: into the first empty place, when there is one.
    if (!deselected) {
        for (int j = 1; j <= kNumbersPerDraw; ++j) {
            if (places[static_cast<std::size_t>(j)] == 0) {
                places[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(number);
                break;
            }
        }
    }
    // Sort: exchange places i and m (i < m) whenever i holds the larger value.
    for (int i = 1; i <= kNumbersPerDraw - 1; ++i) {
        for (int m = i + 1; m <= kNumbersPerDraw; ++m) {
            if (places[static_cast<std::size_t>(i)] > places[static_cast<std::size_t>(m)]) {
                std::swap(places[static_cast<std::size_t>(i)], places[static_cast<std::size_t>(m)]);
            }
        }
    }
    return deselected;
}

bool EntryIncomplete(const EntryPlaces& places) {
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        if (places[static_cast<std::size_t>(j)] == 0) {
            return true;
        }
    }
    return false;
}

std::string EntryProblem(const EntryPlaces& places) {
    int chosen = 0;
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        chosen += places[static_cast<std::size_t>(j)] != 0 ? 1 : 0;
    }
    if (chosen == kNumbersPerDraw) {
        return {};
    }
    return "Choose " + std::to_string(kNumbersPerDraw) + " numbers to save: " +
           std::to_string(chosen) + (chosen == 1 ? " is" : " are") + " chosen, " +
           std::to_string(kNumbersPerDraw - chosen) + " more to go.";
}

std::optional<DrawRecord> EntryRecord(const EntryPlaces& places) {
    DrawRecord record;
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        record.numbers[static_cast<std::size_t>(j - 1)] = places[static_cast<std::size_t>(j)];
    }
    // The store's own rule for a record: every number in 1..38 (so no empty place) and none
    // twice.
    if (!ValidateRecord(record)) {
        return std::nullopt;
    }
    return record;
}

} // namespace kr
