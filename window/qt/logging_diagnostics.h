// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/diagnostics.h"

#include <QLoggingCategory>

namespace somnolux::window {

// The Qt logging category of each topic, named as the topic is on every
// system (app/diagnostics.h). Warnings and worse are shown by
// default; information only when asked for, as with
// QT_LOGGING_RULES="somnolux.realtime.info=true".
const QLoggingCategory& loggingCategory(app::DiagnosticTopic topic);

// Reports diagnostics through those categories: errors as warnings, every
// other topic as information.
class LoggingDiagnostics final : public app::Diagnostics {
public:
    void report(app::DiagnosticTopic topic, std::string_view message) override;
};

} // namespace somnolux::window
