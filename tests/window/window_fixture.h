// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/control_model.h"
#include "engine/unit_variables.h"
#include "window/qt/main_window.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <map>
#include <memory>

namespace somnolux::testing {

// Counts paint events per watched widget.
class PaintCounter : public QObject {
public:
    void watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        counts_[widget] = 0;
    }
    int count(QWidget* widget) const { return counts_.at(widget); }
    void reset()
    {
        for (auto& entry : counts_)
            entry.second = 0;
    }

    // Runs the event loop until no watched widget has painted for a while,
    // so that a paint still to come would have been counted. "A while" is
    // both a stretch of time and a number of passes of the loop, so that a
    // busy machine that runs the loop seldom still gives every pending paint
    // its turn. False if the paints have not stopped by `limit`.
    bool waitUntilQuiet(std::chrono::milliseconds quiet = std::chrono::milliseconds{100},
                        std::chrono::milliseconds limit = std::chrono::seconds{5})
    {
        constexpr int kQuietPasses = 5;
        QElapsedTimer sinceStart;
        sinceStart.start();
        QElapsedTimer sinceLastPaint;
        sinceLastPaint.start();
        int passesSinceLastPaint = 0;
        int seen = total_;
        while (passesSinceLastPaint < kQuietPasses || !sinceLastPaint.hasExpired(quiet.count())) {
            if (sinceStart.hasExpired(limit.count()))
                return false;
            QTest::qWait(10);
            ++passesSinceLastPaint;
            if (total_ != seen) {
                seen = total_;
                sinceLastPaint.restart();
                passesSinceLastPaint = 0;
            }
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++counts_[static_cast<QWidget*>(watched)];
            ++total_;
        }
        return false;
    }

private:
    std::map<QWidget*, int> counts_;
    int total_ = 0; // paints since watching began; reset() leaves it
};

// The screen's pixels over `area` of `widget`, read at once, with no event
// handled first.
inline QImage screenNow(QWidget& widget, const QRect& area)
{
    const QPoint at = widget.mapToGlobal(area.topLeft());
    return widget.screen()
        ->grabWindow(0, at.x(), at.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The widget as the user sees it. On X that is the screen: once the panel
// has gone, the X server shows the phrases and pictures by itself, and a
// change may wait a moment for the server to read what came before it.
// Each grab is a round trip, after which the server has read everything;
// the screen counts once two grabs some ticks apart agree. Elsewhere Qt
// draws the widget afresh.

inline QImage shownImage(QWidget& widget)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return widget.grab().toImage();
    auto grab = [&] { return screenNow(widget, widget.rect()); };
    QTest::qWait(20);
    QImage last = grab();
    for (int i = 0; i < 100; ++i) {
        QTest::qWait(30);
        QImage next = grab();
        if (next == last)
            return next;
        last = std::move(next);
    }
    return last;
}

// A fresh Form1 with its own state, shown and exposed.
struct ShownForm {
    UnitVariables unit;
    window::MainWindow form{unit};
    ControlModel& controls = form.controls();

    ShownForm()
    {
        // As the program's start-up sets it.
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
};

// As a user starts an exercise, long after the window came up: once what
// the X server shows during it is on the server. Elsewhere Qt paints it and
// there is nothing to wait for.
inline void waitUntilPreparedOnServer(window::MainWindow& form)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return;
    QTRY_VERIFY_WITH_TIMEOUT(form.serverDrawing() != nullptr && form.serverDrawing()->prepared(),
                             10000);
}

// Whether the X server shows the phrases and pictures now, Qt painting them
// no more.
inline bool showsOnServer(window::MainWindow& form)
{
    return form.serverDrawing() != nullptr && form.serverDrawing()->tookOver();
}

} // namespace somnolux::testing
