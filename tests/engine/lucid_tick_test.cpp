// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/control_model.h"
#include "engine/counter_label.h"
#include "engine/phrases.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/recording_listener.h"
#include "tests/row_name.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace somnolux {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// Which of the two pictures is up after a tick, if either.
enum class Shown { None, Image1, Image2 };

// A lucid-dream exercise as the start button leaves it.
class LucidExercise : public testing::EngineTest {
protected:
    void start() { form.Button3Click(nullptr); }
    void tick() { form.Button1Click(nullptr); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            tick();
    }

    Shown shown() const
    {
        // The exercise never shows both pictures at once; every call checks that.
        EXPECT_FALSE(controls.Image1.Visible && controls.Image2.Visible);
        if (controls.Image1.Visible)
            return Shown::Image1;
        return controls.Image2.Visible ? Shown::Image2 : Shown::None;
    }
};

// Rows of the lucid timeline; entry 0 stands for the empty text.
struct TimelineRow {
    int tick;
    const char* counters; // Label3 and Label5 after the tick (they agree)
    bool selecting;
    // Number of the lucid phrase the labels show after the tick, which is what CurrentPhrase held
    // before it.
    int labelsShow;
    // Number of the lucid phrase CurrentPhrase holds after the tick.
    int currentAfter;
    bool toggleAfter;
    Shown picture;
    // Whether the label fonts have turned black. This happens from tick 83, the first tick past a
    // cycle of 82.
    bool black;
};

// Samples both ends of the first cycle, the wrap at tick 83 and the third cycle's start at 165,
// where (165 - 1) % 82 + 1 = 1. Each selecting tick flips the toggle. Tick 81 is the 41st flip
// (true, Image1), so tick 83, the 42nd, gives false and Image2.
constexpr TimelineRow kTimeline[] = {
    {1, "1", true, 0, 1, true, Shown::Image1, false},
    {2, "2", false, 1, 1, true, Shown::None, false},
    {3, "3", true, 1, 2, false, Shown::Image2, false},
    {4, "4", false, 2, 2, false, Shown::None, false},
    {5, "5", true, 2, 3, true, Shown::Image1, false},
    {6, "6", false, 3, 3, true, Shown::None, false},
    {81, "81", true, 40, 41, true, Shown::Image1, false},
    {82, "82", false, 41, 41, true, Shown::None, false},
    {83, "1", true, 41, 1, false, Shown::Image2, true},
    {84, "2", false, 1, 1, false, Shown::None, true},
    {165, "1", true, 41, 1, true, Shown::Image1, true},
};

// Number 0 gives the empty text CurrentPhrase holds before any choice; other numbers go through
// lucidPhrase.
std::string entry(int n)
{
    return n == 0 ? std::string() : std::string(lucidPhrase(n));
}

