// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Takes the README's picture of the window: the real program on a private
// virtual X server, grabbed once its first page is drawn and before any
// exercise starts, so the picture never holds a flashing frame.
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"

#include <QCoreApplication>
#include <QImage>
#include <cstdio>

using namespace somnolux::e2e;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    Desktop desktop;
    if (!desktop.problem().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(desktop.problem()));
        return 1;
    }
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM));
    if (!run.waitForWindow() || !run.waitUntilIdleShown()) {
        std::fprintf(stderr, "the window did not come up: %s\n", qPrintable(run.outcome()));
        return 1;
    }
    const QImage window = desktop.display().grab(run.clientArea());
    run.requestClose();
    run.waitForExit();
    if (!window.save(QString::fromLocal8Bit(argv[1]), "PNG", 0)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
