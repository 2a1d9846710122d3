#pragma once

namespace somnolux::window {

// On a Wayland session a window can neither centre itself nor stay above
// the others, so X11 through XWayland is preferred when it is there, with
// Wayland as the fallback. A platform the user chose is left alone.
void preferX11OnWayland();

// Qt aborts when it cannot open a display. While the application object is
// being made, that abort becomes one plain line on stderr and exit status 1.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

} // namespace somnolux::window
