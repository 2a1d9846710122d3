// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace somnolux {

// Modes live in the captions of the buttons that switch them; a handler
// compares the whole caption, spaces included, with one of these.
inline constexpr std::string_view kNormalSpeed = " Норма ";
inline constexpr std::string_view kExtraSpeed = " Экстра ";
inline constexpr std::string_view kSync = " Синхр ";
inline constexpr std::string_view kAsync = " Асинхр ";
inline constexpr std::string_view kBlankForbid = " Запретить ";
inline constexpr std::string_view kBlankAllow = " Разрешить ";

} // namespace somnolux
