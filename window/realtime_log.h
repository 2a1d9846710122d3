// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/diagnostics.h"

#include <QLoggingCategory>

namespace somnolux::window {

// Which priority an exercise got, at the info level: off by default, on
// with QT_LOGGING_RULES="somnolux.realtime.info=true".
Q_DECLARE_LOGGING_CATEGORY(realtimeLog)

// The realtime policy's diagnostics, in that category.
class RealtimeLog final : public app::Diagnostics {
public:
    void report(app::DiagnosticTopic topic, std::string_view message) override;
};

} // namespace somnolux::window
