// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <string>
#include <string_view>
#include <vector>

namespace somnolux::window {

// A message Qt logged while the application object was being made.
struct StartupMessage {
    QtMsgType type;
    std::string text;
};

// The one line the program prints when Qt gives up during start-up. When
// no display could be opened: where an X server runs at the display but
// refused the program (`refusingDisplay`, its name), that refusal; else a
// hint to start it under a virtual X server (with `command`, the way the
// user started the program). Otherwise Qt's own reason, the fatal message's
// first sentence followed by the messages that led to it.
std::string startupFailureLine(const std::vector<StartupMessage>& earlier, std::string_view fatal,
                               std::string_view command, std::string_view refusingDisplay = {});

// The one line the program prints instead of its window on a screen of
// `depth` bits per pixel: a screen of 256 colours or fewer, on which Qt
// paints nothing at all and the window would stay black, is refused.
// Empty where the screen will do (or its depth is not known). `display`
// names the display, where known.
std::string unusableScreenLine(int depth, std::string_view display);

// `word` as one word for a POSIX shell: as it is when that is safe,
// otherwise in single quotes.
std::string shellWord(std::string_view word);

} // namespace somnolux::window
