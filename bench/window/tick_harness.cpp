// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Timing harness: the real program (its start-up, form, bindings and timers)
// on a real X server, measured from outside the handlers.
//
//   tick_harness ticks --interval 20|50 --seconds S [--csv FILE] [--check]
//                      [--pointer-away] [--stop-server S] [--x-server-nice N]
//                      [--no-shared-memory] [--same-deadline-floor] [--stop-at S]
//                      [--settle-ms MS] [--callgrind-through N]
//   tick_harness ticks --interval 20|50 --full [--csv FILE] [--soak]
//   tick_harness idle --seconds S
//   tick_harness startup --runs N
//   tick_harness kernel-timer --interval 20|50 --seconds S [--realtime]
//
// "ticks" starts a lucid-dream exercise (the speed switch first for 20 ms)
// and records every tick and the repaint after it; with --seconds it stops
// itself after that many seconds' worth of ticks, with --full the program
// runs until its own ten-minute limit ends it. "idle" shows the window
// without starting anything and counts what wakes the process. "startup"
// starts the program N times and times each from process start to the
// window's first paint. "kernel-timer" waits on a bare kernel timer (timerfd,
// absolute times on the monotonic clock) without Qt or a window: how late
// this machine wakes a sleeping thread, the floor under every tick figure;
// with --realtime at the priority the program asks for (SCHED_RR 10), where
// the process may take it.
// "ticks" also reads the X server's CPU time over the run and counts the
// repaints the server had not drawn by the next tick. --stop-server S stops
// the X server (SIGSTOP) for S seconds in the middle of the run, from a
// thread of its own, S seconds after the first tick with --stop-at S;
// --settle-ms MS starts the exercise that long after the window shows (0:
// the moment it is exposed) instead of a second after; --x-server-nice N sets the server's nice
// value (a desktop runs its compositor above ordinary work); --no-shared-memory turns off Qt's
// shared-memory backing store (QT_XCB_NO_MITSHM), to compare;
// --same-deadline-floor runs a bare kernel timer on Timer1's own deadlines in
// a thread beside it, at the GUI thread's scheduling, and compares the two
// deadline by deadline (see same_deadline_floor.h).
// "ticks" also reads what the program's X connection writes to its socket
// (tests/window/x_request_tap.h): the batches of screen changes in each
// tick's time (a tick split over several is one the screen showed in
// parts), the PutImage requests, and the requests of the GUI thread that
// waited for the server (tests/window/x_wait_shim.h) once the exercise ran.
// Under callgrind the steady part of a run (after its first second) is
// dumped on its own, to count the instructions of a tick; with
// --callgrind-through N, instead, the part from the start's click through
// the end of tick N ("start"), to count what the first ticks cost.
// Every mode prints a table and one RESULT line of
// key=value pairs for scripts.

#include "app/dispatcher.h"
#include "app/exercise_timers.h"
#include "bench/window/number_argument.h"
#include "bench/window/periodic_timer.h"
#include "bench/window/process_stats.h"
#include "bench/window/same_deadline_floor.h"
#include "bench/window/tick_recorder.h"
#include "bench/window/tick_stats.h"
#include "tests/window/x_request_tap.h"
#include "tests/window/x_wait_shim.h"
#include "window/application.h"
#include "window/main_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

extern char** environ;

namespace {

using namespace somnolux;
using namespace somnolux::bench;
using std::chrono::milliseconds;

// Runs a function for the events of one object (or of the whole
// application); returning true swallows the event.
class FunctionFilter final : public QObject {
public:
    using Function = std::function<bool(QObject*, QEvent*)>;
    FunctionFilter(Function function, QObject* parent)
        : QObject(parent), function_(std::move(function))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override { return function_(watched, event); }

private:
    Function function_;
};

struct Options {
    std::string mode;
    int intervalMs = 50;
    double seconds = 0;
    bool full = false;
    bool check = false;
    bool soak = false;
    bool pointerAway = false;
    bool realtime = false;
    bool noSharedMemory = false;
    bool sameDeadlineFloor = false;
    double stopServerS = 0;
    double stopAtS = -1;      // after the first tick; -1: half way
    int settleMs = -1;        // from the showing to the start; -1: the recorder's second
    int callgrindThrough = 0; // ticks dumped from the start's click; 0: the steady part
    std::optional<int> xServerNice;
    double maxGrowthMb = 1.0;
    int runs = 15;
    std::string csv;
    std::int64_t spawnNs = 0;
};

[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr,
                 "tick_harness: %s\n"
                 "usage: tick_harness ticks --interval 20|50 (--seconds S | --full)\n"
                 "                    [--csv FILE] [--pointer-away] [--check]\n"
                 "                    [--stop-server S [--stop-at S]] [--x-server-nice N]\n"
                 "                    [--no-shared-memory] [--settle-ms MS]\n"
                 "                    [--callgrind-through N]\n"
                 "                    [--soak [--max-growth-mb M]]\n"
                 "       tick_harness idle --seconds S\n"
                 "       tick_harness startup --runs N\n"
                 "       tick_harness kernel-timer --interval 20|50 --seconds S [--realtime]\n",
                 why);
    std::exit(64);
}

