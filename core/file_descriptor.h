// A POSIX file descriptor owned by its scope, and reading one to its end in pieces.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace kr {

// Closes the descriptor it holds (when it holds one, fd >= 0) as it goes out of scope.
class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// Reads fd to its end in pieces of at most `chunkBytes` (> 0), handing each piece to `take`,
// which returns false to stop the reading there. A read interrupted by a signal is tried
// again. Returns 0 at the end or when `take` stopped it, or the errno of the read that
// failed.
int ReadChunks(int fd, std::size_t chunkBytes, const std::function<bool(std::string_view)>& take);

} // namespace kr
