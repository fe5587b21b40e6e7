// The one way the program reports that an operation failed. An operation that can fail
// returns a Status (nothing else to give back) or a Result<T> (a value on success); both are
// [[nodiscard]], so a caller cannot drop a failure without saying so. A failure carries one
// line of text for the user that says what failed and where ("history index 144: number 13
// appears twice", "cannot write out.png: No space left on device").
//
// Nothing here throws or aborts; a success carries no message.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace kr {

class [[nodiscard]] Status {
public:
    // Success.
    Status() = default;
    static Status Success() { return Status(); }
    // A failure; an empty message is reported as "failed".
    static Status Failure(std::string message) {
        Status s;
        s.ok_ = false;
        s.message_ = message.empty() ? std::string("failed") : std::move(message);
        return s;
    }

    bool Ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // The failure's text; empty for a success.
    const std::string& Message() const { return message_; }

    // The same failure with `context` in front ("store.sqlite3: " + message); a success
    // stays a success.
    Status WithContext(const std::string& context) const {
        return ok_ ? *this : Failure(context + message_);
    }

private:
    bool ok_ = true;
    std::string message_;
};

// A value, or the failure that kept the operation from producing one.
template <class T> class [[nodiscard]] Result {
public:
    // Success with a value.
    Result(T value) : value_(std::move(value)) {}
    // A failure; `status` must not be a success (a success without a value is reported as
    // the failure "no value").
    Result(Status status)
        : status_(status.Ok() ? Status::Failure("no value") : std::move(status)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    const Status& GetStatus() const { return status_; }
    const std::string& Message() const { return status_.Message(); }

    // The value; only for a success.
    T& Value() & { return *value_; }
    const T& Value() const& { return *value_; }
    T&& Value() && { return std::move(*value_); }

private:
    std::optional<T> value_;
    Status status_;
};

} // namespace kr
