// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/control_model.h"
#include "engine/counter_label.h"
#include "engine/phrases.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/recording_listener.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>

namespace somnolux {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// Each tick() is one treatment tick: Button4Click with no sender.
class TreatmentExercise : public testing::EngineTest {
protected:
    void tick() { form.Button4Click(nullptr); }
};

// r(k): the counter value after tick k.
int r(int k)
{
    // The counter cycles through 1..41: r(41) = 41, r(42) = 41 % 41 + 1 = 1, and r(83) = 1.
    return (k - 1) % 41 + 1;
}

// A few ticks worked out by hand, so that the schedule is not only checked
// against the formula above. Label2 shows the focus phrase, which
// CurrentPhrase holds.
struct PinnedTick {
    int tick;
    const char* label3;
    std::int32_t phraseIndex;
    const char* label1;
    const char* label2;
    const char* runningPhrase;
};

// Entries must be in ascending tick order, since the loop below walks them with one pointer and
// then checks that it reached the end.
constexpr PinnedTick kPinnedTicks[] = {
    {1, "1", 0, "", "", "Мой организм сильный"},
    {41, "41", 0, "Я могу все", "", "Это сон"},
    // The first boundary: the counter wraps and the first focus phrase comes.
    {42, "1", 1, "Это сон", "Мой организм сильный", "Мой организм сильный"},
    {83, "1", 2, "Это сон", "Все болезни уходят", "Мой организм сильный"},
    {1722, "41", 41, "Я могу все", "Это сон", "Это сон"},
    // Past the table the focus phrase stays while the index counts on.
    {1723, "1", 42, "Это сон", "Это сон", "Мой организм сильный"},
};

TEST_F(TreatmentExercise, FollowsTheScheduleThroughTick1723)
{
    form.Button2Click(nullptr);
    const PinnedTick* pinned = std::begin(kPinnedTicks);
    for (int k = 1; k <= 1723; ++k) {
        tick();
        SCOPED_TRACE("tick " + std::to_string(k));
        // Boundary ticks are 42, 83, 124 and so on: each is the tick after the counter showed 41.
        const bool boundary = k > 1 && (k - 1) % 41 == 0;
        const int boundaries = (k - 1) / 41; // boundary ticks so far: 42, 83, 124, ...

        EXPECT_EQ(controls.Label3.Caption, std::to_string(r(k)));
        EXPECT_EQ(unit.TickCount, r(k));
        EXPECT_EQ(unit.RunningPhrase, treatmentPhrase(r(k)));
        // Label1 lags one tick behind: it shows the phrase that was running before this tick, and
        // stays empty on tick 1.
        EXPECT_EQ(controls.Label1.Caption, k == 1 ? ""s : std::string(treatmentPhrase(r(k - 1))));
        EXPECT_EQ(unit.PhraseIndex, boundaries);
        // The focus phrase follows the boundary count but stops at entry 41. At tick 1723 there
        // have been 42 boundaries, and treatmentPhrase(41) still shows.
        const std::string focus =
            boundaries == 0 ? "" : std::string(treatmentPhrase(std::min(boundaries, 41)));
        EXPECT_EQ(controls.Label2.Caption, focus);
        EXPECT_EQ(unit.CurrentPhrase, focus);
        if (boundary) {
            EXPECT_EQ(controls.Label3.Caption, "1"s);
        }

        if (pinned != std::end(kPinnedTicks) && pinned->tick == k) {
            EXPECT_EQ(controls.Label3.Caption, std::string(pinned->label3));
            EXPECT_EQ(unit.PhraseIndex, pinned->phraseIndex);
            EXPECT_EQ(controls.Label1.Caption, std::string(pinned->label1));
            EXPECT_EQ(controls.Label2.Caption, std::string(pinned->label2));
            EXPECT_EQ(unit.CurrentPhrase, pinned->label2);
            EXPECT_EQ(unit.RunningPhrase, pinned->runningPhrase);
            ++pinned;
        }
    }
    EXPECT_EQ(pinned, std::end(kPinnedTicks));
    // 1723 - 1 = 1722 = 42 × 41, so the last tick is the 42nd boundary.
    EXPECT_EQ(unit.PhraseIndex, 42);
    EXPECT_EQ(controls.Label2.Caption, "Это сон"s);
}

TEST_F(TreatmentExercise, TouchesNoPictureColourLucidCounterOrLucidState)
{
    controls.Button6.Caption = " Асинхр "sv; // neither mode has any effect here
    controls.Button7.Caption = " Разрешить "sv;
    form.Button2Click(nullptr);
    testing::RecordingListener listener;
    controls.setBinding(&listener);
    for (int k = 0; k < 200; ++k)
        tick();

    // A set keeps only which properties changed, not how often or in what order.
    const std::set<PropertyId> touched(listener.changes.begin(), listener.changes.end());
    EXPECT_EQ(touched, (std::set{PropertyId::Label1Caption, PropertyId::Label2Caption,
                                 PropertyId::Label3Caption}));
    EXPECT_EQ(controls.Label5.Caption, "0"s);
    EXPECT_EQ(unit.FillerPhrase, "");
    EXPECT_FALSE(unit.TickParityA);
    EXPECT_FALSE(unit.PictureToggle);
    // The last of the 200 ticks is k = 200, so Label1 shows r(199) = 198 % 41 + 1 = 35.
    EXPECT_EQ(controls.Label1.Caption, std::string(treatmentPhrase(r(199))));
}

// The counter is read from Label3's caption. Any value of 41 or more makes the next tick a
// boundary that resets it to 1, not to 42 or 501.
TEST_F(TreatmentExercise, ACounterAtFortyOneOrAboveMakesABoundaryTick)
{
    for (const auto* caption : {"41", "500"}) {
        controls.Label3.Caption = std::string_view(caption);
        const auto before = unit.PhraseIndex;
        tick();
        EXPECT_EQ(controls.Label3.Caption, "1"s) << caption;
        EXPECT_EQ(unit.PhraseIndex, before + 1) << caption;
        EXPECT_EQ(unit.RunningPhrase, treatmentPhrase(1)) << caption;
    }
}

// Beyond entry 41, nothing from the table replaces CurrentPhrase, yet Label2 is still written with
// it on the boundary.
TEST_F(TreatmentExercise, APhraseIndexBeyondTheTableRewritesTheUnchangedFocusPhrase)
{
    unit.PhraseIndex = 100;
    unit.CurrentPhrase = "kept";
    controls.Label3.Caption = "41"sv;
    tick();
    EXPECT_EQ(unit.PhraseIndex, 101);
    EXPECT_EQ(controls.Label2.Caption, "kept"s);
}

// Three ticks run: a boundary, an ordinary tick from 1 to 2, then a second boundary after Label3
// is set back to 41. Neither boundary moves the index past the largest int32_t.
TEST_F(TreatmentExercise, APhraseIndexAtTheTopOfItsRangeStaysThere)
{
    unit.PhraseIndex = std::numeric_limits<std::int32_t>::max();
    unit.CurrentPhrase = "Это сон";
    controls.Label3.Caption = "41"sv;
    tick();
    tick();
    controls.Label3.Caption = "41"sv;
    tick();
    EXPECT_EQ(unit.PhraseIndex, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(controls.Label2.Caption, "Это сон"s);
    EXPECT_EQ(controls.Label3.Caption, "1"s);
}

// The counter is parsed before anything is written, so the throw leaves Label1, Label3 and
// RunningPhrase exactly as they were set up.
TEST_F(TreatmentExercise, AnUnreadableCounterStopsTheTickBeforeAnyWrite)
{
    unit.RunningPhrase = "running";
    controls.Label3.Caption = "4O"sv; // letter O, not zero
    EXPECT_THROW(tick(), CounterConversionError);
    EXPECT_EQ(controls.Label1.Caption, ""s);
    EXPECT_EQ(controls.Label3.Caption, "4O"s);
    EXPECT_EQ(unit.RunningPhrase, "running");
}

} // namespace
} // namespace somnolux
