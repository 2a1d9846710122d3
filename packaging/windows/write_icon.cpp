// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon as an .ico file, for the Windows resources. A
// build-time tool of the machine that builds, standard library only, so a
// cross build can make it with the build machine's own compiler.
#include "assets/icon.h"

#include <cstdio>
#include <fstream>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: write_icon FILE.ico\n", stderr);
        return 2;
    }
    const std::vector<std::uint8_t> ico = somnolux::assets::encodeIco(somnolux::assets::drawIcon());
    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "write_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
