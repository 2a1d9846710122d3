// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/property_binding.h"
#include "tests/app/fake_tick_source.h"
#include "tests/row_name.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace somnolux::app {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using std::chrono::milliseconds;

// A control of a toolkit that only knows its own name.
struct Control {
    std::string_view name;
};

// The form's bound controls by name, as uic's Ui::Form1 holds them.
struct FormControls {
    Control* Label1;
    Control* Label2;
    Control* Label3;
    Control* Label5;
    Control* Image1;
    Control* Image2;
    Control* Panel1;
    Control* Button5;
    Control* Button6;
    Control* Button7;
};

struct TimerState {
    bool enabled;
    milliseconds interval;
    friend bool operator==(const TimerState&, const TimerState&) = default;
};

using Shown = std::variant<std::string, Colour, bool, TimerState>;

// What reached which control, in order.
struct Record {
    std::string control;
    Shown value;
    friend bool operator==(const Record&, const Record&) = default;
};

void PrintTo(const Record& r, std::ostream* out)
{
    *out << r.control << " <- ";
    std::visit(
        [out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                *out << '"' << v << '"';
            else if constexpr (std::is_same_v<V, Colour>)
                *out << "rgb(" << int{v.red} << ", " << int{v.green} << ", " << int{v.blue} << ")";
            else if constexpr (std::is_same_v<V, bool>)
                *out << (v ? "visible" : "hidden");
            else
                *out << (v.enabled ? "on" : "off") << " every " << v.interval.count() << " ms";
        },
        r.value);
}

// A toolkit that records every value it is asked to show.
class RecordingToolkit {
public:
    std::vector<Record> records;

    void show(Control& control, const std::string& caption) { note(control.name, caption); }
    void show(Control& control, Colour fontColour) { note(control.name, fontColour); }
    void show(Control& control, bool visible) { note(control.name, visible); }

    // Each timer that was started or stopped since the last look, as it
    // runs now.
    void noteTimers(testing::FakeTimers& timers)
    {
        for (int number = 1; number <= 3; ++number) {
            testing::FakeTickSource& source = timers.source(number);
            if (source.arms + source.disarms == 0)
                continue;
            note(timers.names.at(static_cast<std::size_t>(number - 1)),
                 TimerState{source.isRunning(), source.interval()});
            source.arms = source.disarms = 0;
        }
    }

private:
    void note(std::string_view control, Shown value)
    {
        records.push_back({std::string(control), std::move(value)});
    }
};

// One property: a write that changes it, and what must then reach which
// control. Written out here, apart from the property list, so that a case
// of the switch that sends a value to the wrong control fails.
struct PropertyCase {
    std::string_view name;
    PropertyId id;
    void (*write)(ControlModel&);
    Record expected;
};

class BoundControls : public ::testing::Test {
protected:
    std::vector<Control> all{{"Label1"}, {"Label2"}, {"Label3"},  {"Label5"},  {"Image1"},
                             {"Image2"}, {"Panel1"}, {"Button5"}, {"Button6"}, {"Button7"}};
    FormControls controls{&all[0], &all[1], &all[2], &all[3], &all[4],
                          &all[5], &all[6], &all[7], &all[8], &all[9]};
    ControlModel model;
    RecordingToolkit toolkit;
    testing::FakeTimers timers;
};

class PropertyBinding : public BoundControls, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyBinding, ReachesTheControlOfItsNameWithItsValue)
{
    const PropertyCase& c = GetParam();
    c.write(model);
    applyProperty(c.id, model, controls, toolkit, timers.timers);
    toolkit.noteTimers(timers);
    EXPECT_EQ(toolkit.records, std::vector{c.expected});
}

