// Where the draw file is kept by default: the XDG data folder, else ~/.local/share.
#include "storage/data_location.h"

#include <gtest/gtest.h>
#include <map>

namespace kr::storage {
namespace {

// Runs a table of made-up environments through DefaultDrawFilePath, which takes its variable
// lookup as a callable, so the test sets no real variable. A row expects either an exact path or a
// failure whose message points to --data FILE.
TEST(DefaultDrawFilePath, FollowsTheXdgDataFolderRules) {
    struct Case {
        const char* name;
        // A name left out of the map is unset; a name mapped to "" is set but empty.
        std::map<std::string, std::string> env;
        const char* path; // nullptr: no folder can be found
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set",
         {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}},
         "/data/kestrana/draws.sqlite3"},
        {"trailing slash", {{"XDG_DATA_HOME", "/data/"}}, "/data/kestrana/draws.sqlite3"},
        {"root folder", {{"XDG_DATA_HOME", "/"}}, "/kestrana/draws.sqlite3"},
        {"unset", {{"HOME", "/home/u"}}, "/home/u/.local/share/kestrana/draws.sqlite3"},
        {"empty",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.local/share/kestrana/draws.sqlite3"},
        {"relative is ignored",
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/kestrana/draws.sqlite3"},
        {"no HOME either", {}, nullptr},
        {"relative HOME", {{"HOME", "home"}}, nullptr},
    };
    for (const Case& c : cases) {
        // The rows share the same assertions, so the trace tells which one failed.
        SCOPED_TRACE(c.name);
        const auto env = c.env;
        Result<std::string> path =
            DefaultDrawFilePath([&env](const char* name) -> std::optional<std::string> {
                // A missing name must give nullopt, not "", or the "unset" row would merely repeat
                // the "empty" one.
                auto it = env.find(name);
                return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
            });
        if (c.path == nullptr) {
            ASSERT_FALSE(path.Ok());
            EXPECT_NE(path.Message().find("--data FILE"), std::string::npos) << path.Message();
        } else {
            // ASSERT leaves the test on failure, so Value() is read only from a result that is Ok.
            ASSERT_TRUE(path.Ok()) << path.Message();
            EXPECT_EQ(path.Value(), c.path);
        }
    }
}

} // namespace
} // namespace kr::storage
