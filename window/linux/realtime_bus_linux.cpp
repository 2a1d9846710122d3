// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/linux/realtime_bus_linux.h"

#include "window/linux/realtime_bus_break_off_linux.h"
#include "window/linux/realtime_bus_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <system_error>
#include <systemd/sd-bus.h>
#include <time.h>

namespace somnolux::window {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRealtimePriority = 10; // the service allows up to 20
constexpr int kRaisedNice = -15;      // the most the service gives
// How long past a step's end the request has to notice it by itself before
// the alarm ends the connection under it.
constexpr std::chrono::milliseconds kAlarmGrace{100};

const char* const kService = "org.freedesktop.RealtimeKit1";
const char* const kPath = "/org/freedesktop/RealtimeKit1";

std::string errorText(int negativeErrno)
{
    return std::generic_category().message(-negativeErrno);
}

struct BusClose {
    // Closes without flushing: nothing may wait for the bus here.
    void operator()(sd_bus* bus) const { sd_bus_close_unref(bus); }
};
struct SlotUnref {
    void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};

// What came back for one call.
struct Answer {
    bool came = false;
    bool yes = false;
    std::string whyNot;
};

int onAnswer(sd_bus_message* reply, void* userdata, sd_bus_error*)
{
    auto& answer = *static_cast<Answer*>(userdata);
    answer.came = true;
    const sd_bus_error* error = sd_bus_message_get_error(reply);
    answer.yes = error == nullptr;
    if (error != nullptr) {
        const char* text =
            error->message != nullptr && *error->message != '\0' ? error->message : error->name;
        answer.whyNot = text != nullptr ? text : "an error without a name";
    }
    return 0;
}

// The exchange with the bus on the request's thread. Every wait gives up at
// its step's end and is broken off at once on stop; both are looked at after
// every message sd-bus handles, however many arrive.
class Exchange {
public:
    Exchange(BusBreakOff& breakOff, std::chrono::milliseconds patience)
        : breakOff_(breakOff), patience_(patience), alarm_(breakOff)
    {
    }

    bool stopped() const { return breakOff_.stopped(); }
    const std::string& why() const { return why_; }

    bool connect()
    {
        startStep();
        // Reads DBUS_SYSTEM_BUS_ADDRESS, connects and starts the sign-in,
        // all without waiting.
        sd_bus* bus = nullptr;
        const int opened = sd_bus_open_system(&bus);
        if (opened < 0) {
            const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
            const std::string named = address != nullptr
                                          ? "the address \"" + std::string(address) + "\""
                                          : std::string("the standard address");
            if (opened == -EINVAL)
                return fail("the system bus cannot be reached at " + named +
                            " (no transport there that can be used)");
            return fail("no system bus at " + named + " (" + errorText(opened) + ")");
        }
        bus_.reset(bus);
        breakOff_.follow(sd_bus_get_fd(bus));
        return waitFor([bus] { return sd_bus_is_ready(bus) > 0; }, "the system bus");
    }

    // Calls the service with a thread and a number; true when it said yes.
    template <typename Number>
    bool call(const char* member, const char* signature, pid_t thread, Number number)
    {
        startStep();
        sd_bus_message* made = nullptr;
        int r =
            sd_bus_message_new_method_call(bus_.get(), &made, kService, kPath, kService, member);
        const std::unique_ptr<sd_bus_message, MessageUnref> message(made);
        if (r >= 0)
            r = sd_bus_message_append(message.get(), signature, static_cast<std::uint64_t>(thread),
                                      number);
        Answer answer;
        sd_bus_slot* madeSlot = nullptr;
        if (r >= 0)
            r = sd_bus_call_async(bus_.get(), &madeSlot, message.get(), onAnswer, &answer, 0);
        const std::unique_ptr<sd_bus_slot, SlotUnref> slot(madeSlot);
        if (r < 0)
            return fail("the call to the realtime service could not be made (" + errorText(r) +
                        ")");
        if (!waitFor([&answer] { return answer.came; }, "the realtime service"))
            return false;
        return answer.yes || fail(answer.whyNot);
    }

private:
    void startStep()
    {
        due_ = Clock::now() + patience_;
        alarm_.arm(due_ + kAlarmGrace);
    }