const PropertyCase kProperties[] = {
    {"Label1Caption",
     PropertyId::Label1Caption,
     [](ControlModel& m) { m.Label1.Caption = " сон "sv; },
     {"Label1", " сон "s}},
    {"Label1FontColor",
     PropertyId::Label1FontColor,
     [](ControlModel& m) { m.Label1.Font.Color = clGreen; },
     {"Label1", clGreen}},
    {"Label2Caption",
     PropertyId::Label2Caption,
     [](ControlModel& m) { m.Label2.Caption = "явь"sv; },
     {"Label2", "явь"s}},
    {"Label2FontColor",
     PropertyId::Label2FontColor,
     [](ControlModel& m) { m.Label2.Font.Color = clBlack; },
     {"Label2", clBlack}},
    {"Label3Caption",
     PropertyId::Label3Caption,
     [](ControlModel& m) { m.Label3.Caption = "12"sv; },
     {"Label3", "12"s}},
    {"Label5Caption",
     PropertyId::Label5Caption,
     [](ControlModel& m) { m.Label5.Caption = "34"sv; },
     {"Label5", "34"s}},
    {"Image1Visible",
     PropertyId::Image1Visible,
     [](ControlModel& m) { m.Image1.Visible = true; },
     {"Image1", true}},
    {"Image2Visible",
     PropertyId::Image2Visible,
     [](ControlModel& m) { m.Image2.Visible = true; },
     {"Image2", true}},
    {"Panel1Visible",
     PropertyId::Panel1Visible,
     [](ControlModel& m) { m.Panel1.Visible = false; },
     {"Panel1", false}},
    {"Button5Caption",
     PropertyId::Button5Caption,
     [](ControlModel& m) { m.Button5.Caption = kExtraSpeed; },
     {"Button5", " Экстра "s}},
    {"Button6Caption",
     PropertyId::Button6Caption,
     [](ControlModel& m) { m.Button6.Caption = kAsync; },
     {"Button6", " Асинхр "s}},
    {"Button7Caption",
     PropertyId::Button7Caption,
     [](ControlModel& m) { m.Button7.Caption = kBlankAllow; },
     {"Button7", " Разрешить "s}},
    // A timer gets both its settings whichever of them changed, and runs
    // when they say so.
    {"Timer1Enabled",
     PropertyId::Timer1Enabled,
     [](ControlModel& m) { m.Timer1.Enabled = true; },
     {"Timer1", TimerState{true, milliseconds{50}}}},
    {"Timer1Interval",
     PropertyId::Timer1Interval,
     [](ControlModel& m) {
         m.Timer1.Enabled = true;
         m.Timer1.Interval = milliseconds{20};
     },
     {"Timer1", TimerState{true, milliseconds{20}}}},
    {"Timer2Enabled",
     PropertyId::Timer2Enabled,
     [](ControlModel& m) { m.Timer2.Enabled = true; },
     {"Timer2", TimerState{true, milliseconds{50}}}},
    {"Timer2Interval",
     PropertyId::Timer2Interval,
     [](ControlModel& m) {
         m.Timer2.Enabled = true;
         m.Timer2.Interval = milliseconds{21};
     },
     {"Timer2", TimerState{true, milliseconds{21}}}},
    {"Timer3Enabled",
     PropertyId::Timer3Enabled,
     [](ControlModel& m) { m.Timer3.Enabled = true; },
     {"Timer3", TimerState{true, milliseconds{600000}}}},
    {"Timer3Interval",
     PropertyId::Timer3Interval,
     [](ControlModel& m) {
         m.Timer3.Enabled = true;
         m.Timer3.Interval = milliseconds{150};
     },
     {"Timer3", TimerState{true, milliseconds{150}}}},
};

INSTANTIATE_TEST_SUITE_P(EveryProperty, PropertyBinding, ::testing::ValuesIn(kProperties),
                         testing::RowName{});

// The table above is the whole property list: a property added to the
// model without a row here fails.
TEST(PropertyBindingTable, HasARowForEveryPropertyOfTheModel)
{
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        const auto id = static_cast<PropertyId>(i);
        EXPECT_TRUE(std::any_of(std::begin(kProperties), std::end(kProperties),
                                [id](const PropertyCase& c) { return c.id == id; }))
            << "property " << i << " has no row";
    }
}

// The binding the model is given shows every property once at the start, so
// that the controls begin at the model's values whatever the toolkit's
// description says; no timer runs.
class ShowingBinding final : public ChangeListener {
public:
    ShowingBinding(const ControlModel& model, FormControls& controls, RecordingToolkit& toolkit,
                   testing::FakeTimers& timers)
        : model_(model), controls_(controls), toolkit_(toolkit), timers_(timers)
    {
    }
    void propertyChanged(PropertyId id) override
    {
        heard.push_back(id);
        applyProperty(id, model_, controls_, toolkit_, timers_.timers);
    }
    std::vector<PropertyId> heard;

private:
    const ControlModel& model_;
    FormControls& controls_;
    RecordingToolkit& toolkit_;
    testing::FakeTimers& timers_;
};

TEST_F(BoundControls, TheBoundModelShowsEveryPropertyOnceAtTheStart)
{
    ShowingBinding binding(model, controls, toolkit, timers);
    bindModel(model, binding);

    ASSERT_EQ(binding.heard.size(), kPropertyCount);
    for (std::size_t i = 0; i < kPropertyCount; ++i)
        EXPECT_EQ(binding.heard[i], static_cast<PropertyId>(i));
    const std::vector<Record> initial{
        {"Label1", ""s},         {"Label1", clRed},       {"Label2", ""s},
        {"Label2", clBlue},      {"Label3", "0"s},        {"Label5", "0"s},
        {"Image1", false},       {"Image2", false},       {"Panel1", true},
        {"Button5", " Норма "s}, {"Button6", " Синхр "s}, {"Button7", " Запретить "s},
    };
    EXPECT_EQ(toolkit.records, initial);
    for (int number = 1; number <= 3; ++number)
        EXPECT_FALSE(timers.source(number).isRunning()) << "Timer" << number;

    // From then on each change reaches the controls as it is written.
    toolkit.records.clear();
    model.Label1.Caption = "сон"sv;
    EXPECT_EQ(toolkit.records, (std::vector<Record>{{"Label1", "сон"s}}));
}

} // namespace
} // namespace somnolux::app
