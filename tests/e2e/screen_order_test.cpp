// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which the X server changes the screen, from its DAMAGE
// events: what a user sees between two states, however briefly.
#include "tests/e2e/damage_watch.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/page_frame.h"
#include "tests/e2e/program_run.h"

#include <QTest>
#include <algorithm>
#include <optional>
#include <sys/resource.h>

using namespace somnolux::e2e;

namespace {

enum Tag { kUpper = 1, kLower = 2, kScreen = 3 };

// A label changes together with its twin if the other's change comes
// within this many milliseconds of the server's clock.
constexpr std::uint32_t kTogetherMs = 2;

// One change of a label: the damage the server reports for it, all within
// a few milliseconds.
struct Change {
    std::uint32_t ms = 0;
};

// The changes of one label's window, where something beside the picture
// band changed: inside the band, a picture taken away uncovers the label,
// which both labels' windows report at once, whatever their phrases do.
// A phrase change reaches beyond the band in both labels alike, both
// having the same caption in the same font.
std::vector<Change> labelChanges(const std::vector<DamageWatch::Damage>& damage, int tag)
{
    const int bandLeft = kImage1Control.left() - kLabel1.left();
    const int bandRight = bandLeft + kImage1Control.width() - 1;
    std::vector<Change> changes;
    for (const DamageWatch::Damage& d : damage) {
        if (d.tag != tag || (d.area.left() >= bandLeft && d.area.right() <= bandRight))
            continue;
        if (changes.empty() || d.ms > changes.back().ms + kTogetherMs)
            changes.push_back({d.ms});
    }
    return changes;
}

// The server's clock times its changes: a server that other work on a busy
// machine takes the processor from between two requests of one batch would
// show a gap that the program did not make. It runs ahead of ordinary
// work, as a desktop's display server does, where it may.
void serverAhead(const XServer& server)
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(server.pid()), -10);
}

struct Watched {
    QRect upper, lower; // on the screen
};

// Waits until the program has put up the windows of its two phrase labels
// (made once the window is up) and watches them.
QString watchLabels(ProgramRun& run, DamageWatch& watch, Watched& watched)
{
    const QPoint page = run.clientArea().topLeft() + pageOrigin();
    watched.upper = kLabel1.translated(page);
    watched.lower = kLabel2.translated(page);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const auto upper = watch.windowsCovering(run.window(), watched.upper);
        const auto lower = watch.windowsCovering(run.window(), watched.lower);
        if (upper.size() == 1 && lower.size() == 1) {
            watch.watch(upper.front(), kUpper);
            watch.watch(lower.front(), kLower);
            return {};
        }
        if (clock.elapsed() > 20000 || !run.isRunning(50))
            return QStringLiteral("no single window for each phrase label (%1 and %2 found); %3")
                .arg(upper.size())
                .arg(lower.size())
                .arg(run.outcome());
    }
}

// What the server reports for `ms`, or until `enough` holds of it.
std::vector<DamageWatch::Damage>
collectFor(ProgramRun& run, DamageWatch& watch, int ms,
           const std::function<bool(const std::vector<DamageWatch::Damage>&)>& enough = {})
{
    std::vector<DamageWatch::Damage> all;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && run.isRunning(40) && !(enough && enough(all))) {
        auto some = watch.take();
        all.insert(all.end(), some.begin(), some.end());
    }
    auto rest = watch.take();
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

// The page around the server's windows: where neither a phrase label nor
// the picture band lies (page coordinates).
QList<QRect> aroundTheSurfaces()
{
    const int bandLeft = kImage1Control.left();
    const int bandRight = kImage1Control.right();
    const int pageRight = kPageSize.width() - 1;
    QList<QRect> around;
    for (const auto& [top, bottom] :
         {std::pair{0, kLabel1.top() - 1}, std::pair{kLabel1.bottom() + 1, kLabel2.top() - 1},
          std::pair{kLabel2.bottom() + 1, kPageSize.height() - 1}}) {
        around.push_back(QRect(QPoint(0, top), QPoint(bandLeft - 1, bottom)));
        around.push_back(QRect(QPoint(bandRight + 1, top), QPoint(pageRight, bottom)));
    }
    return around;
}

// Whether anything around the server's windows changed after they first
// showed, in the server's order: then a moment showed them over what lay
// there before. Returns what was seen, or nothing.
std::optional<QString> drawnAroundAfterwards(const std::vector<DamageWatch::Damage>& damage,
                                             const QList<QRect>& around)
{
    const auto shown = std::find_if(damage.begin(), damage.end(), [](const auto& d) {
        return d.tag == kUpper || d.tag == kLower;
    });
    if (shown == damage.end())
        return QStringLiteral("the phrase labels' windows never showed");
    QStringList late;
    for (auto d = shown; d != damage.end(); ++d) {
        if (d->tag != kScreen)
            continue;
        for (const QRect& part : around)
            if (part.intersects(d->area)) {
                late << QStringLiteral("%1 ms later at (%2, %3) %4 x %5")
                            .arg(d->ms - shown->ms)
                            .arg(d->area.x())
                            .arg(d->area.y())
                            .arg(d->area.width())
                            .arg(d->area.height());
                break;
            }
    }
    if (late.isEmpty())
        return std::nullopt;
    return QStringLiteral("the page around the phrase labels was drawn after they showed: ") +
           late.mid(0, 6).join(QStringLiteral("; "));
}