Options parseOptions(int argc, char** argv)
{
    if (argc < 2)
        usage("no mode given");
    Options o;
    o.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> const char* {
            if (i + 1 >= argc)
                usage("an option lacks its value");
            return argv[++i];
        };
        if (arg == "--interval")
            o.intervalMs = parseNumber<int>(value(), usage);
        else if (arg == "--seconds")
            o.seconds = parseNumber<double>(value(), usage);
        else if (arg == "--full")
            o.full = true;
        else if (arg == "--csv")
            o.csv = value();
        else if (arg == "--check")
            o.check = true;
        else if (arg == "--soak")
            o.soak = o.full = true;
        else if (arg == "--same-deadline-floor")
            o.sameDeadlineFloor = true;
        else if (arg == "--pointer-away")
            o.pointerAway = true;
        else if (arg == "--realtime")
            o.realtime = true;
        else if (arg == "--no-shared-memory")
            o.noSharedMemory = true;
        else if (arg == "--stop-server")
            o.stopServerS = parseNumber<double>(value(), usage);
        else if (arg == "--settle-ms")
            o.settleMs = parseNumber<int>(value(), usage);
        else if (arg == "--callgrind-through")
            o.callgrindThrough = parseNumber<int>(value(), usage);
        else if (arg == "--stop-at")
            o.stopAtS = parseNumber<double>(value(), usage);
        else if (arg == "--x-server-nice")
            o.xServerNice = parseNumber<int>(value(), usage);
        else if (arg == "--max-growth-mb")
            o.maxGrowthMb = parseNumber<double>(value(), usage);
        else if (arg == "--runs")
            o.runs = parseNumber<int>(value(), usage);
        else if (o.mode == "startup-child" && o.spawnNs == 0)
            o.spawnNs = parseNumber<std::int64_t>(argv[i], usage);
        else
            usage("unknown option");
    }
    if (o.mode == "ticks") {
        if (o.intervalMs != 20 && o.intervalMs != 50)
            usage("the program ticks at 20 or 50 ms");
        if (o.full == (o.seconds > 0))
            usage("give either --seconds or --full");
    } else if (o.mode == "idle") {
        if (o.seconds <= 0)
            usage("give --seconds");
    } else if (o.mode == "kernel-timer") {
        if (o.intervalMs <= 0 || o.seconds <= 0)
            usage("give --interval and --seconds");
    } else if (o.mode == "startup") {
        if (o.runs < 1)
            usage("give --runs of at least 1");
    } else if (o.mode != "startup-child") {
        usage("unknown mode");
    }
    return o;
}

double ms(std::int64_t ns)
{
    return static_cast<double>(ns) / 1e6;
}
double mb(std::int64_t kb)
{
    return static_cast<double>(kb) / 1024.0;
}

// --- ticks ---------------------------------------------------------------

// For the report of the process's very end: when the exercise started, when
// the event loop returned, and when the harness had finished its own report,
// whose time is left out.
std::int64_t g_exerciseStartNs = 0;
std::int64_t g_loopEndNs = 0;
std::int64_t g_reportDoneNs = 0;

void reportExit()
{
    if (g_reportDoneNs == 0)
        return;
    const double exitMs = ms(g_loopEndNs - g_exerciseStartNs + nowNs() - g_reportDoneNs);
    std::printf("  %-32s %.1f ms after the start (the harness's report left out)\n", "process exit",
                exitMs);
    std::printf("RESULT exit_ms=%.3f\n", exitMs);
    std::fflush(stdout);
}

// Every tick; with a floor on the same deadlines, its wake-ups go beside, to
// "FILE.floor.csv", by deadline (slot), as the ticks' own "slot" column counts
// them.
void writeCsv(const std::string& path, const RunResult& run, const SameDeadlineFloor& floor)
{
    std::ofstream out(path);
    out << "tick,start_us,end_us,paint_end_us,period_us,grid_offset_us,latency_us,late,painted,"
           "paint_events,slot,start_late_us\n";
    const std::int64_t intervalNs = run.interval.count() * 1'000'000;
    std::int64_t previous = 0;
    for (std::size_t i = 0; i < run.ticks.size(); ++i) {
        const TickRecord& t = run.ticks[i];
        const bool last = i + 1 == run.ticks.size();
        const bool late = !last && (t.paintEndNs < 0 || t.paintEndNs > run.ticks[i + 1].startNs);
        const std::int64_t slot = slotOf(t.startNs, run.slotOriginNs, intervalNs);
        char line[256];
        std::snprintf(
            line, sizeof line, "%zu,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%u,%u,%lld,%.3f\n", i + 1,
            static_cast<double>(t.startNs) / 1e3, static_cast<double>(t.endNs) / 1e3,
            t.paintEndNs < 0 ? -1.0 : static_cast<double>(t.paintEndNs) / 1e3,
            static_cast<double>(t.startNs - previous) / 1e3,
            static_cast<double>(t.startNs - static_cast<std::int64_t>(i + 1) * intervalNs) / 1e3,
            t.paintEndNs < 0 ? -1.0 : static_cast<double>(t.paintEndNs - t.endNs) / 1e3,
            late ? 1 : 0, t.paintedMask, t.paintEvents, static_cast<long long>(slot),
            static_cast<double>(t.startNs - run.slotOriginNs - slot * intervalNs) / 1e3);
        out << line;
        previous = t.startNs;
    }
    if (!out)
        std::fprintf(stderr, "tick_harness: could not write %s\n", path.c_str());
    if (!floor.started())
        return;
    std::ofstream floorOut(path + ".floor.csv");
    floorOut << "slot,late_us\n";
    const std::vector<double>& late = floor.latenessMs();
    for (std::size_t k = 0; k < late.size(); ++k)
        floorOut << floor.firstSlot() + static_cast<std::int64_t>(k) << ','
                 << (late[k] < 0 ? -1.0 : late[k] * 1e3) << '\n';
}

void printRow(const char* name, const Distribution& d)
{
    std::printf("  %-32s %9.3f %9.3f %9.3f %9.3f %9.3f\n", name, d.mean, d.median, d.p90, d.p99,
                d.max);
}

// The sample nearest to the given time since the start.
std::optional<RssSample> rssAt(const std::vector<RssSample>& samples, std::int64_t atNs)
{
    std::optional<RssSample> best;
    for (const RssSample& s : samples)
        if (!best || std::llabs(s.atNs - atNs) < std::llabs(best->atNs - atNs))
            best = s;
    return best;
}

struct Growth {
    double fromMb = 0;
    double toMb = 0;
    double fromHeapMb = 0;
    double toHeapMb = 0;
    double fromS = 0;
    double toS = 0;
};

