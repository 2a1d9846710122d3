// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/tick_harness/tick_recorder.h"

#include "bench/window/process_stats.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMetaEnum>
#include <QTimer>
#include <QWindow>
#include <array>
#include <cstdio>
#include <sched.h>
#include <utility>

namespace somnolux::bench {
namespace {

// Sees every event of the process while it is installed on the application.
class CensusFilter final : public QObject {
public:
    CensusFilter(TickRecorder& recorder, QObject* parent) : QObject(parent), recorder_(recorder) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        recorder_.eventSeen(watched, static_cast<int>(event->type()));
        return false;
    }

private:
    TickRecorder& recorder_;
};

// Delivers the form's update requests itself, so that the time after the
// whole repaint (every dirty widget painted and the window flushed to the X
// server) can be taken.
class UpdateFilter final : public QObject {
public:
    UpdateFilter(TickRecorder& recorder, QObject* parent) : QObject(parent), recorder_(recorder) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        recorder_.updateBegins();
        watched->event(event);
        recorder_.updateEnds();
        return true;
    }

private:
    TickRecorder& recorder_;
};

// Delivers a widget's paint events itself to time them. Widgets paint one
// after another, never one inside another, so the times do not overlap.
class PaintTimer final : public QObject {
public:
    PaintTimer(TickRecorder& recorder, QObject* parent) : QObject(parent), recorder_(recorder) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const std::int64_t start = nowNs();
        watched->event(event);
        recorder_.paintTimed(watched, nowNs() - start);
        return true;
    }

private:
    TickRecorder& recorder_;
};

std::string eventName(int type)
{
    const char* key = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    return key != nullptr ? key : "type " + std::to_string(type);
}

// The controls a tick repaints, by name, and their bits in a tick's record.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 4> kPaintedBits{{
    {"Label1", kPaintedLabel1},
    {"Label2", kPaintedLabel2},
    {"Image1", kPaintedImage1},
    {"Image2", kPaintedImage2},
}};

std::string objectLabel(const QObject& object)
{
    const QString name = object.objectName();
    return name.isEmpty() ? object.metaObject()->className() : name.toStdString();
}

} // namespace

