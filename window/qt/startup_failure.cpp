// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/startup_failure.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace somnolux::window {
namespace {

// What Qt's X11 platform logs when the display cannot be opened, whatever
// the reason (no DISPLAY, no server, refused by the server).
constexpr std::string_view kNoDisplay = "could not connect to display";

// Compares byte by byte, folding ASCII case with tolower; the cast to unsigned char keeps bytes
// above 127 from reaching tolower as negative values. An empty part is found in any non-empty
// text.
bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    const auto hit =
        std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    return hit != text.end();
}

// Keeps only the first line, then cuts after the first full stop followed by a space, keeping the
// stop: "Could not load. Reinstall." gives "Could not load."; with no such stop, the whole first
// line stays.
std::string_view firstSentence(std::string_view text)
{
    text = text.substr(0, text.find('\n'));
    const auto end = text.find(". ");
    return end == std::string_view::npos ? text : text.substr(0, end + 1);
}

// Strips spaces, tabs and newlines from both ends; blank or empty text gives an empty view.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\n");
    return text.substr(first, last - first + 1);
}

} // namespace

// Letters, digits and this punctuation pass unquoted; an empty word is never safe, so it becomes
// ''.
std::string shellWord(std::string_view word)
{
    const bool safe = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
               std::string_view("/._-+:,@%=").find(c) != std::string_view::npos;
    });
    if (safe)
        return std::string(word);
    std::string quoted = "'";
    for (const char c : word) {
        // A single quote cannot stand inside single quotes, so it closes the quote, adds an
        // escaped quote and reopens: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string unusableScreenLine(int depth, std::string_view display)
{
    // Qt paints on true-colour screens only: 15 and 16, 24 and 30 bits.
    constexpr int kDeepestRefused = 8;
    // Depths 1 to 8 are refused; zero or less means the depth is not known, and deeper screens are
    // left to Qt. Depth 8 gives 1 << 8 = 256 colours.
    if (depth <= 0 || depth > kDeepestRefused)
        return {};
    const std::string screen = display.empty() ? std::string("the screen")
                                               : "the screen of display " + std::string(display);
    return "somnolux: " + screen + " shows only " + std::to_string(1 << depth) + " colours (" +
           std::to_string(depth) + (depth == 1 ? " bit" : " bits") +
           " per pixel); the window needs 15 bits per pixel or more";
}

std::string startupFailureLine(const std::vector<StartupMessage>& earlier, std::string_view fatal,
                               std::string_view command, std::string_view refusingDisplay)
{
    // The failed display is recognised from Qt's earlier messages, not from the fatal one.
    const bool noDisplay = std::any_of(earlier.begin(), earlier.end(), [](const auto& message) {
        return containsIgnoringCase(message.text, kNoDisplay);
    });
    // A display that is known to refuse this user takes precedence over the generic virtual-server
    // hint.
    if (noDisplay && !refusingDisplay.empty())
        return "somnolux: the X server at display " + std::string(refusingDisplay) +
               " refused the connection: this user has no authorisation for it (see XAUTHORITY "
               "and xhost)";
    if (noDisplay)
        return "somnolux: cannot open a display; start it from a desktop session, or without one "
               "under a virtual X server: xvfb-run " +
               shellWord(command.empty() ? std::string_view("somnolux") : command);

    std::string line = "somnolux: " + std::string(trimmed(firstSentence(fatal)));
    std::string causes;
    for (const auto& message : earlier) {
        // Only warnings and worse count as causes; debug and info lines are dropped.
        if (message.type == QtDebugMsg || message.type == QtInfoMsg)
            continue;
        // Each message gives only its first line, trimmed; blank ones add nothing.
        const std::string_view text =
            trimmed(std::string_view(message.text).substr(0, message.text.find('\n')));
        if (text.empty())
            continue;
        // Causes are joined with semicolons: warnings A and B give " (A; B)" after the sentence.
        causes += causes.empty() ? "" : "; ";
        causes += text;
    }
    if (!causes.empty())
        line += " (" + causes + ")";
    return line;
}

} // namespace somnolux::window
