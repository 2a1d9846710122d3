// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/control_model.h"
#include "engine/unit_variables.h"
#include "tests/engine/recording_listener.h"

#include <gtest/gtest.h>
#include <string>

namespace somnolux {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using testing::RecordingListener;

// A default-built UnitVariables starts with every text empty, every flag false and both counters
// zero. The last check shows that processUnitVariables hands back the same object on each call, so
// every caller shares one state.
TEST(FreshState, UnitVariablesStartEmptyFalseAndZero)
{
    const UnitVariables unit;
    EXPECT_EQ(unit.CurrentPhrase, "");
    EXPECT_EQ(unit.RunningPhrase, "");
    EXPECT_EQ(unit.FillerPhrase, "");
    EXPECT_FALSE(unit.TickParityA);
    EXPECT_FALSE(unit.TickParityB);
    EXPECT_FALSE(unit.PictureToggle);
    EXPECT_EQ(unit.TickCount, 0);
    EXPECT_EQ(unit.PhraseIndex, 0);
    EXPECT_EQ(&processUnitVariables(), &processUnitVariables());
}

// A fresh ControlModel holds the form's starting values: empty captions in red and blue, both
// counters shown as "0", the panel up and both pictures hidden, and all three timers stopped.
// Timer3's 600000 ms is ten minutes.
TEST(FreshState, ControlsHoldTheFormsInitialValues)
{
    const ControlModel c;
    EXPECT_EQ(c.Label1.Caption, ""s);
    EXPECT_EQ(c.Label2.Caption, ""s);
    EXPECT_EQ(c.Label1.Font.Color, clRed);
    EXPECT_EQ(c.Label2.Font.Color, clBlue);
    EXPECT_EQ(c.Label3.Caption, "0"s);
    EXPECT_EQ(c.Label5.Caption, "0"s);
    EXPECT_FALSE(c.Image1.Visible);
    EXPECT_FALSE(c.Image2.Visible);
    EXPECT_TRUE(c.Panel1.Visible);
    // The spaces on each side belong to the caption and must be kept, since the handlers compare
    // whole captions against these texts.
    EXPECT_EQ(c.Button5.Caption, " Норма "s);
    EXPECT_EQ(c.Button6.Caption, " Синхр "s);
    EXPECT_EQ(c.Button7.Caption, " Запретить "s);
    EXPECT_FALSE(c.Timer1.Enabled);
    EXPECT_FALSE(c.Timer2.Enabled);
    EXPECT_FALSE(c.Timer3.Enabled);
    EXPECT_EQ(c.Timer1.Interval, milliseconds{50});
    EXPECT_EQ(c.Timer2.Interval, milliseconds{50});
    EXPECT_EQ(c.Timer3.Interval, milliseconds{600000});
}

// Only writes that change the stored value reach the listener. Of the seven writes here, three do:
// the first Label1 caption, the interval from 50 to 20 ms, and Label3 from "0" to empty. Rewriting
// the same text, red, hidden or the starting 50 ms is silent.
TEST(PropertyWrites, ReadBackExactlyAndReportOnlyRealChanges)
{
    ControlModel c;
    RecordingListener listener;
    c.setBinding(&listener);

    c.Label1.Caption = " Асинхр "sv; // leading and trailing spaces survive
    c.Label1.Caption = " Асинхр "s;  // same text: no change
    c.Label1.Font.Color = clRed;     // already red: no change
    c.Image2.Visible = false;        // already hidden: no change
    c.Timer1.Interval = milliseconds{50};
    c.Timer1.Interval = milliseconds{20};
    c.Label3.Caption = ""sv; // the empty caption is valid

    EXPECT_EQ(c.Label1.Caption, " Асинхр "s);
    EXPECT_EQ(c.Timer1.Interval, milliseconds{20});
    EXPECT_EQ(c.Label3.Caption, ""s);
    EXPECT_EQ(listener.changes, (std::vector{PropertyId::Label1Caption, PropertyId::Timer1Interval,
                                             PropertyId::Label3Caption}));
}

// The listener sees the new value in place; when it refuses the write, the
// old value comes back whole and the same write later is a change again.
TEST(PropertyWrites, ARefusedWriteLeavesThePropertyAsItWas)
{
    struct Refused {};
    ControlModel c;
    RecordingListener listener;
    c.setBinding(&listener);
    bool enabledSeen = false;
    std::string captionSeen;
    // The callback reads the properties while the report is under way and sees the new values. So
    // the model stores a value before it reports it, and puts the old one back when the report
    // throws.
    listener.onChange = [&](PropertyId) {
        enabledSeen = c.Timer1.Enabled;
        captionSeen = c.Button5.Caption.value();
        throw Refused{};
    };

    EXPECT_THROW(c.Timer1.Enabled = true, Refused);
    EXPECT_TRUE(enabledSeen);
    EXPECT_FALSE(c.Timer1.Enabled);
    EXPECT_THROW(c.Button5.Caption = " Экстра "sv, Refused);
    EXPECT_EQ(captionSeen, " Экстра "s);
    EXPECT_EQ(c.Button5.Caption, " Норма "s);

    // With the callback gone, the same writes go through. RecordingListener records before it
    // calls onChange, so the two refused writes are in the list too, giving four entries.
    listener.onChange = nullptr;
    c.Timer1.Enabled = true;
    c.Button5.Caption = " Экстра "sv;
    EXPECT_TRUE(c.Timer1.Enabled);
    EXPECT_EQ(c.Button5.Caption, " Экстра "s);
    EXPECT_EQ(listener.changes,
              (std::vector{PropertyId::Timer1Enabled, PropertyId::Button5Caption,
                           PropertyId::Timer1Enabled, PropertyId::Button5Caption}));
}

// Assignment copies the text, so clearing FillerPhrase leaves CurrentPhrase as it was.
TEST(UnitTexts, ACopiedPhraseKeepsItsTextWhenTheSourceChanges)
{
    UnitVariables unit;
    unit.FillerPhrase = "это сон";
    unit.CurrentPhrase = unit.FillerPhrase;
    unit.FillerPhrase.clear();
    EXPECT_EQ(unit.CurrentPhrase, "это сон");
}

} // namespace
} // namespace somnolux