// The program on a desktop of its own, idle on screen, its server ahead of
// ordinary work, with the server's damage reports on the windows of its
// two phrase labels.
struct LabelsWatched {
    Desktop desktop;
    std::optional<ProgramRun> run;
    std::optional<DamageWatch> watch;
    Watched watched;

    // Empty once all of it stands; else what went wrong.
    QString start()
    {
        if (!desktop.problem().isEmpty())
            return desktop.problem();
        serverAhead(desktop.server());
        run.emplace(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM));
        if (!run->waitForWindow() || !run->waitUntilIdleShown())
            return run->outcome();
        watch.emplace(desktop.server().display(), desktop.server().cookie());
        if (!watch->problem().isEmpty())
            return watch->problem();
        return watchLabels(*run, *watch, watched);
    }
};

} // namespace

class ScreenOrder : public QObject {
    Q_OBJECT

private slots:
    void lowerLabelKeepsUp_data();
    void lowerLabelKeepsUp();
    void wholeStatesAtTransitions();
};

void ScreenOrder::lowerLabelKeepsUp_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::newRow("50 ms") << kStartAtNormalSpeed;
    QTest::newRow("20 ms") << kStartAtExtraSpeed;
}

// Every tick writes both phrase labels, and the screen shows the state at
// the end of the tick: the lower label never comes after the upper, from
// the first tick (when each phrase's looks are new) through the first
// cycle of 41 phrases.
void ScreenOrder::lowerLabelKeepsUp()
{
    QFETCH(QStringList, start);
    LabelsWatched x;
    const QString problem = x.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    ProgramRun& run = *x.run;
    DamageWatch& watch = *x.watch;

    QVERIFY(run.pressKeys(start));
    // The labels' windows show, then the first cycle's 41 phrases come, two
    // ticks each (on a busy machine ticks may come late: no time limit but
    // a generous one).
    const auto damage = collectFor(run, watch, 60000, [](const auto& seen) {
        return labelChanges(seen, kUpper).size() >= 42 + 1;
    });
    const auto upper = labelChanges(damage, kUpper);
    const auto lower = labelChanges(damage, kLower);
    QVERIFY2(upper.size() >= 42,
             qPrintable(QStringLiteral("the upper label changed only %1 times").arg(upper.size())));
    QStringList lagging;
    for (std::size_t i = 0; i < 42; ++i) {
        const std::uint32_t at = upper[i].ms;
        const auto twin = std::find_if(lower.begin(), lower.end(),
                                       [&](const Change& c) { return c.ms + kTogetherMs >= at; });
        if (twin == lower.end())
            lagging << QStringLiteral("change %1: the lower label never followed").arg(i);
        else if (twin->ms > at + kTogetherMs)
            lagging << QStringLiteral("change %1: lower %2 ms later").arg(i).arg(twin->ms - at);
    }
    QVERIFY2(
        lagging.isEmpty(),
        qPrintable(
            QStringLiteral("%1 of the first 42 changes of the upper label: ").arg(lagging.size()) +
            lagging.mid(0, 8).join(QStringLiteral("; "))));
    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
}

// At the start, and back on " Главная " during an exercise: once the
// phrase labels and pictures show, what lies around them is on screen
// already, never a piece of the panel or of the help page.
void ScreenOrder::wholeStatesAtTransitions()
{
    LabelsWatched x;
    const QString problem = x.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    ProgramRun& run = *x.run;
    DamageWatch& watch = *x.watch;
    watch.watch(watch.root(), kScreen);
    const QPoint page = run.clientArea().topLeft() + pageOrigin();
    QList<QRect> around;
    for (const QRect& part : aroundTheSurfaces())
        around << part.translated(page);

    QStringList mixed;
    QVERIFY(run.pressKeys(kStartAtNormalSpeed));
    if (const auto seen = drawnAroundAfterwards(collectFor(run, watch, 1500), around))
        mixed << QStringLiteral("at the start, ") + *seen;

    // The tab row has the keyboard once the panel is gone: to the help
    // page and back.
    QVERIFY(run.pressKeys({QStringLiteral("Right")}));
    collectFor(run, watch, 700);
    QVERIFY(run.pressKeys({QStringLiteral("Left")}));
    if (const auto seen = drawnAroundAfterwards(collectFor(run, watch, 1000), around))
        mixed << QStringLiteral("back on the first page, ") + *seen;
    QVERIFY2(mixed.isEmpty(), qPrintable(mixed.join(QStringLiteral("\n"))));
    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
}

QTEST_GUILESS_MAIN(ScreenOrder)
#include "screen_order_test.moc"
