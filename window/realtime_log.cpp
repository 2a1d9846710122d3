// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/realtime_log.h"

namespace somnolux::window {

Q_LOGGING_CATEGORY(realtimeLog, "somnolux.realtime", QtWarningMsg)

void RealtimeLog::report(app::DiagnosticTopic topic, std::string_view message)
{
    (void)topic; // only the realtime policy reports here
    qCInfo(realtimeLog, "%.*s", static_cast<int>(message.size()), message.data());
}

} // namespace somnolux::window
