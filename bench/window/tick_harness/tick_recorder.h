// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Records a lucid-dream exercise in the real window: the start and end of
// every Timer1 tick (through the form's handler observer), the end of the
// repaint that follows it (through an event filter on the form's update
// requests), a census of the events and paints the run caused, the process's
// CPU time and its resident memory now and then, and when Timer3 fired.
// Nothing of this is installed unless a recorder is attached.

#include "bench/window/tick_harness/shown_counter.h"
#include "bench/window/tick_stats.h"
#include "window/qt/main_window.h"

#include <QObject>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTimer;

namespace somnolux::bench {

struct RssSample {
    std::int64_t atNs = 0; // since the exercise start
    std::int64_t rssKb = 0;
    std::int64_t heapBytes = 0;
};

struct RunResult {
    std::chrono::milliseconds interval{};
    std::vector<TickRecord> ticks;
    std::int64_t wallNs = 0;       // exercise start to the end of recording
    std::int64_t cpuNs = 0;        // process CPU time over the same span
    std::int64_t limitNs = -1;     // Timer3's handler began; -1: it did not fire
    std::int64_t slotOriginNs = 0; // Timer1 started counting its deadlines
    bool realtimeAtEnd = false;    // the GUI thread ran at realtime priority at the end
    std::vector<RssSample> rss;
    std::int64_t peakRssKb = -1;
    double loadAtStart = -1; // the machine's one-minute load average
    double loadAtEnd = -1;
    std::map<std::string, std::uint64_t> events;       // by event type, over the run
    std::map<std::string, std::uint64_t> paintsByName; // paint events by widget, over the run
    // Time inside the paint events of the page and of the controls on it.
    struct PaintTime {
        std::uint64_t count = 0;
        std::int64_t totalNs = 0;
    };
    std::map<std::string, PaintTime> paintTimeByName;
    PaintTime updates; // whole update requests: painting and flushing to the X server
    // Ticks whose repaint the X server had not drawn when the next tick
    // began, of the ticks judged (see ShownCounter); -1: no X server.
    std::int64_t repaintsNotShown = -1;
    std::int64_t repaintsJudged = 0;
};

class TickRecorder final : public app::HandlerObserver {
public:
    struct Settings {
        std::chrono::milliseconds interval{50};
        // Ticks to record before the harness ends the run itself; 0 leaves it
        // to the program's own ten-minute limit.
        std::size_t tickTarget = 0;
        std::chrono::milliseconds settle{1000}; // from show to the start
        std::chrono::seconds rssEvery{30};
        // Move the mouse pointer off the window before the start; otherwise
        // it stays where the X server put it (on a virtual server, the middle
        // of the screen, over the pictures of a centred window).
        bool pointerAway = false;
    };

    explicit TickRecorder(Settings settings) : settings_(settings) {}

    // Called from the start-up's prepare hook: installs the observer and the
    // filters, and arranges the start once the window is on screen.
    void attach(window::MainWindow& form);

    void handlerStarted(TForm1::Sender sender) override;
    void handlerFinished(TForm1::Sender sender) override;

    bool started() const { return startNs_ != 0; }
    bool failed() const { return failed_; }
    std::int64_t startNs() const { return startNs_; }
    const RunResult& result() const { return result_; }

    // The filters' side.
    void updateBegins();
    void updateEnds();
    // A repaint that the X server draws by itself from content kept there
    // (no update request, no paint event): what changed has just been sent.
    void serverRepaintSent(const std::vector<std::string_view>& changed);
    void eventSeen(const QObject* receiver, int type);
    void paintTimed(const QObject* receiver, std::int64_t ns);

private:
    void startWhenShown();
    void start();
    void stop();
    void sampleRss();
    void repaintDone(std::int64_t now, std::uint32_t mask, std::uint32_t paints);
    // The exercise control's bit in a repaint's mask; 0 for any other.
    static std::uint32_t paintedBitOf(std::string_view control);
    std::uint32_t paintedBitOf(const QObject* control) const;

    Settings settings_;
    window::MainWindow* form_ = nullptr;
    QTimer* settleTimer_ = nullptr;
    const app::TickSource* timer1_ = nullptr;
    const app::TickSource* timer3_ = nullptr;
    // Label1, Label2, Image1 and Image2.
    std::array<const QObject*, 4> watched_{};

    bool recording_ = false;
    bool failed_ = false;
    std::int64_t startNs_ = 0;
    std::int64_t startCpuNs_ = 0;
    std::size_t firstUnpainted_ = 0;
    bool inUpdate_ = false;
    std::uint32_t updateMask_ = 0;
    std::uint32_t updatePaints_ = 0;
    std::int64_t nextRssNs_ = 0;
    bool rssDue_ = false;

    std::map<int, std::uint64_t> eventCounts_;
    std::map<const QObject*, std::pair<std::string, std::uint64_t>> paintCounts_;
    std::map<const QObject*, RunResult::PaintTime> paintTimes_;
    std::int64_t updateStartNs_ = 0;
    std::unique_ptr<ShownCounter> shown_;
    RunResult result_;
};

} // namespace somnolux::bench
