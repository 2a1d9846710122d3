// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace somnolux::app {

// What the dispatch of handlers needs from the toolkit underneath: an error
// box and the end of the event loop. Each front end supplies its own.
class ErrorBoxAndExit {
public:
    // Shows the message (UTF-8) in a modal error box and returns when the
    // user has closed it.
    virtual void showError(std::string_view message) = 0;
    // Ends the event loop; the process then exits with this code.
    virtual void quit(int exitCode) = 0;

protected:
    ~ErrorBoxAndExit() = default;
};

} // namespace somnolux::app
