// kestrana-probe: plays a step script into the program without any window system and prints
// what it sees as JSON Lines. See hosts/headless/probe.h.
#include "hosts/headless/probe.h"
#include "storage/data_location.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return kr::probe::ProbeMain(args, std::cin, std::cout, std::cerr,
                                kr::storage::ProcessEnvironment, kr::LockPlace::FromEnvironment());
}
