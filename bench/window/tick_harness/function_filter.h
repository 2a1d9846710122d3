// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

namespace somnolux::bench {

// Runs a function for the events of one object (or of the whole
// application); returning true swallows the event.
class FunctionFilter final : public QObject {
public:
    using Function = std::function<bool(QObject*, QEvent*)>;
    FunctionFilter(Function function, QObject* parent)
        : QObject(parent), function_(std::move(function))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override { return function_(watched, event); }

private:
    Function function_;
};

} // namespace somnolux::bench
