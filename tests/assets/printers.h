// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assets/picture.h"

#include <ostream>

namespace somnolux::assets {

// Readable failure messages: GoogleTest finds this by argument lookup.
inline void PrintTo(const Rgb& colour, std::ostream* out)
{
    *out << "rgb(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue}
         << ")";
}

} // namespace somnolux::assets
