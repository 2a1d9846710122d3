// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/handler_names.h"

#include <array>
#include <utility>

namespace somnolux {

Handler handlerNamed(std::string_view name)
{
    // Each name is spelled like the member it points to. The array's size of 8 has to match the
    // number of entries.
    static constexpr std::array<std::pair<std::string_view, Handler>, 8> kHandlers{{
        {"Button1Click", &TForm1::Button1Click},
        {"Button2Click", &TForm1::Button2Click},
        {"Button3Click", &TForm1::Button3Click},
        {"Button4Click", &TForm1::Button4Click},
        {"Button5Click", &TForm1::Button5Click},
        {"Button6Click", &TForm1::Button6Click},
        {"Button7Click", &TForm1::Button7Click},
        {"Button8Click", &TForm1::Button8Click},
    }};
    // A linear search that compares names exactly, case included, and returns the first match.
    for (const auto& [handlerName, handler] : kHandlers)
        if (handlerName == name)
            return handler;
    // Any name not in the table, including an empty one, ends up here.
    return nullptr;
}

} // namespace somnolux
