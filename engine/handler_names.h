// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/handlers.h"

#include <string_view>

namespace somnolux {

// The form's handlers by name, so that the form description can bind an
// event to a handler by writing its name.
using Handler = void (TForm1::*)(TForm1::Sender);

// The handler of that name, or nullptr when the form has none.
Handler handlerNamed(std::string_view name);

} // namespace somnolux
