// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ends with an exception no one handles, as a crashing program would, so
// that the test run shows what Wine does then.

#include <windows.h>

int main()
{
    RaiseException(0xE0000042, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    return 0;
}
