/*
 * Gathers typed digits into one pending value. Digit, Enter and Poll all finish it through
 * Complete, which empties the state. An empty result can also mean a value was dropped.
 */
#include "archives/typed_number.h"

#include "core/draw_record.h"

namespace kr {

std::optional<int> TypedNumber::Complete() {
    const int value = value_;
    const bool pending = digits_ > 0;
    // Cleared before the range test, so a rejected 39 leaves nothing pending.
    Clear();
    if (!pending || value < kLowestNumber || value > kHighestNumber) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> TypedNumber::Digit(int digit, Millis now) {
    if (digit < 0 || digit > 9) {
        return std::nullopt;
    }
    std::optional<int> completed;
    // Typing 1, 2, 3 quickly returns 12 and leaves 3 pending.
    if (digits_ == 2 || (digits_ > 0 && now - last_ >= kPause)) {
        completed = Complete();
    }
    value_ = value_ * 10 + digit;
    ++digits_;
    last_ = now;
    return completed;
}

std::optional<int> TypedNumber::Enter(Millis now) {
    (void)now; // Enter ends the digits whenever it comes
    return Complete();
}

std::optional<int> TypedNumber::Poll(Millis now) {
    if (digits_ == 0 || now - last_ < kPause) {
        return std::nullopt;
    }
    return Complete();
}

std::optional<TypedNumber::Millis> TypedNumber::Deadline() const {
    if (digits_ == 0) {
        return std::nullopt;
    }
    return last_ + kPause;
}

// last_ may stay stale: it is read only while digits are pending.
void TypedNumber::Clear() {
    value_ = 0;
    digits_ = 0;
}

} // namespace kr