void TickRecorder::attach(window::MainWindow& form)
{
    form_ = &form;
    auto& ui = form.ui();
    timer1_ = &form.timers().timer(1);
    timer3_ = &form.timers().timer(3);
    for (std::size_t i = 0; i < kPaintedBits.size(); ++i) {
        const std::string_view name = kPaintedBits[i].first;
        watched_[i] = form.findChild<QObject*>(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }

    form.dispatcher().addHandlerObserver(*this);
    shown_ = std::make_unique<ShownCounter>();
    if (window::ServerDrawing* drawing = form.serverDrawing())
        drawing->setRepaintSentObserver(
            [this](const std::vector<std::string_view>& changed) { serverRepaintSent(changed); });
    form.installEventFilter(new UpdateFilter(*this, &form));
    qApp->installEventFilter(new CensusFilter(*this, &form));
    auto* paintTimer = new PaintTimer(*this, &form);
    for (QWidget* widget : {static_cast<QWidget*>(ui.TabSheet1), static_cast<QWidget*>(ui.Label1),
                            static_cast<QWidget*>(ui.Label2), static_cast<QWidget*>(ui.Image1),
                            static_cast<QWidget*>(ui.Image2)})
        widget->installEventFilter(paintTimer);

    settleTimer_ = new QTimer(&form);
    settleTimer_->setSingleShot(true);
    QObject::connect(settleTimer_, &QTimer::timeout, &form, [this] { startWhenShown(); });
    settleTimer_->start(settings_.settle);
}

void TickRecorder::startWhenShown()
{
    const QWindow* window = form_->windowHandle();
    if (window == nullptr || !window->isExposed()) {
        settleTimer_->start(std::chrono::milliseconds{100});
        return;
    }
    start();
}

void TickRecorder::start()
{
    if (settings_.pointerAway)
        QCursor::setPos(0, 0);
    // The speed is chosen before the start, as a user would: one click on
    // " Норма " for 20 ms ticks.
    if (settings_.interval == std::chrono::milliseconds{20})
        form_->invoke("Button5Click");
    if (form_->controls().Timer1.Interval != settings_.interval) {
        std::fprintf(stderr, "the speed switch did not give %lld ms\n",
                     static_cast<long long>(settings_.interval.count()));
        failed_ = true;
        QCoreApplication::exit(2);
        return;
    }

    result_.interval = settings_.interval;
    // Room for every tick, written once now so that its pages are resident
    // before the start and the recording adds nothing to the memory figures.
    const std::size_t capacity =
        settings_.tickTarget != 0
            ? settings_.tickTarget + 2
            : static_cast<std::size_t>(600000 / settings_.interval.count()) + 16;
    result_.ticks.resize(capacity);
    result_.ticks.clear();
    result_.loadAtStart = loadAverage();
    startCpuNs_ = processCpuNs();
    result_.rss.push_back({0, statusKb("VmRSS"), heapInUseBytes()});
    nextRssNs_ = std::chrono::nanoseconds(settings_.rssEvery).count();
    recording_ = true;
    startNs_ = nowNs();
    form_->invoke("Button3Click");
    // Timer1 counts its deadlines from its own start, a moment later: one
    // interval before its first deadline.
    if (timer1_->isRunning())
        result_.slotOriginNs =
            std::chrono::nanoseconds(timer1_->nextDeadline() - timer1_->interval()).count() -
            startNs_;
}

void TickRecorder::stop()
{
    if (!recording_)
        return;
    recording_ = false;
    const std::int64_t now = nowNs();
    result_.realtimeAtEnd = (sched_getscheduler(0) & ~SCHED_RESET_ON_FORK) == SCHED_RR;
    result_.wallNs = now - startNs_;
    result_.cpuNs = processCpuNs() - startCpuNs_;
    result_.rss.push_back({now - startNs_, statusKb("VmRSS"), heapInUseBytes()});
    result_.peakRssKb = statusKb("VmHWM");
    result_.loadAtEnd = loadAverage();
    if (shown_->active()) {
        result_.repaintsNotShown = static_cast<std::int64_t>(shown_->notShown());
        result_.repaintsJudged = static_cast<std::int64_t>(shown_->judged());
    }
    for (const auto& [type, count] : eventCounts_)
        result_.events[eventName(type)] += count;
    for (const auto& [object, entry] : paintCounts_)
        result_.paintsByName[entry.first] += entry.second;
    for (const auto& [object, time] : paintTimes_) {
        RunResult::PaintTime& total = result_.paintTimeByName[paintCounts_[object].first];
        total.count += time.count;
        total.totalNs += time.totalNs;
    }
}

void TickRecorder::handlerStarted(TForm1::Sender sender)
{
    const std::int64_t now = nowNs();
    if (!recording_)
        return;
    if (sender == timer1_) {
        shown_->tickStarts();
        TickRecord tick;
        tick.startNs = now - startNs_;
        result_.ticks.push_back(tick);
    } else if (sender == timer3_) {
        result_.limitNs = now - startNs_;
        stop();
    }
}

void TickRecorder::handlerFinished(TForm1::Sender sender)
{
    if (!recording_ || sender != timer1_ || result_.ticks.empty())
        return;
    TickRecord& tick = result_.ticks.back();
    tick.endNs = nowNs() - startNs_;
    if (tick.endNs >= nextRssNs_) {
        rssDue_ = true;
        nextRssNs_ += std::chrono::nanoseconds(settings_.rssEvery).count();
    }
    // One tick beyond the target, so that the target's last repaint is
    // judged against the tick after it.
    if (settings_.tickTarget != 0 && result_.ticks.size() > settings_.tickTarget) {
        stop();
        QCoreApplication::exit(0);
    }
}

void TickRecorder::updateBegins()
{
    updateStartNs_ = nowNs();
    inUpdate_ = true;
    updateMask_ = 0;
    updatePaints_ = 0;
}

void TickRecorder::updateEnds()
{
    const std::int64_t now = nowNs();
    inUpdate_ = false;
    if (!recording_ || updateMask_ == 0)
        return;
    ++result_.updates.count;
    result_.updates.totalNs += now - updateStartNs_;
    repaintDone(now, updateMask_, updatePaints_);
}

std::uint32_t TickRecorder::paintedBitOf(std::string_view control)
{
    for (const auto& [name, bit] : kPaintedBits)
        if (control == name)
            return bit;
    return 0;
}

std::uint32_t TickRecorder::paintedBitOf(const QObject* control) const
{
    for (std::size_t i = 0; i < kPaintedBits.size(); ++i)
        if (control == watched_[i])
            return kPaintedBits[i].second;
    return 0;
}

void TickRecorder::serverRepaintSent(const std::vector<std::string_view>& changed)
{
    const std::int64_t now = nowNs();
    if (!recording_)
        return;
    std::uint32_t mask = 0;
    for (const std::string_view name : changed)
        mask |= paintedBitOf(name);
    // Nothing changed: the ticks before are on screen as they are.
    repaintDone(now, mask, 0);
}

void TickRecorder::repaintDone(std::int64_t now, std::uint32_t mask, std::uint32_t paints)
{
    shown_->repaintSent();
    // Every tick that ended since the last repaint of the exercise's controls
    // reaches the screen with this one.
    for (std::size_t i = firstUnpainted_; i < result_.ticks.size(); ++i) {
        TickRecord& tick = result_.ticks[i];
        tick.paintEndNs = now - startNs_;
        tick.paintedMask = mask;
        tick.paintEvents = paints;
    }
    firstUnpainted_ = result_.ticks.size();
    if (rssDue_) {
        rssDue_ = false;
        sampleRss();
    }
}

void TickRecorder::sampleRss()
{
    result_.rss.push_back({nowNs() - startNs_, statusKb("VmRSS"), heapInUseBytes()});
}

void TickRecorder::paintTimed(const QObject* receiver, std::int64_t ns)
{
    if (!recording_)
        return;
    RunResult::PaintTime& time = paintTimes_[receiver];
    ++time.count;
    time.totalNs += ns;
}

void TickRecorder::eventSeen(const QObject* receiver, int type)
{
    if (!recording_)
        return;
    ++eventCounts_[type];
    if (type != QEvent::Paint)
        return;
    if (inUpdate_) {
        ++updatePaints_;
        updateMask_ |= paintedBitOf(receiver);
    }
    auto [entry, inserted] = paintCounts_.try_emplace(receiver);
    if (inserted)
        entry->second.first = objectLabel(*receiver);
    ++entry->second.second;
}

} // namespace somnolux::bench