// Resident memory from minute 1 (or the first sample, in a shorter run) to
// the end of the recording.
Growth rssGrowth(const RunResult& run)
{
    Growth g;
    if (run.rss.size() < 2)
        return g;
    const RssSample from = *rssAt(run.rss, std::int64_t{60} * 1'000'000'000);
    const RssSample to = run.rss.back();
    g.fromMb = mb(from.rssKb);
    g.toMb = mb(to.rssKb);
    g.fromHeapMb = static_cast<double>(from.heapBytes) / 1048576.0;
    g.toHeapMb = static_cast<double>(to.heapBytes) / 1048576.0;
    g.fromS = ms(from.atNs) / 1e3;
    g.toS = ms(to.atNs) / 1e3;
    return g;
}

// Stops the X server for a while in the middle of a run, from a thread of
// its own: the GUI thread may be held by the stopped server, and the server
// must be continued whatever the program does.
class ServerStopper {
public:
    ServerStopper(pid_t pid, double afterS, double forS)
        : pid_(pid), after_(toNs(afterS)), for_(toNs(forS))
    {
        if (pid_ > 0 && forS > 0)
            thread_ = std::thread([this] { run(); });
    }
    ServerStopper(const ServerStopper&) = delete;
    ServerStopper& operator=(const ServerStopper&) = delete;
    ~ServerStopper() { finish(); }

    // From the GUI thread, at the first tick: the stop is timed from here.
    void firstTick(std::int64_t ns)
    {
        const std::lock_guard lock(mutex_);
        firstTickNs_ = ns;
        changed_.notify_all();
    }

    // Ends the thread, continuing the server if it is still stopped.
    void finish()
    {
        {
            const std::lock_guard lock(mutex_);
            cancelled_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable())
            thread_.join();
    }

    // Since the first tick; -1 where the server was not stopped.
    std::int64_t stoppedNs() const { return stoppedNs_; }
    std::int64_t continuedNs() const { return continuedNs_; }

private:
    static std::int64_t toNs(double seconds) { return std::llround(seconds * 1e9); }

    void run()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return cancelled_ || firstTickNs_ != 0; });
        if (cancelled_)
            return;
        const auto due =
            std::chrono::steady_clock::time_point(std::chrono::nanoseconds(firstTickNs_ + after_));
        if (changed_.wait_until(lock, due, [this] { return cancelled_; }))
            return;
        if (kill(pid_, SIGSTOP) != 0)
            return;
        stoppedNs_ = nowNs() - firstTickNs_;
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::nanoseconds(for_));
        kill(pid_, SIGCONT);
        continuedNs_ = nowNs() - firstTickNs_;
    }

    pid_t pid_;
    std::int64_t after_;
    std::int64_t for_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool cancelled_ = false;
    std::int64_t firstTickNs_ = 0;
    std::int64_t stoppedNs_ = -1;
    std::int64_t continuedNs_ = -1;
};

// What the harness learns about the X server and the machine over a run.
// Hears of every handler that has run; the harness counts the first
// timer's ticks with it, after the form's own handler.
struct FinishedTicks final : app::HandlerObserver {
    std::function<void(TForm1::Sender)> onTick;
    std::function<void(TForm1::Sender)> onStart;
    void handlerStarted(TForm1::Sender sender) override
    {
        if (onStart)
            onStart(sender);
    }
    void handlerFinished(TForm1::Sender sender) override
    {
        if (onTick)
            onTick(sender);
    }
};

struct ServerFigures {
    pid_t pid = -1;
    double cpuPct = -1;   // the server's CPU, first tick to the end of the run
    double stoppedS = -1; // since the first tick
    double continuedS = -1;
    std::size_t ticksAfterStop = 0; // ticks that began after the server went on
    std::size_t paintedAfterStop = 0;
    std::string loads;                // 1-, 5- and 15-minute load averages at the end
    std::int64_t callgrindTicks = -1; // ticks in the dump of the steady part
    const char* callgrindDump = "steady";
};

// The floor on the same deadlines, where the run had one.
struct FloorFigures {
    bool present = false;
    FloorComparison comparison;
    std::int64_t cpuNs = 0; // the floor thread's, left out of the process's
};

// What the program's X connection carried, read from its socket, from the
// first tick on.
struct WireFigures {
    bool tapped = false;
    testing::XRequestCounts atFirstTick;
    testing::XRequestCounts atEnd;
    std::uint64_t batchesSoFar = 0;
    std::size_t judged = 0;    // tick times (tick start to the next) judged
    std::size_t split = 0;     // in which the screen changed in two batches or more
    std::size_t unbatched = 0; // in which the screen did not change at all
    std::uint64_t maxBatches = 0;
    int guiWaitsAtFirstTick = 0;
    int guiWaitsAtEnd = 0;

    // A tick begins: the time of the tick before it is judged.
    void tickStarts(bool first)
    {
        testing::endOfBatch();
        const testing::XRequestCounts now = testing::xRequestsSoFar();
        if (first) {
            atFirstTick = now;
            guiWaitsAtFirstTick = testing::xWaitsSoFar().guiThreadWaits;
        } else {
            const std::uint64_t batches = now.screenBatches - batchesSoFar;
            ++judged;
            split += batches >= 2 ? 1 : 0;
            unbatched += batches == 0 ? 1 : 0;
            maxBatches = std::max(maxBatches, batches);
        }
        batchesSoFar = now.screenBatches;
        // Counted up to the last tick's start: what the window's close and
        // Qt's shutdown wait for is no part of the exercise.
        atEnd = now;
        guiWaitsAtEnd = testing::xWaitsSoFar().guiThreadWaits;
    }

