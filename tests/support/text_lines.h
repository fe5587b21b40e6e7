// A text cut into its lines, for tests that read what a program printed or wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace kr::testing {

// The lines of `text` without their '\n'; a last line without one counts too.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace kr::testing
