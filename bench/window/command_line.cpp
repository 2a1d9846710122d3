// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/command_line.h"

#include <algorithm>

namespace somnolux::bench {

// Walks argv from `first` and matches each argument by exact name, in the order the table was
// built; a value-taking option consumes the argument after it.
void CommandLine::parse(int argc, char** argv, int first) const
{
    bool wordTaken = false;
    for (int i = first; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto option = std::find_if(options_.begin(), options_.end(),
                                         [arg](const Option& o) { return o.name == arg; });
        if (option == options_.end()) {
            // An argument that names no option is refused when no word taker is set, when a word
            // was already taken, or when it starts with "--".
            if (!word_ || wordTaken || arg.starts_with("--"))
                usage_("unknown option");
            word_(argv[i]);
            wordTaken = true;
            continue;
        }
        if (!option->takesValue) {
            option->apply(nullptr);
            continue;
        }
        // A value-taking option in the last position has no value left to consume.
        if (i + 1 >= argc)
            usage_("an option lacks its value");
        option->apply(argv[++i]);
    }
}

} // namespace somnolux::bench
