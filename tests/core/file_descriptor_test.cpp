/*
 * Checks reading a descriptor in bounded pieces and closing it through its owner. PipeHolding
 * supplies a readable end with known bytes, UniqueFd takes it over, and ReadChunks passes the
 * pieces to a callback whose return value says whether to go on.
 */
#include "core/file_descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kr {
namespace {

// A pipe holding `bytes`, its writing end closed, so that reading it ends.
int PipeHolding(const std::string& bytes) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return -1;
    }
    // Nobody reads yet, so the bytes must fit the pipe's buffer or this call would block.
    const ssize_t written = ::write(ends[1], bytes.data(), bytes.size());
    ::close(ends[1]);
    // A short or failed write also closes the reading end, since the caller gets just -1 and could
    // not close it.
    if (written != static_cast<ssize_t>(bytes.size())) {
        ::close(ends[0]);
        return -1;
    }
    return ends[0];
}

TEST(ReadChunks, HandsOverEveryByteInPiecesOfAtMostTheChunk) {
    const UniqueFd fd(PipeHolding("abcdefgh"));
    ASSERT_TRUE(fd.Valid());
    std::vector<std::string> pieces;
    EXPECT_EQ(ReadChunks(fd.Get(), 3,
                         [&](std::string_view piece) {
                             pieces.emplace_back(piece);
                             return true;
                         }),
              0);
    EXPECT_EQ(pieces, (std::vector<std::string>{"abc", "def", "gh"}));
}

TEST(ReadChunks, StopsWhenTheTakerSaysSo) {
    const UniqueFd fd(PipeHolding("abcdefgh"));
    ASSERT_TRUE(fd.Valid());
    std::string taken;
    EXPECT_EQ(ReadChunks(fd.Get(), 3,
                         [&](std::string_view piece) {
                             // Stopping early still returns 0: it is the taker's choice, not a
                             // read error.
                             taken += piece;
                             return false;
                         }),
              0);
    EXPECT_EQ(taken, "abc");
}

TEST(ReadChunks, AFailedReadGivesItsError) {
    // A directory can be opened for reading, but read() on it fails with EISDIR, which gives a
    // dependable error.
    const UniqueFd folder(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder.Valid());
    int calls = 0;
    EXPECT_EQ(ReadChunks(folder.Get(), 16,
                         [&](std::string_view) {
                             ++calls;
                             return true;
                         }),
              EISDIR);
    EXPECT_EQ(calls, 0);
}

TEST(UniqueFd, ClosesItsDescriptor) {
    int raw = -1;
    {
        const UniqueFd fd(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(fd.Valid());
        // The bare number is kept to ask about it after the owner is gone. Nothing may open a
        // descriptor in between, as the number could be reused.
        raw = fd.Get();
    }
    EXPECT_EQ(::fcntl(raw, F_GETFD), -1); // no longer open
    EXPECT_FALSE(UniqueFd(-1).Valid());
}

} // namespace
} // namespace kr