    void print() const
    {
        if (!tapped)
            return;
        const auto since = [this](std::uint64_t testing::XRequestCounts::*count) {
            return static_cast<unsigned long long>(atEnd.*count - atFirstTick.*count);
        };
        std::printf("  %-32s %zu of %zu tick times (screen batches per tick: at most %llu; "
                    "%zu with none)\n",
                    "ticks split over batches", split, judged,
                    static_cast<unsigned long long>(maxBatches), unbatched);
        std::printf("  %-32s %llu PutImage (%llu KB), %llu ShmPutImage from the first tick; "
                    "%llu PutImage before it\n",
                    "images sent", since(&testing::XRequestCounts::putImages),
                    since(&testing::XRequestCounts::putImageBytes) / 1024,
                    since(&testing::XRequestCounts::shmPutImages),
                    static_cast<unsigned long long>(atFirstTick.putImages));
        std::printf("  %-32s %d from the first tick\n", "GUI thread waits for the server",
                    guiWaitsAtEnd - guiWaitsAtFirstTick);
        std::printf("RESULT split_ticks=%zu judged_ticks=%zu unbatched_ticks=%zu "
                    "max_batches=%llu screen_batches=%llu screen_requests=%llu put_images=%llu "
                    "put_image_kb=%llu shm_put_images=%llu put_images_before=%llu gui_waits=%d\n",
                    split, judged, unbatched, static_cast<unsigned long long>(maxBatches),
                    since(&testing::XRequestCounts::screenBatches),
                    since(&testing::XRequestCounts::screenRequests),
                    since(&testing::XRequestCounts::putImages),
                    since(&testing::XRequestCounts::putImageBytes) / 1024,
                    since(&testing::XRequestCounts::shmPutImages),
                    static_cast<unsigned long long>(atFirstTick.putImages),
                    guiWaitsAtEnd - guiWaitsAtFirstTick);
    }
};

// Reads the writes of the application's X connection from now on.
bool tapApplicationConnection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return false;
    const char name[] = "MIT-SHM";
    xcb_query_extension_reply_t* shm = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr);
    const std::uint8_t shmOpcode = shm != nullptr && shm->present != 0 ? shm->major_opcode : 0;
    std::free(shm);
    xcb_flush(connection);
    testing::tapXConnection(xcb_get_file_descriptor(connection), shmOpcode);
    // A batch ends where the event loop waits.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     [] { testing::endOfBatch(); });
    return true;
}

