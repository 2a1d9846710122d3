// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/handlers.h"

namespace somnolux {

void TForm1::Button3Click(Sender)
{
    ControlModel& c = controls_;
    // If a timer cannot be had, the write throws and the steps after it do
    // not run: the panel then stays up.
    c.Timer1.Enabled = true;
    c.Timer3.Enabled = true;
    c.Panel1.Visible = false;
    unit_.TickParityA = false;
    unit_.TickParityB = false;
    unit_.PictureToggle = false;
    c.Image1.Visible = true;
    c.Image2.Visible = false;
}

void TForm1::Button2Click(Sender)
{
    ControlModel& c = controls_;
    c.Timer2.Enabled = true;
    c.Panel1.Visible = false;
}

void TForm1::Button5Click(Sender)
{
    ControlModel& c = controls_;
    if (c.Button5.Caption == kNormalSpeed) {
        c.Button5.Caption = kExtraSpeed;
        c.Timer1.Interval = milliseconds{20};
        c.Timer2.Interval = milliseconds{20};
    } else {
        c.Button5.Caption = kNormalSpeed;
        c.Timer1.Interval = milliseconds{50};
        c.Timer2.Interval = milliseconds{50};
    }
}

void TForm1::Button6Click(Sender)
{
    ControlModel& c = controls_;
    if (c.Button6.Caption == kSync)
        c.Button6.Caption = kAsync;
    else
        c.Button6.Caption = kSync;
}

void TForm1::Button7Click(Sender)
{
    ControlModel& c = controls_;
    if (c.Button7.Caption == kBlankForbid)
        c.Button7.Caption = kBlankAllow;
    else
        c.Button7.Caption = kBlankForbid;
}

void TForm1::Button8Click(Sender)
{
    throw ProcessHalt{0};
}

} // namespace somnolux
