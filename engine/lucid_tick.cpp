// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/counter_label.h"
#include "engine/handlers.h"
#include "engine/phrases.h"

namespace somnolux {
namespace {

// Both counters run 1..82; the 83rd count is the wrap.
constexpr std::int32_t kLucidWrap = 83;

// The lucid schedule: odd positions 1..81 name the phrases in order, even
// positions 2..82 the filler; position 0 and anything outside 0..82 keep the
// current phrase.
void choosePhrase(UnitVariables& unit)
{
    const std::int32_t position = unit.PhraseIndex;
    if (position < 1 || position > 2 * kPhraseCount)
        return;
    if (position % 2 == 1)
        unit.CurrentPhrase = lucidPhrase((position + 1) / 2);
    else
        unit.CurrentPhrase = unit.FillerPhrase;
}

} // namespace

void TForm1::Button1Click(Sender)
{
    UnitVariables& u = unit_;
    ControlModel& c = controls_;

    // The blank mode read now decides this very tick's filler.
    if (c.Button7.Caption == kBlankForbid)
        u.FillerPhrase.clear();
    else
        u.FillerPhrase = kFillerText;

    advanceCounter(c.Label3.Caption, u.TickCount);
    advanceCounter(c.Label5.Caption, u.PhraseIndex);

    // The colour changes before the copy below, so a wrap tick already shows
    // its text in the new colour.
    if (u.TickCount >= kLucidWrap) {
        resetCounter(c.Label3.Caption, u.TickCount);
        if (c.Label1.Font.Color == clRed) {
            c.Label1.Font.Color = clBlack;
            c.Label2.Font.Color = clBlack;
        } else {
            c.Label1.Font.Color = clBlack;
        }
    }
    if (u.PhraseIndex >= kLucidWrap)
        resetCounter(c.Label5.Caption, u.PhraseIndex);

    // The labels show the phrase of the previous selecting tick.
    if (c.Button6.Caption != kAsync) {
        c.Label1.Caption = u.CurrentPhrase;
        c.Label2.Caption = u.CurrentPhrase;
    }

    if (c.Image1.Visible)
        c.Image1.Visible = false;
    if (c.Image2.Visible)
        c.Image2.Visible = false;

    const bool selecting = !u.TickParityA && !u.TickParityB;
    if (selecting) {
        u.PictureToggle = !u.PictureToggle;
        choosePhrase(u);
        if (u.PictureToggle)
            c.Image1.Visible = true;
        else
            c.Image2.Visible = true;
    }

    u.TickParityA = !u.TickParityA;
    u.TickParityB = !u.TickParityB;
}

} // namespace somnolux