TEST_F(LucidExercise, FollowsTheTimelineThroughTwoCycles)
{
    start();
    EXPECT_EQ(shown(), Shown::Image1); // shown by the start, before any tick

    // A cursor into the table that moves on only when the loop reaches its tick, so the final
    // check proves every row was met, in order.
    const TimelineRow* row = std::begin(kTimeline);
    std::optional<std::string> chosenOnLastSelectingTick;
    Shown lastSelectingPicture = Shown::None;
    for (int t = 1; t <= 165; ++t) {
        // Taken before the tick, because the labels are written from the value the tick began
        // with.
        const std::string labelsBefore = unit.CurrentPhrase;
        tick();
        SCOPED_TRACE("tick " + std::to_string(t));

        // Every tick: both counters agree, run 1..82 and are mirrored.
        const std::string expectedCounter = std::to_string((t - 1) % 82 + 1);
        EXPECT_EQ(controls.Label3.Caption, expectedCounter);
        EXPECT_EQ(controls.Label5.Caption, expectedCounter);
        EXPECT_EQ(unit.TickCount, unit.PhraseIndex);
        EXPECT_EQ(std::to_string(unit.TickCount), expectedCounter);
        // The labels show what CurrentPhrase held when the tick began.
        EXPECT_EQ(controls.Label1.Caption, labelsBefore);
        EXPECT_EQ(controls.Label2.Caption, labelsBefore);
        // Odd ticks select; the flags are both true after odd ticks.
        EXPECT_EQ(unit.TickParityA, t % 2 == 1);
        EXPECT_EQ(unit.TickParityB, t % 2 == 1);
        if (t % 2 == 1) {
            EXPECT_NE(shown(), Shown::None);
            // The last picture starts at None, so the first selecting tick passes with whatever it
            // shows.
            EXPECT_NE(shown(), lastSelectingPicture); // the pictures alternate
            lastSelectingPicture = shown();
            chosenOnLastSelectingTick = unit.CurrentPhrase;
        } else {
            EXPECT_EQ(shown(), Shown::None);
            // An even tick keeps the phrase chosen on the tick before it.
            EXPECT_EQ(unit.CurrentPhrase, chosenOnLastSelectingTick);
        }
        // Label1 is red and Label2 blue until the first wrap; both are black after it.
        EXPECT_EQ(controls.Label1.Font.Color, t >= 83 ? clBlack : clRed);
        EXPECT_EQ(controls.Label2.Font.Color, t >= 83 ? clBlack : clBlue);

        if (row != std::end(kTimeline) && row->tick == t) {
            EXPECT_EQ(controls.Label3.Caption, std::string(row->counters));
            EXPECT_EQ(t % 2 == 1, row->selecting);
            EXPECT_EQ(controls.Label1.Caption, entry(row->labelsShow));
            EXPECT_EQ(unit.CurrentPhrase, entry(row->currentAfter));
            EXPECT_EQ(unit.PictureToggle, row->toggleAfter);
            EXPECT_EQ(shown(), row->picture);
            EXPECT_EQ(controls.Label1.Font.Color == clBlack, row->black);
            ++row;
        }
    }
    EXPECT_EQ(row, std::end(kTimeline));
}

TEST_F(LucidExercise, ChoosesTheFortyOnePhrasesInOrderOnOddTicks)
{
    start();
    // Over 2 * kPhraseCount ticks, each odd tick chooses phrase n and the even tick after it shows
    // that phrase in Label2.
    for (int n = 1; n <= kPhraseCount; ++n) {
        tick();
        EXPECT_EQ(unit.CurrentPhrase, lucidPhrase(n)) << n;
        tick();
        EXPECT_EQ(controls.Label2.Caption, lucidPhrase(n)) << n;
    }
}

TEST_F(LucidExercise, FirstSelectingPictureOfEachCycleAlternates)
{
    start();
    std::vector<Shown> firstOfCycle;
    // A cycle is 82 ticks: the picture is read after the first tick, then 81 more ticks lead to
    // the next cycle's first tick.
    for (int cycle = 0; cycle < 4; ++cycle) {
        tick();
        firstOfCycle.push_back(shown());
        ticks(81);
    }
    // A cycle has 41 selecting ticks, an odd number of flips, so each cycle begins on the other
    // picture.
    EXPECT_EQ(firstOfCycle,
              (std::vector{Shown::Image1, Shown::Image2, Shown::Image1, Shown::Image2}));
}

TEST_F(LucidExercise, AsyncModeNeverWritesThePhraseLabels)
{
    // Only this caption, with its spaces, keeps the phrase labels from being written.
    controls.Button6.Caption = " Асинхр "sv;
    start();
    ticks(90);
    EXPECT_EQ(controls.Label1.Caption, ""s);
    EXPECT_EQ(controls.Label2.Caption, ""s);
    // After 90 ticks the counter shows (90 - 1) % 82 + 1 = 8.
    EXPECT_EQ(controls.Label3.Caption, "8"s);      // the rest goes on as usual
    EXPECT_EQ(unit.CurrentPhrase, lucidPhrase(4)); // chosen on tick 89, position 7
    // In async mode the colour still follows the wrap at tick 83.
    EXPECT_EQ(controls.Label1.Font.Color, clBlack);

    // Without its spaces the caption is not the async mode.
    controls.Button6.Caption = "Асинхр"sv;
    tick();
    // Tick 91 writes the labels with the phrase held at its start, which is the one chosen on tick
    // 89.
    EXPECT_EQ(controls.Label1.Caption.value(), lucidPhrase(4));
}

