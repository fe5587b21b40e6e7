/*
 * Closes an owned descriptor at the end of its scope and passes what a descriptor yields to a
 * callback, piece by piece.
 */
#include "core/file_descriptor.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace kr {

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int ReadChunks(int fd, std::size_t chunkBytes, const std::function<bool(std::string_view)>& take) {
    std::string chunk(chunkBytes, '\0');
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        // The zero test comes first, so take is not handed an empty piece.
        if (n == 0 || !take(std::string_view(chunk.data(), static_cast<std::size_t>(n)))) {
            return 0;
        }
    }
}

} // namespace kr
