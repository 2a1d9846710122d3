// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/realtime_priority.h"

#include "app/exercise_timers.h"

#include <QTimer>
#include <cstdio>

#ifdef __linux__
#include "window/realtime_cpu_limit.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <cerrno>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace somnolux::window {
namespace {

constexpr int kRealtimePriority = 10; // the service allows up to 20
constexpr int kRaisedNice = -15;      // the most the service gives
constexpr int kServiceTimeoutMs = 2000;

void say(const QString& line)
{
    std::fprintf(stderr, "Somnolux: %s\n", qPrintable(line));
}

#ifdef __linux__
const QString kService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kPath = QStringLiteral("/org/freedesktop/RealtimeKit1");

QDBusMessage serviceCall(const char* method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kService, QString::fromLatin1(method));
}
#endif

} // namespace

RealtimePriority::RealtimePriority(QObject* parent) : QObject(parent) {}

RealtimePriority::~RealtimePriority()
{
    giveBack();
}

void RealtimePriority::follow(app::ExerciseTimers& timers)
{
    timers.addRunningListener([this](bool running) {
        if (!running) {
            lower();
            return;
        }
        // Asked once the handler that started the exercise has run to its
        // end: the first timer starts from inside that handler, and the
        // timers it starts after it (the ten-minute limit) must not wait
        // for the system calls and the line on stderr.
        wanted_ = true;
        QTimer::singleShot(0, this, [this] {
            if (wanted_)
                raise();
        });
    });
}

#ifdef __linux__

void RealtimePriority::raise()
{
    wanted_ = true;
    if (grant_ != Grant::Normal || asking_)
        return;
    thread_ = gettid();
    errno = 0;
    normalNice_ = getpriority(PRIO_PROCESS, static_cast<id_t>(thread_));
    if (!limitRealtimeCpu([this] { realtimeCpuSpent(); })) {
        refused(QStringLiteral("the realtime CPU time could not be limited"));
        return;
    }
    sched_param param{};
    param.sched_priority = kRealtimePriority;
    if (sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0) {
        granted(Grant::Realtime, "realtime priority (SCHED_RR 10) granted");
        return;
    }
    // The service answers over the system bus; the exercise starts now and
    // the answer applies whenever it comes.
    asking_ = true;
    QTimer::singleShot(0, this, &RealtimePriority::askRealtimeService);
}

void RealtimePriority::askRealtimeService()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        asking_ = false;
        refused(QStringLiteral("no system bus: ") + bus.lastError().message());
        return;
    }
    QDBusMessage call = serviceCall("MakeThreadRealtime");
    call << static_cast<quint64>(thread_) << static_cast<quint32>(kRealtimePriority);
    auto* reply = new QDBusPendingCallWatcher(bus.asyncCall(call, kServiceTimeoutMs), this);
    connect(reply, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* r) {
        r->deleteLater();
        if (r->isError()) {
            askHighPriority(r->error().message());
            return;
        }
        asking_ = false;
        granted(Grant::Realtime,
                "realtime priority (SCHED_RR 10) granted by the desktop's realtime service");
    });
}

void RealtimePriority::askHighPriority(const QString& whyNotRealtime)
{
    QDBusMessage call = serviceCall("MakeThreadHighPriority");
    call << static_cast<quint64>(thread_) << static_cast<qint32>(kRaisedNice);
    auto* reply = new QDBusPendingCallWatcher(
        QDBusConnection::systemBus().asyncCall(call, kServiceTimeoutMs), this);
    connect(reply, &QDBusPendingCallWatcher::finished, this,
            [this, whyNotRealtime](QDBusPendingCallWatcher* r) {
                r->deleteLater();
                asking_ = false;
                if (r->isError()) {
                    refused(whyNotRealtime);
                    return;
                }
                granted(Grant::HighPriority,
                        "raised priority (nice -15) granted by the desktop's realtime service");
            });
}

void RealtimePriority::giveBack()
{
    switch (grant_) {
    case Grant::Normal:
        return;
    case Grant::Realtime: {
        // Keeps the reset-on-fork flag the grant came with: a thread may not
        // clear it without the privilege to raise itself.
        const sched_param normal{};
        sched_setscheduler(thread_, SCHED_OTHER | SCHED_RESET_ON_FORK, &normal);
        break;
    }
    case Grant::HighPriority:
        setpriority(PRIO_PROCESS, static_cast<id_t>(thread_), normalNice_);
        break;
    }
    grant_ = Grant::Normal;
}

void RealtimePriority::realtimeCpuSpent()
{
    if (grant_ != Grant::Realtime)
        return;
    giveBack();
    say(QStringLiteral("realtime priority given back: the window ran too long without a pause"));
}

#else // no realtime scheduling to ask for

void RealtimePriority::raise() {}
void RealtimePriority::askRealtimeService() {}
void RealtimePriority::askHighPriority(const QString&) {}
void RealtimePriority::giveBack() {}
void RealtimePriority::realtimeCpuSpent() {}

#endif

void RealtimePriority::lower()
{
    wanted_ = false;
    giveBack();
}

void RealtimePriority::granted(Grant grant, const char* what)
{
    grant_ = grant;
    say(QString::fromLatin1(what));
    if (!wanted_)
        giveBack(); // the exercise ended while the service was answering
}

void RealtimePriority::refused(const QString& why)
{
    say(QStringLiteral("normal priority, none higher granted (") + why + QLatin1Char(')'));
}

} // namespace somnolux::window
