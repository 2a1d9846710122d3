// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/win32_e2e/tick_log.h"

#include "app/deadline_clock_windows.h"
#include "window/win32/main_window.h"

#include <cstdio>

namespace somnolux::win32 {
namespace {

std::int64_t nowNs()
{
    // Reads the same clock the tick schedule uses, so deadlines and timestamps can be subtracted
    // directly.
    return app::WindowsDeadlineClock::now().count();
}

double ms(std::int64_t ns)
{
    return static_cast<double>(ns) / 1e6;
}

// snprintf truncates anything past 255 characters, so every pattern used here must stay within one
// line buffer.
std::string format(const char* pattern, auto... values)
{
    char line[256];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

std::string row(const char* name, const bench::Distribution& d)
{
    return format("  %-34s %9.3f %9.3f %9.3f %9.3f %9.3f\n", name, d.mean, d.median, d.p90, d.p99,
                  d.max);
}

} // namespace

TickLog::TickLog(MainWindow& form, Settings settings) : form_(form), settings_(settings)
{
    // Kept so that the handlers can recognise Timer1 by comparing it with the sender.
    timer1_ = &form_.timers().timer(1);
    // Room for every tick now, so that recording allocates nothing.
    ticks_.reserve(settings_.ticks + 2);
    form_.dispatcher().addHandlerObserver(*this);
}

bool TickLog::start()
{
    // The speed is chosen before the start, as a user would: one click on
    // the speed switch for 20 ms ticks.
    if (settings_.interval == std::chrono::milliseconds{20})
        form_.invoke("Button5Click");
    // If the speed switch did not yield the requested interval, for example 30 ms with no matching
    // click, the exercise never starts.
    if (form_.model().Timer1.Interval != settings_.interval)
        return false;
    recording_ = true;
    startNs_ = nowNs();
    form_.invoke("Button3Click");
    // Timer1 counts its deadlines from its own start, one interval before
    // its first deadline.
    if (timer1_->isRunning())
        slotOriginNs_ = (timer1_->nextDeadline() - timer1_->interval()).count();
    return true;
}

void TickLog::handlerStarted(TForm1::Sender sender)
{
    // The time is taken before filtering so that the start stamp is as close to the handler's
    // entry as possible.
    const std::int64_t now = nowNs();
    if (!recording_ || sender != timer1_)
        return;
    // The schedule has moved on to the first slot after now: the deadline
    // this tick answers lies one interval before it.
    const std::int64_t deadline = (timer1_->nextDeadline() - timer1_->interval()).count();
    // endNs starts equal to the start time and is overwritten when the handler finishes.
    ticks_.push_back(Tick{deadline, now, now});
}

void TickLog::handlerFinished(TForm1::Sender sender)
{
    if (!recording_ || sender != timer1_ || ticks_.empty())
        return;
    ticks_.back().endNs = nowNs();
    // Once the requested number of ticks has finished, recording stops and quit(0) ends the
    // message loop, so no later tick is counted.
    if (ticks_.size() >= settings_.ticks) {
        recording_ = false;
        endNs_ = nowNs();
        form_.quit(0);
    }
}

std::string TickLog::report() const
{
    std::vector<bench::TickRecord> records;
    std::vector<double> lateness;
    for (const Tick& t : ticks_) {
        records.push_back(bench::TickRecord{t.startNs - startNs_, t.endNs - startNs_, -1, 0, 0});
        // Lateness in milliseconds: a deadline at 100.000 ms with a handler start at 100.350 ms
        // gives 0.35.
        lateness.push_back(ms(t.startNs - t.deadlineNs));
    }
    const bench::TickSummary s =
        bench::summariseTicks(records, settings_.interval, slotOriginNs_ - startNs_);
    const bench::Distribution late = bench::distribution(lateness);

    std::string out = format("Lucid-dream exercise at %lld ms: %zu ticks in %.2f s\n",
                             static_cast<long long>(settings_.interval.count()), s.ticks,
                             ms(endNs_ - startNs_) / 1e3);
    out += format("  %-34s %9s %9s %9s %9s %9s\n", "", "mean", "median", "p90", "p99", "max");
    out += row("tick period (ms)", s.periodMs);
    out += row("|period - interval| (ms)", s.periodErrorMs);
    out += row("handler start after deadline (ms)", late);
    out += row("tick handler (us)", s.handlerUs);
    out += format("  %-34s %.3f ms\n", "drift, max |t_n - n x interval|", s.driftMaxMs);
    out += format("  %-34s %lld\n", "ticks lost for good", static_cast<long long>(s.lostTicks));
    out += format("  %-34s %lld\n", "deadlines coalesced", static_cast<long long>(s.coalesced));
    out += format("  %-34s %+.2f us per minute\n", "lateness trend", s.latenessSlopeUsPerMin);
    out += format("RESULT interval=%lld ticks=%zu period_mean=%.4f period_p99=%.4f "
                  "start_late_median=%.4f start_late_p90=%.4f start_late_p99=%.4f "
                  "start_late_max=%.4f drift_max=%.4f lost=%lld coalesced=%lld\n",
                  static_cast<long long>(settings_.interval.count()), s.ticks, s.periodMs.mean,
                  s.periodMs.p99, late.median, late.p90, late.p99, late.max, s.driftMaxMs,
                  static_cast<long long>(s.lostTicks), static_cast<long long>(s.coalesced));
    return out;
}

} // namespace somnolux::win32
