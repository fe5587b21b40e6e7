// kestrana-probe: plays a step script into the program without any window system and prints
// what it sees as JSON Lines. See hosts/headless/probe.h.
#include "hosts/headless/probe.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return kr::probe::ProbeMain(
        args, std::cin, std::cout, std::cerr,
        [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            if (value == nullptr) {
                return std::nullopt;
            }
            return std::string(value);
        },
        kr::LockPlace::FromEnvironment());
}
