// The numbers typed in data entry: one or two digits, ended by Enter or by a pause of one
// second, toggle that number as a click on its box does. This is the accumulation alone, on a
// clock the caller passes in (milliseconds of any steady clock), so it runs and is tested
// without a toolkit; the host feeds it keys and a timer and sends each number it completes
// to the view (cmTypedNumberFirst - 1 + number).
//
// The rules:
//   - a digit adds to the pending digits; a third digit first completes the two before it,
//     as Enter would, and then starts a new number;
//   - Enter completes the pending digits at once; Enter with none pending does nothing;
//   - the pending digits are complete once a second has passed since the last digit (Poll);
//     a digit typed after that pause completes them first, then starts a new number;
//   - a completed value outside 1..38 (0, 00, 39..99) is dropped: it toggles nothing.
#pragma once

#include <cstdint>
#include <optional>

namespace kr {

class TypedNumber {
public:
    using Millis = std::int64_t;
    static constexpr Millis kPause = 1000;

    // A digit 0..9 typed at `now`; the number it completed (see the rules), if any.
    std::optional<int> Digit(int digit, Millis now);
    // Enter at `now`: the pending number, if any, complete.
    std::optional<int> Enter(Millis now);
    // The pending number once the pause after its last digit has passed at `now`.
    std::optional<int> Poll(Millis now);
    // When Poll completes the pending digits; nothing while none are pending.
    std::optional<Millis> Deadline() const;
    // Drops the pending digits (the view closed, say).
    void Clear();

private:
    std::optional<int> Complete();

    int value_ = 0;
    int digits_ = 0; // 0..2
    Millis last_ = 0;
};

} // namespace kr