struct FillerCase {
    const char* name;
    const char* blankCaption;
    const char* filler;
};

// Lists and reports the row by its name rather than by its bytes.
void PrintTo(const FillerCase& row, std::ostream* out)
{
    *out << row.name;
}

class EvenPositionOnASelectingTick : public LucidExercise,
                                     public ::testing::WithParamInterface<FillerCase> {};

TEST_P(EvenPositionOnASelectingTick, ChoosesTheFillerOfThatVeryTick)
{
    // Label5 starts one ahead, so the first tick, which selects, advances it to the even position
    // 2, where a filler is chosen instead of a lucid phrase.
    controls.Label5.Caption = "1"sv; // one ahead of the tick counter
    start();
    unit.CurrentPhrase = "before";
    controls.Button7.Caption = std::string_view(GetParam().blankCaption);

    tick(); // selecting, PhraseIndex 2

    EXPECT_EQ(unit.PhraseIndex, 2);
    // The filler of this very tick lands in both FillerPhrase and CurrentPhrase; in forbid mode
    // that filler is the empty text.
    EXPECT_EQ(unit.FillerPhrase, GetParam().filler);
    EXPECT_EQ(unit.CurrentPhrase, GetParam().filler);
}

// Only the whole caption with its spaces forbids the filler.
INSTANTIATE_TEST_SUITE_P(BlankModes, EvenPositionOnASelectingTick,
                         ::testing::Values(FillerCase{"Forbid", " Запретить ", ""},
                                           FillerCase{"Allow", " Разрешить ", "это сон"},
                                           FillerCase{"ForbidWithoutSpaces", "Запретить",
                                                      "это сон"},
                                           FillerCase{"EmptyCaption", "", "это сон"}),
                         testing::RowName());

TEST_F(LucidExercise, APhraseCounterBeyondTheCycleWrapsToTheFirstPhrase)
{
    start();
    unit.CurrentPhrase = "kept";
    controls.Label5.Caption = "99"sv; // advances to 100, wraps to 1
    tick();
    EXPECT_EQ(controls.Label5.Caption, "1"s);
    // The wrapped counter 1 picks the first phrase on this selecting tick, replacing "kept".
    EXPECT_EQ(unit.CurrentPhrase, lucidPhrase(1));
}

TEST_F(LucidExercise, CountersOutOfStepWrapOnTheirOwnTicks)
{
    start();
    // Over three ticks Label3 goes 80, 81, 82, 1 while Label5 goes 0, 1, 2, 3.
    controls.Label3.Caption = "80"sv;
    ticks(3); // Label3 wraps on the third tick, Label5 runs on
    EXPECT_EQ(controls.Label3.Caption, "1"s);
    EXPECT_EQ(controls.Label5.Caption, "3"s);
    EXPECT_EQ(controls.Label1.Font.Color, clBlack); // colour follows Label3
    EXPECT_EQ(controls.Label2.Font.Color, clBlack);
    // Position 3 on selecting tick 3 picks phrase (3 + 1) / 2 = 2.
    EXPECT_EQ(unit.CurrentPhrase, lucidPhrase(2)); // phrases follow Label5
}

TEST_F(LucidExercise, AWrapThatFindsLabel1NotRedBlackensOnlyLabel1)
{
    start();
    controls.Label1.Font.Color = clBlue;
    controls.Label3.Caption = "82"sv;
    tick();
    EXPECT_EQ(controls.Label1.Font.Color, clBlack);
    // Label2 stays blue: when the wrap finds Label1 not red, only Label1 turns black.
    EXPECT_EQ(controls.Label2.Font.Color, clBlue);
}

