// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Realtime on Linux: SCHED_RR taken directly where the process may (the
// capability, or RLIMIT_RTPRIO), else asked of the desktop's realtime
// service over the system bus; RLIMIT_RTTIME bounds it.
#include "window/linux/realtime_bus_linux.h"
#include "window/linux/realtime_cpu_limit.h"
#include "window/linux/realtime_platform.h"

#include <QMetaObject>
#include <QObject>
#include <cerrno>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace somnolux::window {
namespace {

constexpr int kRealtimePriority = 10; // as the service is asked for
// Each step of the exchange with the service: connecting, each call.
constexpr std::chrono::milliseconds kServicePatience{2000};

class LinuxRealtime final : public PlatformRealtime, private app::RealtimeCpuLimit {
public:
    LinuxRealtime(QObject& context, RealtimeEvents events)
        : context_(context), events_(std::move(events)), thread_(gettid())
    {
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread_));
        normalNice_ = errno == 0 ? nice : 0;
        giveBackRealtimeAtExit(thread_);
    }
    ~LinuxRealtime() override { forgetRealtimeCpuHandler(); }
    LinuxRealtime(const LinuxRealtime&) = delete;
    LinuxRealtime& operator=(const LinuxRealtime&) = delete;

    app::RealtimeCpuLimit* cpuLimit() override { return this; }

    std::optional<std::chrono::microseconds> hardRealtimeCpuLimit() override
    {
        rlimit limit{};
        if (getrlimit(RLIMIT_RTTIME, &limit) != 0 || limit.rlim_max == RLIM_INFINITY)
            return std::nullopt;
        return std::chrono::microseconds(limit.rlim_max);
    }

    bool limitRealtimeCpu() override
    {
        return window::limitRealtimeCpu([this] { events_.realtimeCpuSpent(); });
    }

    bool takeRealtime() override
    {
        sched_param param{};
        param.sched_priority = kRealtimePriority;
        return sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0;
    }

    bool askService() override
    {
        request_.reset();
        QObject* context = &context_;
        auto answered = events_.serviceAnswered;
        request_ = std::make_unique<RealtimeServiceRequest>(
            thread_, kServicePatience, [context, answered](std::string whyNot) {
                // From the request's thread to the GUI thread; dropped if the
                // window has gone meanwhile.
                QMetaObject::invokeMethod(
                    context, [answered, whyNot = std::move(whyNot)] { answered(whyNot); },
                    Qt::QueuedConnection);
            });
        return true;
    }

    app::Priority current() override
    {
        const int policy = sched_getscheduler(thread_);
        if (policy >= 0) {
            const int base = policy & ~SCHED_RESET_ON_FORK;
            if (base == SCHED_RR || base == SCHED_FIFO)
                return app::Priority::Realtime;
        }
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread_));
        return errno == 0 && nice < normalNice_ ? app::Priority::Raised : app::Priority::Normal;
    }

    void giveBack() override
    {
        const int policy = sched_getscheduler(thread_);
        if (policy >= 0 && (policy & ~SCHED_RESET_ON_FORK) != SCHED_OTHER) {
            // Keeps the reset-on-fork flag the grant came with: a thread may
            // not clear it without the privilege to raise itself.
            const sched_param normal{};
            sched_setscheduler(thread_, SCHED_OTHER | SCHED_RESET_ON_FORK, &normal);
        }
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread_));
        if (errno == 0 && nice < normalNice_)
            setpriority(PRIO_PROCESS, static_cast<id_t>(thread_), normalNice_);
    }

    std::string grantText(app::Priority granted) override
    {
        switch (granted) {
        case app::Priority::Realtime:
            return "realtime priority (SCHED_RR 10) granted";
        case app::Priority::Raised:
            return "raised priority (nice -15) granted";
        case app::Priority::Normal:
            break;
        }
        return "normal priority";
    }

private:
    QObject& context_;
    RealtimeEvents events_;
    pid_t thread_; // the GUI thread's kernel id, as the service names threads
    int normalNice_ = 0;
    // Last, so that it is broken off before anything it reports to goes.
    std::unique_ptr<RealtimeServiceRequest> request_;
};

} // namespace

std::unique_ptr<PlatformRealtime> makePlatformRealtime(QObject& context, RealtimeEvents events)
{
    return std::make_unique<LinuxRealtime>(context, std::move(events));
}

} // namespace somnolux::window
