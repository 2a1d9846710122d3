// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The control model's changes reach the control of the same name at the
// moment of the write; what changed is repainted once the handler has
// returned and the message loop paints.
#include "app/property_binding.h"
#include "window/win32/colour_ref.h"
#include "window/win32/main_window.h"
#include "window/win32/text.h"

#include <string>

namespace somnolux::win32 {
// The bound controls by the model's names; a control of the model that is
// missing here does not compile.
struct BoundControls {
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

// Each type of value reaches its control one way: text is the caption, a
// colour the font colour, a flag the visibility.
struct BindingToolkit {
    MainWindow& form;

    void show(Control& c, const std::string& caption)
    {
        c.text = widen(caption);
        if (c.window != nullptr)
            SetWindowTextW(c.window, c.text.c_str());
        form.repaint(c);
    }

    void show(Control& c, Colour colour)
    {
        c.fontColour = colourRef(colour);
        form.repaint(c);
    }

    void show(Control& c, bool visible)
    {
        c.visible = visible;
        if (c.window != nullptr) {
            if (!visible)
                form.moveFocusOutOf(c);
            ShowWindow(c.window, visible ? SW_SHOWNA : SW_HIDE);
        }
        form.repaint(c);
    }
};

void MainWindow::propertyChanged(PropertyId id)
{
    BoundControls controls{&control("Label1"), &control("Label2"),  &control("Label3"),
                           &control("Label5"), &control("Image1"),  &control("Image2"),
                           &control("Panel1"), &control("Button5"), &control("Button6"),
                           &control("Button7")};
    BindingToolkit toolkit{*this};
    app::applyProperty(id, model_, controls, toolkit, timers_);
}

} // namespace somnolux::win32
