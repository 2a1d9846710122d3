// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace somnolux::bench {

// The options of a measuring tool, read from its command line by one table:
// each option names where its value goes. An option the table does not
// know, a missing value or a number that is not one goes to the tool's usage
// message, which does not return.
class CommandLine {
public:
    using Usage = void (*)(const char* why);

    explicit CommandLine(Usage usage) : usage_(usage) {}

    CommandLine& flag(std::string_view name, bool& target)
    {
        return add(name, false, [&target](const char*) { target = true; });
    }
    CommandLine& flag(std::string_view name, std::function<void()> set)
    {
        return add(name, false, [set = std::move(set)](const char*) { set(); });
    }
    CommandLine& text(std::string_view name, std::string& target)
    {
        return add(name, true, [&target](const char* value) { target = value; });
    }
    template <typename Number> CommandLine& number(std::string_view name, Number& target)
    {
        return add(name, true, [&target, usage = usage_](const char* value) {
            target = read<Number>(value, usage);
        });
    }
    template <typename Number>
    CommandLine& number(std::string_view name, std::optional<Number>& target)
    {
        return add(name, true, [&target, usage = usage_](const char* value) {
            target = read<Number>(value, usage);
        });
    }
    // A bare word among the options, once.
    CommandLine& word(std::function<void(const char*)> take)
    {
        word_ = std::move(take);
        return *this;
    }

    // Reads argv[first] onwards.
    void parse(int argc, char** argv, int first) const;

    // A value read whole as a number.
    template <typename Number> static Number read(const char* text, Usage usage)
    {
        Number value{};
        const char* end = text + std::strlen(text);
        const auto [stop, error] = std::from_chars(text, end, value);
        if (error != std::errc{} || stop != end)
            usage("not a number where one was expected");
        return value;
    }

private:
    struct Option {
        std::string_view name;
        bool takesValue;
        std::function<void(const char*)> apply;
    };

    CommandLine& add(std::string_view name, bool takesValue, std::function<void(const char*)> apply)
    {
        options_.push_back({name, takesValue, std::move(apply)});
        return *this;
    }

    Usage usage_;
    std::vector<Option> options_;
    std::function<void(const char*)> word_;
};

} // namespace somnolux::bench