void printSummary(const RunResult& run, const TickSummary& s, std::int64_t loopEndNs,
                  const ServerFigures& x, const FloorFigures& floor)
{
    const double wallS = ms(run.wallNs) / 1e3;
    std::printf("\nLucid-dream exercise at %lld ms: %zu ticks in %.2f s\n",
                static_cast<long long>(s.interval.count()), s.ticks, wallS);
    std::printf("  %-32s %9s %9s %9s %9s %9s\n", "", "mean", "median", "p90", "p99", "max");
    printRow("tick period (ms)", s.periodMs);
    printRow("|period - interval| (ms)", s.periodErrorMs);
    printRow("handler start after deadline (ms)", s.latenessMs);
    printRow("tick handler (us)", s.handlerUs);
    printRow("handler end -> repaint end (ms)", s.paintLatencyMs);
    if (floor.present) {
        printRow("floor, same deadlines (ms)", floor.comparison.floorMs);
        printRow("start late minus floor's (ms)", floor.comparison.excessMs);
    }
    std::printf("  %-32s %.3f ms\n", "drift, max |t_n - n x interval|", s.driftMaxMs);
    std::printf("  %-32s %zu of %zu\n", "repaint not done by next tick", s.lateRepaints,
                s.ticks == 0 ? 0 : s.ticks - 1);
    std::printf("  %-32s %lld\n", "ticks lost for good", static_cast<long long>(s.lostTicks));
    std::printf("  %-32s %lld\n", "deadlines coalesced", static_cast<long long>(s.coalesced));
    std::printf("  %-32s %+.2f us per minute\n", "lateness trend", s.latenessSlopeUsPerMin);
    std::printf("  %-32s %s\n", "GUI thread at the end", run.realtimeAtEnd ? "realtime" : "normal");
    const double cpuPct = run.wallNs > 0 ? 100.0 * static_cast<double>(run.cpuNs - floor.cpuNs) /
                                               static_cast<double>(run.wallNs)
                                         : 0;
    std::printf("  %-32s %.2f %% of one core (%.2f s CPU)\n", "process CPU", cpuPct,
                ms(run.cpuNs - floor.cpuNs) / 1e3);
    if (floor.present)
        std::printf("  %-32s %lld of its deadlines; %zu ticks compared with it\n",
                    "floor missed (no wake-up)",
                    static_cast<long long>(floor.comparison.floorMissed), floor.comparison.paired);
    std::printf("  %-32s %.2f at the start, %.2f at the end\n", "machine load (1-min average)",
                run.loadAtStart, run.loadAtEnd);
    const Growth g = rssGrowth(run);
    std::printf("  %-32s peak %.1f MB; %.1f MB at %.0f s, %.1f MB at %.0f s (%+.2f MB)\n",
                "resident memory", mb(run.peakRssKb), g.fromMb, g.fromS, g.toMb, g.toS,
                g.toMb - g.fromMb);
    std::printf("  %-32s %.2f MB at %.0f s, %.2f MB at %.0f s (%+.3f MB)\n", "heap in use",
                g.fromHeapMb, g.fromS, g.toHeapMb, g.toS, g.toHeapMb - g.fromHeapMb);
    std::printf("  %-32s", "samples (s: RSS MB/heap MB)");
    for (const RssSample& r : run.rss)
        std::printf(" %.0f:%.2f/%.2f", ms(r.atNs) / 1e3, mb(r.rssKb),
                    static_cast<double>(r.heapBytes) / 1048576.0);
    std::printf("\n");

    std::vector<double> paintsPerTick;
    for (const TickRecord& t : run.ticks)
        if (t.paintEndNs >= 0)
            paintsPerTick.push_back(t.paintEvents);
    const Distribution p = distribution(paintsPerTick);
    std::printf("  %-32s median %.0f, max %.0f\n", "paint events per repaint", p.median, p.max);
    const double perTick = s.ticks == 0 ? 0 : 1.0 / static_cast<double>(s.ticks);
    std::printf("  %-32s", "paints per tick, by widget");
    for (const auto& [name, count] : run.paintsByName)
        std::printf(" %s %.2f", name.c_str(), static_cast<double>(count) * perTick);
    std::printf("\n  %-32s", "paint time, mean (us), by widget");
    for (const auto& [name, time] : run.paintTimeByName)
        std::printf(" %s %.1f", name.c_str(),
                    time.count == 0 ? 0.0
                                    : static_cast<double>(time.totalNs) / 1e3 /
                                          static_cast<double>(time.count));
    std::printf("\n  %-32s %.1f us (painting and flushing)", "update request, mean",
                run.updates.count == 0 ? 0.0
                                       : static_cast<double>(run.updates.totalNs) / 1e3 /
                                             static_cast<double>(run.updates.count));
    std::printf("\n  %-32s", "events per tick, by type");
    for (const auto& [name, count] : run.events)
        std::printf(" %s %.2f", name.c_str(), static_cast<double>(count) * perTick);
    std::printf("\n");
    std::printf("  %-32s %s\n", "load averages at the end", x.loads.c_str());
    if (x.pid > 0)
        std::printf("  %-32s %.2f %% of one core (pid %d)\n", "X server CPU", x.cpuPct,
                    static_cast<int>(x.pid));
    if (run.repaintsNotShown >= 0)
        std::printf("  %-32s %lld of %lld ticks (not drawn by the server before the next tick)\n",
                    "repaints not shown", static_cast<long long>(run.repaintsNotShown),
                    static_cast<long long>(run.repaintsJudged));
    if (x.stoppedS >= 0)
        std::printf("  %-32s from %.3f s to %.3f s after the first tick; %zu of the %zu ticks "
                    "after it repainted\n",
                    "X server stopped", x.stoppedS, x.continuedS, x.paintedAfterStop,
                    x.ticksAfterStop);
    if (x.callgrindTicks >= 0)
        std::printf("  %-32s %lld ticks in the dump \"%s\"\n", "callgrind",
                    static_cast<long long>(x.callgrindTicks), x.callgrindDump);
    if (run.limitNs >= 0) {
        std::printf("  %-32s Timer3 fired %.1f ms after the start (%+.1f ms)\n", "ten-minute limit",
                    ms(run.limitNs), ms(run.limitNs) - 600000.0);
        std::printf("  %-32s %.1f ms after the start\n", "event loop returned", ms(loopEndNs));
    }

    std::printf("RESULT interval=%lld ticks=%zu period_mean=%.4f period_median=%.4f "
                "period_p90=%.4f period_p99=%.4f period_max=%.4f err_p99=%.4f err_max=%.4f "
                "drift_max=%.4f handler_median_us=%.3f handler_p99_us=%.3f lat_median=%.4f "
                "lat_p99=%.4f lat_max=%.4f late=%zu lost=%lld cpu_pct=%.3f rss_peak_mb=%.2f "
                "rss_from_mb=%.2f rss_to_mb=%.2f rss_growth_mb=%.3f heap_growth_mb=%.3f "
                "load_start=%.2f load_end=%.2f",
                static_cast<long long>(s.interval.count()), s.ticks, s.periodMs.mean,
                s.periodMs.median, s.periodMs.p90, s.periodMs.p99, s.periodMs.max,
                s.periodErrorMs.p99, s.periodErrorMs.max, s.driftMaxMs, s.handlerUs.median,
                s.handlerUs.p99, s.paintLatencyMs.median, s.paintLatencyMs.p99,
                s.paintLatencyMs.max, s.lateRepaints, static_cast<long long>(s.lostTicks), cpuPct,
                mb(run.peakRssKb), g.fromMb, g.toMb, g.toMb - g.fromMb, g.toHeapMb - g.fromHeapMb,
                run.loadAtStart, run.loadAtEnd);
    std::printf(" start_late_median=%.4f start_late_p99=%.4f start_late_p999=%.4f "
                "start_late_max=%.4f start_late_slope_us_min=%.3f coalesced=%lld realtime=%d",
                s.latenessMs.median, s.latenessMs.p99, s.latenessMs.p999, s.latenessMs.max,
                s.latenessSlopeUsPerMin, static_cast<long long>(s.coalesced),
                run.realtimeAtEnd ? 1 : 0);
    if (run.limitNs >= 0)
        std::printf(" limit_ms=%.3f loop_ms=%.3f", ms(run.limitNs), ms(loopEndNs));
    std::printf(" handler_max_us=%.3f not_shown=%lld x_cpu_pct=%.3f", s.handlerUs.max,
                static_cast<long long>(run.repaintsNotShown), x.cpuPct);
    if (x.stoppedS >= 0)
        std::printf(" stopped_s=%.3f continued_s=%.3f ticks_after_stop=%zu painted_after_stop=%zu",
                    x.stoppedS, x.continuedS, x.ticksAfterStop, x.paintedAfterStop);
    if (x.callgrindTicks >= 0)
        std::printf(" callgrind_ticks=%lld", static_cast<long long>(x.callgrindTicks));
    if (floor.present) {
        const FloorComparison& f = floor.comparison;
        std::printf(" floor_late_median=%.4f floor_late_p99=%.4f floor_late_max=%.4f "
                    "floor_missed=%lld excess_median=%.4f excess_p99=%.4f excess_max=%.4f "
                    "floor_paired=%zu",
                    f.floorMs.median, f.floorMs.p99, f.floorMs.max,
                    static_cast<long long>(f.floorMissed), f.excessMs.median, f.excessMs.p99,
                    f.excessMs.max, f.paired);
    }
    std::printf("\n");
    std::fflush(stdout);
}