TEST_F(LucidExercise, BothPicturesVisibleAtATicksStartLeaveAtMostOne)
{
    start();
    controls.Image1.Visible = true;
    controls.Image2.Visible = true;
    tick(); // selecting
    // The first tick flips the toggle that the start cleared to true, which shows Image1 and hides
    // Image2 whatever both held.
    EXPECT_EQ(shown(), Shown::Image1);

    controls.Image2.Visible = true;
    tick(); // not selecting
    // A non-selecting tick hides both pictures.
    EXPECT_EQ(shown(), Shown::None);
}

TEST_F(LucidExercise, ANonSelectingTickChangesNoPhraseAndNoToggle)
{
    start();
    tick();
    testing::RecordingListener listener;
    controls.setBinding(&listener);
    const UnitVariables before = unit;
    // Tick 2 shows the phrase chosen on tick 1 and hides the Image1 that tick 1 showed, so these
    // are the only reports besides the two counters.
    tick();
    EXPECT_EQ(unit.CurrentPhrase, before.CurrentPhrase);
    EXPECT_EQ(unit.PictureToggle, before.PictureToggle);
    EXPECT_NE(unit.TickParityA, before.TickParityA);
    // Only what really changed is reported: counters, labels, the hidden picture.
    EXPECT_EQ(listener.changes, (std::vector{PropertyId::Label3Caption, PropertyId::Label5Caption,
                                             PropertyId::Label1Caption, PropertyId::Label2Caption,
                                             PropertyId::Image1Visible}));
}

struct BadCounter {
    const char* name;
    const char* label3;
    const char* label5;
    const char* label3After;
};

// Lists and reports the row by its name rather than by its bytes.
void PrintTo(const BadCounter& row, std::ostream* out)
{
    *out << row.name;
}

class LucidTickConversionError : public LucidExercise,
                                 public ::testing::WithParamInterface<BadCounter> {};

TEST_P(LucidTickConversionError, StopsAtTheConversionKeepingEarlierWrites)
{
    start();
    // In allow mode the filler chosen in the first step is non-empty, which proves that step ran.
    controls.Button7.Caption = " Разрешить "sv;
    controls.Label3.Caption = std::string_view(GetParam().label3);
    controls.Label5.Caption = std::string_view(GetParam().label5);
    unit.CurrentPhrase = "shown";

    // The tick advances Label3 before Label5, and a throw at either stops it there.
    EXPECT_THROW(tick(), CounterConversionError);

    EXPECT_EQ(unit.FillerPhrase, "это сон");                                 // step 1 ran
    EXPECT_EQ(controls.Label3.Caption, std::string(GetParam().label3After)); // as far as it got
    EXPECT_EQ(controls.Label5.Caption, std::string(GetParam().label5));
    EXPECT_EQ(controls.Label1.Caption, ""s); // nothing after the failed step
    // The picture from the start is still up and the flags are as the start cleared them, because
    // the picture and toggle steps come after the failed conversion.
    EXPECT_TRUE(controls.Image1.Visible);
    EXPECT_FALSE(unit.TickParityA);
    EXPECT_FALSE(unit.PictureToggle);
}

// "4" advances to "5" before Label5's "x" fails. The top value in Label3 is refused before
// anything is written, so it stays. A Label5 at the top fails after Label3 has gone from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Captions, LucidTickConversionError,
    ::testing::Values(BadCounter{"TickCounterNotANumber", "x", "0", "x"},
                      BadCounter{"PhraseCounterNotANumber", "4", "x", "5"},
                      BadCounter{"TickCounterAtTheTopOfItsRange", "2147483647", "0", "2147483647"},
                      BadCounter{"PhraseCounterAtTheTopOfItsRange", "0", "2147483647", "1"}),
    testing::RowName());

} // namespace
} // namespace somnolux
