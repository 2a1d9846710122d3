// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/control_model.h"
#include "engine/counter_label.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/recording_listener.h"
#include "tests/row_name.h"

#include <gtest/gtest.h>
#include <ostream>

namespace somnolux {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// One row of an advance: the caption before, the caption written after, and the number returned
// and mirrored.
struct Advance {
    const char* name;
    const char* before;
    const char* after;
    std::int32_t value;
};

// Lists and reports the row by its name rather than by its bytes.
void PrintTo(const Advance& row, std::ostream* out)
{
    *out << row.name;
}

using CounterAdvance = testing::EngineTestWithRows<Advance>;

TEST_P(CounterAdvance, WritesTheSuccessorAndMirrorsWhatItReadsBack)
{
    // No row returns -7, so a mirror that was left unwritten would show.
    std::int32_t mirror = -7;
    controls.Label3.Caption = std::string_view(GetParam().before);
    // The counter reads the caption, adds one, writes it back, and mirrors the value it reads back
    // into the variable.
    EXPECT_EQ(advanceCounter(controls.Label3.Caption, mirror), GetParam().value);
    EXPECT_EQ(mirror, GetParam().value);
    EXPECT_EQ(controls.Label3.Caption, std::string(GetParam().after));
}

// "007" reads as 7 and is written back as "8" without its zeros. "2147483646" reaches the top of
// the int32 range, 2147483647.
INSTANTIATE_TEST_SUITE_P(Captions, CounterAdvance,
                         ::testing::Values(Advance{"FromZero", "0", "1", 1},
                                           Advance{"PastTheLucidCycle", "82", "83", 83},
                                           Advance{"PastTheTreatmentCycle", "41", "42", 42},
                                           Advance{"LeadingZerosReadNotWritten", "007", "8", 8},
                                           Advance{"ToTheTopOfTheRange", "2147483646", "2147483647",
                                                   2147483647}),
                         testing::RowName());

struct RejectedCaption {
    const char* name;
    const char* caption;
};

// Lists and reports the row by its name rather than by its bytes.
void PrintTo(const RejectedCaption& row, std::ostream* out)
{
    *out << row.name;
}

using CounterRejects = testing::EngineTestWithRows<RejectedCaption>;

TEST_P(CounterRejects, ThrowsAndLeavesCaptionAndMirrorAlone)
{
    testing::RecordingListener listener;
    controls.Label5.Caption = std::string_view(GetParam().caption);
    // Bound after the caption is set, so the setup write is not recorded and any change seen would
    // come from the advance.
    controls.setBinding(&listener);
    std::int32_t mirror = 5;
    EXPECT_THROW(advanceCounter(controls.Label5.Caption, mirror), CounterConversionError);
    EXPECT_EQ(controls.Label5.Caption, std::string(GetParam().caption));
    EXPECT_EQ(mirror, 5);
    EXPECT_TRUE(listener.changes.empty());
}

// Only plain decimal digits within the int32 range parse. "2147483647" parses but has no
// successor, so it is refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(
    NotACounter, CounterRejects,
    ::testing::Values(RejectedCaption{"Empty", ""}, RejectedCaption{"Letters", "abc"},
                      RejectedCaption{"Negative", "-1"}, RejectedCaption{"PlusSign", "+1"},
                      RejectedCaption{"LeadingSpace", " 1"}, RejectedCaption{"TrailingSpace", "1 "},
                      RejectedCaption{"Fraction", "1.0"}, RejectedCaption{"Hexadecimal", "0x10"},
                      RejectedCaption{"ArabicIndicDigit", "١"},
                      RejectedCaption{"OnePastTheRange", "2147483648"},
                      RejectedCaption{"FarPastTheRange", "99999999999999999999"},
                      // at the top of the range: no successor, no wrap
                      RejectedCaption{"TopOfTheRange", "2147483647"}),
    testing::RowName());

TEST(CounterError, NamesTheCaptionItMet)
{
    try {
        counterFromCaption("12a");
        FAIL() << "no error";
    } catch (const CounterConversionError& error) {
        // The error keeps the caption it failed on and quotes it in its message.
        EXPECT_EQ(error.caption(), "12a");
        EXPECT_NE(std::string(error.what()).find("\"12a\""), std::string::npos);
    }
}

TEST(CounterReset, WritesOneIntoVariableAndCaptionWhateverTheyHeld)
{
    ControlModel c;
    c.Label3.Caption = "not a number"sv;
    std::int32_t mirror = 2147483647;
    // The reset writes 1 to both without reading the caption, so neither a non-number nor the top
    // value gets in its way.
    resetCounter(c.Label3.Caption, mirror);
    EXPECT_EQ(mirror, 1);
    EXPECT_EQ(c.Label3.Caption, "1"s);
}

} // namespace
} // namespace somnolux