int runTicks(int& argc, char** argv, const Options& o)
{
    TickRecorder::Settings settings;
    settings.interval = milliseconds{o.intervalMs};
    settings.pointerAway = o.pointerAway;
    if (o.settleMs >= 0)
        settings.settle = milliseconds{o.settleMs};
    if (!o.full)
        settings.tickTarget =
            static_cast<std::size_t>(std::llround(o.seconds * 1000.0 / o.intervalMs));
    TickRecorder recorder(settings);

    ServerFigures x;
    x.pid = xServerPid();
    if (o.xServerNice &&
        (x.pid <= 0 || setpriority(PRIO_PROCESS, static_cast<id_t>(x.pid), *o.xServerNice) != 0)) {
        std::fprintf(stderr, "tick_harness: could not set the X server's nice value\n");
        return 1;
    }
    if (o.stopServerS > 0 && x.pid <= 0) {
        std::fprintf(stderr, "tick_harness: no X server on this machine to stop\n");
        return 1;
    }
    ServerStopper stopper(x.pid, o.stopAtS >= 0 ? o.stopAtS : o.seconds / 2, o.stopServerS);
    WireFigures wire;
    std::int64_t firstTickNs = 0;
    std::int64_t serverCpu0 = -1;
    std::int64_t ticks = 0;
    [[maybe_unused]] const std::int64_t steadyFrom = 1000 / o.intervalMs; // the first second

    SameDeadlineFloor floor;
    const std::size_t floorSlots =
        o.full ? static_cast<std::size_t>(600000 / o.intervalMs) + 16 : settings.tickTarget + 4;

    FinishedTicks tickCounter;
    std::atexit(reportExit);
    const int code = window::runApplication(argc, argv, [&](window::MainWindow& form) {
        wire.tapped = tapApplicationConnection();
        recorder.attach(form);
        // After each tick of the first timer, once its handler has run.
        const app::TickSource* timer1 = &form.timers().timer(1);
        tickCounter.onTick = [&, timer1](TForm1::Sender sender) {
            if (sender != timer1)
                return;
            if (++ticks == 1) {
                firstTickNs = nowNs();
                if (x.pid > 0)
                    serverCpu0 = processCpuNs(x.pid);
                stopper.firstTick(firstTickNs);
                // From the second deadline on: the thread needs a moment to
                // start, and the GUI thread has its realtime priority by now.
                if (o.sameDeadlineFloor) {
                    const std::int64_t intervalNs = std::int64_t{o.intervalMs} * 1'000'000;
                    const std::int64_t originNs =
                        recorder.startNs() + recorder.result().slotOriginNs;
                    const std::int64_t slot = (firstTickNs - originNs) / intervalNs;
                    if (!floor.start(originNs, intervalNs, slot + 2, floorSlots))
                        std::fprintf(stderr, "tick_harness: the same-deadline floor did not "
                                             "start\n");
                }
            }
#ifdef CALLGRIND_ZERO_STATS
            if (o.callgrindThrough == 0 && ticks == steadyFrom && RUNNING_ON_VALGRIND)
                CALLGRIND_ZERO_STATS;
            if (o.callgrindThrough > 0 && ticks == o.callgrindThrough && RUNNING_ON_VALGRIND) {
                CALLGRIND_DUMP_STATS_AT("start");
                x.callgrindTicks = ticks;
                x.callgrindDump = "start";
            }
#endif
        };
        tickCounter.onStart = [&, timer1](TForm1::Sender sender) {
            if (sender == timer1 && wire.tapped)
                wire.tickStarts(ticks == 0);
#ifdef CALLGRIND_ZERO_STATS
            // The last handler before the first tick is the start's click.
            if (o.callgrindThrough > 0 && ticks == 0 && sender != timer1 && RUNNING_ON_VALGRIND)
                CALLGRIND_ZERO_STATS;
#endif
        };
        form.dispatcher().addHandlerObserver(tickCounter);
    });
    const std::int64_t loopEnd = nowNs();
#ifdef CALLGRIND_DUMP_STATS_AT
    if (RUNNING_ON_VALGRIND && o.callgrindThrough == 0 && ticks > steadyFrom) {
        CALLGRIND_DUMP_STATS_AT("steady");
        x.callgrindTicks = ticks - steadyFrom;
    }
#endif
    stopper.finish();
    floor.stop();
    if (serverCpu0 >= 0 && loopEnd > firstTickNs)
        x.cpuPct = 100.0 * static_cast<double>(processCpuNs(x.pid) - serverCpu0) /
                   static_cast<double>(loopEnd - firstTickNs);
    x.loads = loadAverages();
    const std::int64_t loopEndNs = recorder.started() ? loopEnd - recorder.startNs() : -1;
    if (recorder.failed() || !recorder.started()) {
        std::fprintf(stderr, "tick_harness: the exercise did not start (exit code %d)\n", code);
        return code != 0 ? code : 1;
    }

    const RunResult& run = recorder.result();
    const TickSummary summary = summariseTicks(run.ticks, run.interval, run.slotOriginNs);
    if (stopper.stoppedNs() >= 0) {
        x.stoppedS = ms(stopper.stoppedNs()) / 1e3;
        x.continuedS = ms(stopper.continuedNs()) / 1e3;
        // Tick times count from the exercise's start; the stop from the first tick.
        const std::int64_t continued = firstTickNs - recorder.startNs() + stopper.continuedNs();
        for (const TickRecord& t : run.ticks)
            if (t.startNs > continued) {
                ++x.ticksAfterStop;
                x.paintedAfterStop += t.paintEndNs >= 0 ? 1 : 0;
            }
    }
    FloorFigures floorFigures;
    if (floor.started()) {
        floorFigures.present = true;
        floorFigures.comparison = compareWithFloor(run.ticks, run.interval, run.slotOriginNs,
                                                   floor.firstSlot(), floor.latenessMs());
        floorFigures.cpuNs = floor.cpuNs();
    }
    printSummary(run, summary, loopEndNs, x, floorFigures);
    wire.print();
    if (!o.csv.empty())
        writeCsv(o.csv, run, floor);

    std::vector<std::string> problems;
    if (code != 0)
        problems.push_back("the program's exit code was " + std::to_string(code));
    if (o.sameDeadlineFloor && !floor.started())
        problems.push_back("the same-deadline floor did not start");
    if (o.check || o.soak) {
        // The run measured something: ticks came at about the speed asked
        // for (not the other speed), and their repaints were seen.
        const double expected =
            o.full ? 600000.0 / o.intervalMs : o.seconds * 1000.0 / o.intervalMs;
        const auto ticks = static_cast<double>(summary.ticks);
        // Ticks that a busy machine delays by over an interval coalesce, so
        // a few may be missing; a wrong speed would miss over half.
        if (ticks < 0.95 * expected || ticks > expected + 1)
            problems.push_back("ran " + std::to_string(summary.ticks) + " ticks, expected about " +
                               std::to_string(std::llround(expected)));
        if (summary.paintLatencyMs.count == 0)
            problems.push_back("no repaint of the phrase labels or pictures was seen");
    }
    if (o.soak) {
        if (run.limitNs < 0)
            problems.push_back("the ten-minute limit did not end the exercise");
        else if (loopEndNs < 600'000'000'000 || loopEndNs > 605'000'000'000)
            problems.push_back("the program ended " + std::to_string(ms(loopEndNs)) +
                               " ms after the start, not at 600 s");
        // Under AddressSanitizer the resident set holds the quarantine of
        // freed memory as well, so the heap in use is what must stay flat.
        const Growth g = rssGrowth(run);
        const bool heap = addressSanitized();
        const double growth = heap ? g.toHeapMb - g.fromHeapMb : g.toMb - g.fromMb;
        if (growth > o.maxGrowthMb)
            problems.push_back(std::string(heap ? "heap in use" : "resident memory") + " grew by " +
                               std::to_string(growth) + " MB after minute 1");
    }
    for (const std::string& p : problems)
        std::fprintf(stderr, "tick_harness: %s\n", p.c_str());
    if (o.full) {
        g_exerciseStartNs = recorder.startNs();
        g_loopEndNs = loopEnd;
        g_reportDoneNs = nowNs();
    }
    return problems.empty() ? 0 : 1;
}