    bool fail(std::string why)
    {
        why_ = std::move(why);
        return false;
    }

    template <typename Predicate> bool waitFor(Predicate done, const char* who)
    {
        sd_bus* bus = bus_.get();
        for (;;) {
            if (stopped())
                return fail("broken off");
            if (done())
                return true;
            const auto now = Clock::now();
            if (now >= due_)
                return fail(std::string(who) + " gave no answer within " +
                            std::to_string(patience_.count()) + " ms");
            const int processed = sd_bus_process(bus, nullptr);
            breakOff_.follow(sd_bus_get_fd(bus));
            if (processed < 0) {
                if (stopped() || done() || Clock::now() >= due_)
                    continue; // said above
                return fail("the system bus closed the connection (" + errorText(processed) + ")");
            }
            if (processed > 0)
                continue;
            if (!waitForBus(bus, now))
                return fail(std::string("waiting for ") + who + " failed");
        }
    }

    // Until the bus has something to do, its own timeout, the step's end or
    // a stop; false where it cannot wait.
    bool waitForBus(sd_bus* bus, Clock::time_point now)
    {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(due_ - now);
        std::uint64_t busTimeout = 0;
        if (sd_bus_get_timeout(bus, &busTimeout) >= 0 && busTimeout != UINT64_MAX) {
            timespec monotonic{};
            clock_gettime(CLOCK_MONOTONIC, &monotonic);
            const auto nowUs = static_cast<std::uint64_t>(monotonic.tv_sec) * 1'000'000 +
                               static_cast<std::uint64_t>(monotonic.tv_nsec) / 1000;
            const auto busLeft = std::chrono::ceil<std::chrono::milliseconds>(
                std::chrono::microseconds(busTimeout > nowUs ? busTimeout - nowUs : 0));
            left = std::min(left, busLeft);
        }
        const int events = sd_bus_get_events(bus);
        pollfd waits[2] = {{sd_bus_get_fd(bus), static_cast<short>(std::max(events, 0)), 0},
                           {breakOff_.wakeDescriptor(), POLLIN, 0}};
        const int ready =
            ::poll(waits, 2, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        return ready >= 0 || errno == EINTR;
    }

    BusBreakOff& breakOff_;
    std::chrono::milliseconds patience_;
    BusBreakOff::Alarm alarm_;
    std::unique_ptr<sd_bus, BusClose> bus_;
    Clock::time_point due_{};
    std::string why_;
};

// Empty when the service granted either, otherwise why not realtime;
// nothing when broken off.
std::optional<std::string> askService(pid_t thread, BusBreakOff& breakOff,
                                      std::chrono::milliseconds patience)
{
    Exchange bus(breakOff, patience);
    if (!bus.connect())
        return bus.stopped() ? std::nullopt : std::optional(bus.why());
    if (bus.call("MakeThreadRealtime", "tu", thread, std::uint32_t{kRealtimePriority}))
        return std::string();
    if (bus.stopped())
        return std::nullopt;
    const std::string whyNotRealtime = bus.why();
    if (bus.call("MakeThreadHighPriority", "ti", thread, std::int32_t{kRaisedNice}))
        return std::string();
    return bus.stopped() ? std::nullopt : std::optional(whyNotRealtime);
}

} // namespace

RealtimeServiceRequest::RealtimeServiceRequest(pid_t thread, std::chrono::milliseconds patience,
                                               Done done)
    : breakOff_(std::make_unique<BusBreakOff>())
{
    if (!breakOff_->usable()) {
        done("no pipe to run the request with");
        return;
    }
    try {
        worker_ = std::thread([thread, patience, breakOff = breakOff_.get(), done] {
            if (auto whyNot = askService(thread, *breakOff, patience))
                done(loggableText(*whyNot));
        });
    } catch (const std::system_error& error) {
        // No thread to spare (a limit on processes or on memory): the ticks
        // run at normal priority.
        done(loggableText(std::string("no thread to ask the realtime service from (") +
                          error.code().message() + ")"));
    }
}

RealtimeServiceRequest::~RealtimeServiceRequest()
{
    if (worker_.joinable()) {
        breakOff_->stop();
        worker_.join();
    }
}

} // namespace somnolux::window
