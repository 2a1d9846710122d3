#include "engine/control_model.h"
#include "engine/counter_label.h"
#include "tests/engine/recording_listener.h"

#include <gtest/gtest.h>

namespace somnolux {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

struct Advance {
    const char* before;
    const char* after;
    std::int32_t value;
};

class CounterAdvance : public ::testing::TestWithParam<Advance> {};

TEST_P(CounterAdvance, WritesTheSuccessorAndMirrorsWhatItReadsBack)
{
    ControlModel c;
    std::int32_t mirror = -7;
    c.Label3.Caption = std::string_view(GetParam().before);
    EXPECT_EQ(advanceCounter(c.Label3.Caption, mirror), GetParam().value);
    EXPECT_EQ(mirror, GetParam().value);
    EXPECT_EQ(c.Label3.Caption, std::string(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CounterAdvance,
    ::testing::Values(Advance{"0", "1", 1}, Advance{"82", "83", 83}, Advance{"41", "42", 42},
                      Advance{"007", "8", 8}, // leading zeros read, not written
                      Advance{"2147483646", "2147483647", 2147483647}));

class CounterRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(CounterRejects, ThrowsAndLeavesCaptionAndMirrorAlone)
{
    ControlModel c;
    testing::RecordingListener listener;
    c.Label5.Caption = std::string_view(GetParam());
    c.setListener(&listener);
    std::int32_t mirror = 5;
    EXPECT_THROW(advanceCounter(c.Label5.Caption, mirror), CounterConversionError);
    EXPECT_EQ(c.Label5.Caption, std::string(GetParam()));
    EXPECT_EQ(mirror, 5);
    EXPECT_TRUE(listener.changes.empty());
}

INSTANTIATE_TEST_SUITE_P(NotACounter, CounterRejects,
                         ::testing::Values("", "abc", "-1", "+1", " 1", "1 ", "1.0", "0x10", "١",
                                           "2147483648", "99999999999999999999",
                                           // at the top of the range: no successor, no wrap
                                           "2147483647"));

TEST(CounterError, NamesTheCaptionItMet)
{
    try {
        counterFromCaption("12a");
        FAIL() << "no error";
    } catch (const CounterConversionError& error) {
        EXPECT_EQ(error.caption(), "12a");
        EXPECT_NE(std::string(error.what()).find("\"12a\""), std::string::npos);
    }
}

TEST(CounterReset, WritesOneIntoVariableAndCaptionWhateverTheyHeld)
{
    ControlModel c;
    c.Label3.Caption = "not a number"sv;
    std::int32_t mirror = 2147483647;
    resetCounter(c.Label3.Caption, mirror);
    EXPECT_EQ(mirror, 1);
    EXPECT_EQ(c.Label3.Caption, "1"s);
}

} // namespace
} // namespace somnolux