// --- idle ----------------------------------------------------------------

int runIdle(int& argc, char** argv, const Options& o)
{
    std::int64_t timerEvents = 0;
    std::int64_t events = 0;
    std::int64_t switches0 = 0;
    std::int64_t switches1 = 0;
    std::int64_t cpu0 = 0;
    std::int64_t cpu1 = 0;
    std::int64_t wall0 = 0;
    std::int64_t wall1 = 0;
    bool measuring = false;

    const int code = window::runApplication(argc, argv, [&](window::MainWindow& form) {
        auto* settle = new QTimer(&form);
        auto* end = new QTimer(&form);
        settle->setSingleShot(true);
        end->setSingleShot(true);
        end->setTimerType(Qt::PreciseTimer);
        qApp->installEventFilter(new FunctionFilter(
            [&, settle, end](QObject* watched, QEvent* event) {
                if (!measuring || watched == settle || watched == end)
                    return false;
                ++events;
                if (event->type() == QEvent::Timer)
                    ++timerEvents;
                return false;
            },
            &form));
        QObject::connect(settle, &QTimer::timeout, &form, [&, end] {
            wall0 = nowNs();
            cpu0 = processCpuNs();
            switches0 = threadVoluntarySwitches();
            measuring = true;
            end->start(milliseconds{std::llround(o.seconds * 1000)});
        });
        QObject::connect(end, &QTimer::timeout, &form, [&] {
            // Read first: the wake-up that brought this timeout is the only
            // one the harness itself causes.
            switches1 = threadVoluntarySwitches();
            cpu1 = processCpuNs();
            wall1 = nowNs();
            measuring = false;
            QCoreApplication::exit(0);
        });
        settle->start(milliseconds{1000});
    });
    if (code != 0 || wall1 == 0) {
        std::fprintf(stderr, "tick_harness: the idle run did not complete (exit code %d)\n", code);
        return code != 0 ? code : 1;
    }
    const std::int64_t wakeUps = switches1 - switches0 - 1;
    const double cpuPct =
        100.0 * static_cast<double>(cpu1 - cpu0) / static_cast<double>(wall1 - wall0);
    std::printf("\nIdle (window shown, nothing started) for %.2f s\n", ms(wall1 - wall0) / 1e3);
    std::printf("  %-32s %lld\n", "timer events", static_cast<long long>(timerEvents));
    std::printf("  %-32s %lld (besides the harness's own end timer)\n", "GUI thread wake-ups",
                static_cast<long long>(wakeUps));
    std::printf("  %-32s %lld\n", "events delivered (any object)", static_cast<long long>(events));
    std::printf("  %-32s %.3f %% of one core\n", "process CPU", cpuPct);
    std::printf(
        "RESULT idle_timer_events=%lld idle_wakeups=%lld idle_events=%lld idle_cpu_pct=%.4f\n",
        static_cast<long long>(timerEvents), static_cast<long long>(wakeUps),
        static_cast<long long>(events), cpuPct);
    return 0;
}

// --- start-up --------------------------------------------------------------

// The child: the real start-up, timed from the moment the parent spawned it
// to the end of the first paint of the mapped window.
int runStartupChild(int& argc, char** argv, const Options& o)
{
    const std::int64_t mainNs = nowNs();
    std::int64_t mappedNs = -1;
    std::int64_t paintedNs = -1;
    bool formPainted = false;

    const int code = window::runApplication(argc, argv, [&](window::MainWindow& form) {
        QWidget* formWidget = &form;
        const auto painted = [&] {
            paintedNs = nowNs();
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        };
        // Paints that reach the screen come either with the first expose or
        // with an update request after it; time whichever ends first.
        const auto deliverTimed = [&, painted](QObject* watched, QEvent* event) {
            formPainted = false;
            watched->event(event);
            if (formPainted && mappedNs >= 0 && paintedNs < 0)
                painted();
            return true;
        };
        form.installEventFilter(new FunctionFilter(
            [&, formWidget, deliverTimed](QObject* watched, QEvent* event) {
                switch (event->type()) {
                case QEvent::Paint:
                    formPainted = true;
                    return false;
                case QEvent::UpdateRequest:
                    return deliverTimed(watched, event);
                case QEvent::Show:
                    // The native window exists from here on.
                    if (QWindow* window = formWidget->windowHandle())
                        window->installEventFilter(new FunctionFilter(
                            [&, deliverTimed](QObject* w, QEvent* e) {
                                if (e->type() != QEvent::Expose)
                                    return false;
                                if (mappedNs < 0)
                                    mappedNs = nowNs();
                                return deliverTimed(w, e);
                            },
                            formWidget));
                    return false;
                default:
                    return false;
                }
            },
            &form));
    });
    if (code != 0 || paintedNs < 0)
        return code != 0 ? code : 1;
    std::printf("STARTUP %lld %lld %lld\n", static_cast<long long>(mainNs - o.spawnNs),
                static_cast<long long>(mappedNs - o.spawnNs),
                static_cast<long long>(paintedNs - o.spawnNs));
    return 0;
}

