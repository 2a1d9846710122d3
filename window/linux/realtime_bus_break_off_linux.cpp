// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/linux/realtime_bus_break_off_linux.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <unistd.h>

namespace somnolux::window {
namespace {

// Shuts the socket down both ways, so that the peer may send no more, and
// reads away what it had queued: whoever reads it next sees its end at
// once. Only calls that are safe in a signal handler.
void endSocket(int socket)
{
    ::shutdown(socket, SHUT_RDWR);
    char discarded[4096];
    while (::recv(socket, discarded, sizeof discarded, MSG_DONTWAIT) > 0) {
    }
}

// Delivered to the request's own thread, with our socket as its value.
extern "C" void onStepOverdue(int, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    endSocket(info->si_value.sival_int);
    errno = savedErrno;
}

// A realtime signal nothing else in the program uses.
int alarmSignal()
{
    static const int signal = [] {
        const int number = SIGRTMIN + 4;
        struct sigaction action {};
        action.sa_sigaction = onStepOverdue;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        return sigaction(number, &action, nullptr) == 0 ? number : -1;
    }();
    return signal;
}

} // namespace

BusBreakOff::BusBreakOff()
{
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
        wake_[0] = wake_[1] = -1;
    // Holds the number until there is a socket to copy into it.
    socket_ = ::open("/dev/null", O_RDWR | O_CLOEXEC);
}

BusBreakOff::~BusBreakOff()
{
    for (const int descriptor : {wake_[0], wake_[1], socket_})
        if (descriptor >= 0)
            ::close(descriptor);
}

void BusBreakOff::follow(int busSocket)
{
    const std::lock_guard lock(mutex_);
    if (busSocket < 0 || busSocket == followed_ || socket_ < 0)
        return;
    // The copy keeps its number, so a signal already on its way ends the
    // socket the bus uses now.
    if (::dup3(busSocket, socket_, O_CLOEXEC) < 0)
        return;
    followed_ = busSocket;
    if (stopped_)
        endSocket(socket_);
}

void BusBreakOff::stop()
{
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    if (followed_ >= 0)
        endSocket(socket_);
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wake_[1], &byte, 1);
}

BusBreakOff::Alarm::Alarm(BusBreakOff& breakOff)
{
    const int signal = alarmSignal();
    if (signal < 0 || breakOff.socket_ < 0)
        return;
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal;
    event.sigev_value.sival_int = breakOff.socket_;
    event._sigev_un._tid = ::gettid(); // glibc names no field for the thread
    made_ = ::timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
}

BusBreakOff::Alarm::~Alarm()
{
    if (made_)
        ::timer_delete(timer_);
}

void BusBreakOff::Alarm::arm(std::chrono::steady_clock::time_point due)
{
    if (!made_)
        return;
    // steady_clock is CLOCK_MONOTONIC.
    const auto since = due.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(seconds.count());
    when.it_value.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
    ::timer_settime(timer_, TIMER_ABSTIME, &when, nullptr);
}

} // namespace somnolux::window
