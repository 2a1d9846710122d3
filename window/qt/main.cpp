// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/application.h"

int main(int argc, char* argv[])
{
    // The program takes no command line: Qt sees its name alone, so no option
    // of Qt's (-reverse, -style, -platform ...) can change the window.
    static char fallbackName[] = "somnolux";
    char* qtArguments[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    return somnolux::window::runApplication(qtArgc, qtArguments);
}
