// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The error box where it is most likely met: a program out of file
// descriptors, whose start cannot have its timer.
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"

#include <QElapsedTimer>
#include <QTest>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>

using namespace somnolux::e2e;

namespace {

constexpr int kBoxTimeoutMs = 10000;
// Whether the program was built with the undefined-behaviour sanitizer,
// whose type checks need a free descriptor each.
constexpr bool kTypeChecksNeedDescriptors = SOMNOLUX_TYPE_CHECKS_NEED_DESCRIPTORS != 0;
// A window closed while nothing holds the program up ends it at once.
constexpr int kPromptExitMs = 5000;

// The numbers of the descriptors the process has open.
std::set<int> openDescriptors(qint64 pid)
{
    std::set<int> numbers;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        numbers.insert(std::stoi(entry.path().filename().string()));
    return numbers;
}

// Lowers the process's limit on open files to the lowest number it has
// free, so that it can open no more; the limit then reads like
// `prlimit --nofile=N:N`. False if the program was not at rest (its
// descriptors changed while they were read) or the limit was refused.
bool exhaustDescriptors(qint64 pid)
{
    const std::set<int> before = openDescriptors(pid);
    QTest::qWait(300);
    const std::set<int> open = openDescriptors(pid);
    if (open.empty() || open != before)
        return false;
    rlim_t lowestFree = 0;
    while (open.count(static_cast<int>(lowestFree)) != 0)
        ++lowestFree;
    const rlimit limit{lowestFree, lowestFree};
    return ::prlimit(static_cast<pid_t>(pid), RLIMIT_NOFILE, &limit, nullptr) == 0;
}

// A window of the program's other than its main window.
std::optional<XDisplay::Window> otherWindow(ProgramRun& run, XDisplay& display)
{
    for (const XDisplay::Window window : display.windowsOf(run.process().processId()))
        if (window != run.window())
            return window;
    return std::nullopt;
}

// Painted: the box's red error icon and its dark text are on the screen
// (an unpainted window shows what lay beneath it, the cream page, whose
// idle state has no red).
bool boxPainted(const QImage& box)
{
    return !box.isNull() && inkPixels(box, box.rect(), Ink::Red) >= 50 &&
           inkPixels(box, box.rect(), Ink::Black) >= 20;
}

} // namespace

class ErrorBox : public QObject {
    Q_OBJECT

private slots:
    void outOfDescriptors();
};

// " ОС " in a program that can open no more files: its timer cannot be
// made, and the box that says so paints (over MIT-SHM, where Qt's image
// needs a descriptor of its own), closes on Return, and the program goes
// on and ends with exit status 0 when its window is closed.
void ErrorBox::outOfDescriptors()
{
    if (kTypeChecksNeedDescriptors)
        QSKIP("the sanitizer's type checks fail in a program out of descriptors");
    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    QVERIFY2(desktop.display().hasExtension("MIT-SHM"), "the X server has no MIT-SHM");
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM), {},
                   [](QProcess& process) {
                       QProcessEnvironment environment = process.processEnvironment();
                       environment.remove(QStringLiteral("QT_XCB_NO_MITSHM"));
                       process.setProcessEnvironment(environment);
                   });
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    QVERIFY2(exhaustDescriptors(run.process().processId()),
             "could not limit the program's open files");

    QVERIFY(run.pressKeys({QStringLiteral("Tab"), QStringLiteral("space")}));
    QElapsedTimer clock;
    clock.start();
    std::optional<XDisplay::Window> box;
    while (!box && clock.elapsed() < kBoxTimeoutMs && run.isRunning(20))
        box = otherWindow(run, desktop.display());
    QVERIFY2(box, qPrintable(QStringLiteral("no error box; ") + run.outcome()));
    QCOMPARE(desktop.display().title(*box), QStringLiteral("Somnolux"));
    QImage grab;
    while (!boxPainted(grab) && clock.elapsed() < kBoxTimeoutMs && run.isRunning(50))
        grab = desktop.display().grab(desktop.display().geometry(*box));
    QVERIFY2(boxPainted(grab),
             qPrintable(QStringLiteral("the error box was never painted (%1); ")
                            .arg(keepForInspection(grab, QStringLiteral("error_box"))) +
                        run.outcome()));

    QVERIFY(run.pressKeys({QStringLiteral("Return")}));
    clock.restart();
    while (otherWindow(run, desktop.display()) && clock.elapsed() < kBoxTimeoutMs)
        run.isRunning(20);
    QVERIFY2(!otherWindow(run, desktop.display()), "Return did not close the error box");
    // The loop goes on: the page is drawn again where the box was, with the
    // start panel still up (the start stopped at its timer).
    QImage page;
    while (clock.elapsed() < kBoxTimeoutMs && run.isRunning(20)) {
        page = run.grabPage();
        if (!page.isNull() && inkPixels(page, page.rect(), Ink::Red) == 0 &&
            inkPixels(page, kPanel, Ink::Black) > 0)
            break;
    }
    QVERIFY2(!page.isNull() && inkPixels(page, page.rect(), Ink::Red) == 0,
             qPrintable(QStringLiteral("the page was not drawn again (%1)")
                            .arg(keepForInspection(page, QStringLiteral("after_error_box")))));

    clock.restart();
    run.requestClose();
    QVERIFY2(
        run.waitForExit(kPromptExitMs),
        qPrintable(QStringLiteral("closing the window did not end the program; ") + run.outcome()));
    qInfo("ended %lld ms after the close", clock.elapsed());
    QVERIFY2(run.process().exitStatus() == QProcess::NormalExit, qPrintable(run.outcome()));
    QCOMPARE(run.process().exitCode(), 0);
}

QTEST_GUILESS_MAIN(ErrorBox)
#include "error_box_test.moc"
