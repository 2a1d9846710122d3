// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the build knows no realtime scheduling to ask for, the ticks run at
// normal priority and the policy hears so at once.
#include "window/realtime_platform.h"

#include <QMetaObject>
#include <QObject>

namespace somnolux::window {
namespace {

class NoRealtime final : public PlatformRealtime {
public:
    NoRealtime(QObject& context, RealtimeEvents events)
        : context_(context), events_(std::move(events))
    {
    }
    app::RealtimeCpuLimit* cpuLimit() override { return nullptr; }
    bool takeRealtime() override { return false; }
    bool askService() override
    {
        QMetaObject::invokeMethod(
            &context_,
            [answered = events_.serviceAnswered] {
                answered("no realtime scheduling on this platform");
            },
            Qt::QueuedConnection);
        return true;
    }
    app::Priority current() override { return app::Priority::Normal; }
    void giveBack() override {}
    std::string grantText(app::Priority /*granted*/) override { return "normal priority"; }

private:
    QObject& context_;
    RealtimeEvents events_;
};

} // namespace

std::unique_ptr<PlatformRealtime> makePlatformRealtime(QObject& context, RealtimeEvents events)
{
    return std::make_unique<NoRealtime>(context, std::move(events));
}

} // namespace somnolux::window