struct StartupTimes {
    double mainMs;
    double mappedMs;
    double paintedMs;
};

std::optional<StartupTimes> spawnStartupChild()
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    char self[] = "/proc/self/exe";
    char name[] = "tick_harness";
    char mode[] = "startup-child";
    char stamp[32];
    char* args[] = {name, mode, stamp, nullptr};
    pid_t pid = 0;
    const std::int64_t spawnNs = nowNs();
    std::snprintf(stamp, sizeof stamp, "%lld", static_cast<long long>(spawnNs));
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[256];
        ssize_t n = 0;
        while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    long long mainNs = 0;
    long long mappedNs = 0;
    long long paintedNs = 0;
    if (std::sscanf(output.c_str(), "STARTUP %lld %lld %lld", &mainNs, &mappedNs, &paintedNs) != 3)
        return std::nullopt;
    return StartupTimes{static_cast<double>(mainNs) / 1e6, static_cast<double>(mappedNs) / 1e6,
                        static_cast<double>(paintedNs) / 1e6};
}

int runStartup(const Options& o)
{
    std::vector<double> mains;
    std::vector<double> mapped;
    std::vector<double> painted;
    for (int i = 0; i < o.runs; ++i) {
        const std::optional<StartupTimes> t = spawnStartupChild();
        if (!t) {
            std::fprintf(stderr, "tick_harness: start-up run %d failed\n", i + 1);
            return 1;
        }
        mains.push_back(t->mainMs);
        mapped.push_back(t->mappedMs);
        painted.push_back(t->paintedMs);
    }
    const Distribution m = distribution(mains);
    const Distribution e = distribution(mapped);
    const Distribution p = distribution(painted);
    std::printf("\nStart-up, %d runs, from process spawn (ms)\n", o.runs);
    std::printf("  %-32s %9s %9s %9s %9s %9s\n", "", "mean", "median", "p90", "p99", "max");
    printRow("main() entered", m);
    printRow("window mapped (first expose)", e);
    printRow("first paint finished", p);
    std::printf("  %-32s", "first paint, each run");
    for (const double v : painted)
        std::printf(" %.1f", v);
    std::printf("\nRESULT startup_runs=%d startup_main_median=%.3f startup_mapped_median=%.3f "
                "startup_painted_median=%.3f startup_painted_p90=%.3f startup_painted_max=%.3f\n",
                o.runs, m.median, e.median, p.median, p.p90, p.max);
    return 0;
}

// --- kernel timer --------------------------------------------------------

int runKernelTimer(const Options& o)
{
    bool realtime = false;
    if (o.realtime) {
        sched_param param{};
        param.sched_priority = 10;
        realtime = sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0;
        if (!realtime)
            std::fprintf(stderr, "tick_harness: no realtime priority for the kernel timer\n");
    }
    const std::int64_t intervalNs = std::int64_t{o.intervalMs} * 1'000'000;
    const std::int64_t startNs = nowNs();
    const int fd = startPeriodicTimer(startNs, intervalNs);
    if (fd < 0) {
        std::perror("tick_harness: timerfd");
        return 1;
    }
    const auto wakes = static_cast<std::size_t>(std::llround(o.seconds * 1000.0 / o.intervalMs));
    std::vector<double> lateMs;
    std::vector<double> periodErrorMs;
    lateMs.reserve(wakes);
    periodErrorMs.reserve(wakes);
    std::uint64_t expirations = 0;
    std::int64_t previousWake = startNs;
    while (lateMs.size() < wakes) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, -1) < 0 && errno != EINTR)
            break;
        std::uint64_t count = 0;
        if (read(fd, &count, sizeof count) != static_cast<ssize_t>(sizeof count))
            continue;
        expirations += count;
        const std::int64_t due = startNs + static_cast<std::int64_t>(expirations) * intervalNs;
        const std::int64_t wake = nowNs();
        lateMs.push_back(ms(wake - due));
        periodErrorMs.push_back(std::abs(ms(wake - previousWake) - o.intervalMs));
        previousWake = wake;
    }
    close(fd);
    const Distribution d = distribution(lateMs);
    std::printf("\nBare kernel timer every %d ms, %zu wake-ups (%llu expirations)\n", o.intervalMs,
                d.count, static_cast<unsigned long long>(expirations));
    std::printf("  %-32s %9s %9s %9s %9s %9s\n", "", "mean", "median", "p90", "p99", "max");
    const Distribution e = distribution(periodErrorMs);
    printRow("wake-up after due time (ms)", d);
    printRow("|period - interval| (ms)", e);
    std::printf("RESULT kernel_interval=%d kernel_late_median=%.4f kernel_late_p99=%.4f "
                "kernel_late_p999=%.4f kernel_late_max=%.4f kernel_err_p99=%.4f "
                "kernel_coalesced=%llu kernel_realtime=%d\n",
                o.intervalMs, d.median, d.p99, d.p999, d.max, e.p99,
                static_cast<unsigned long long>(expirations - d.count), realtime ? 1 : 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Options o = parseOptions(argc, argv);
    // Qt sees only the program's name: the program takes no command line.
    int qtArgc = 1;
    if (o.noSharedMemory)
        qputenv("QT_XCB_NO_MITSHM", "1");
    if (o.mode == "ticks")
        return runTicks(qtArgc, argv, o);
    if (o.mode == "idle")
        return runIdle(qtArgc, argv, o);
    if (o.mode == "startup-child")
        return runStartupChild(qtArgc, argv, o);
    if (o.mode == "kernel-timer")
        return runKernelTimer(o);
    return runStartup(o);
}
