#pragma once

#include "engine/colour.h"
#include "engine/mode_captions.h"
#include "engine/property.h"

#include <chrono>
#include <string>

namespace somnolux {

using std::chrono::milliseconds;

// The control properties the handlers use, with the form's initial values.
// Captions are UTF-8 text, compared byte for byte.
class ControlModel {
public:
    ControlModel() = default;
    ControlModel(const ControlModel&) = delete;
    ControlModel& operator=(const ControlModel&) = delete;

    // The window sets one listener to apply changes to its widgets and timers.
    void setListener(ChangeListener* listener) { notifier_.setListener(listener); }

private:
    // Declared first: the properties below keep a reference to it.
    ChangeNotifier notifier_;

    struct PhraseLabel {
        Property<std::string> Caption;
        struct {
            Property<Colour> Color;
        } Font;
    };
    struct CounterLabel {
        Property<std::string> Caption;
    };
    struct Button {
        Property<std::string> Caption;
    };
    struct Visual {
        Property<bool> Visible;
    };
    struct Timer {
        Property<bool> Enabled;
        Property<milliseconds> Interval;
    };

public:
    PhraseLabel Label1{{notifier_, PropertyId::Label1Caption, ""},
                       {{notifier_, PropertyId::Label1FontColor, clRed}}};
    PhraseLabel Label2{{notifier_, PropertyId::Label2Caption, ""},
                       {{notifier_, PropertyId::Label2FontColor, clBlue}}};
    CounterLabel Label3{{notifier_, PropertyId::Label3Caption, "0"}};
    CounterLabel Label5{{notifier_, PropertyId::Label5Caption, "0"}};
    Visual Image1{{notifier_, PropertyId::Image1Visible, false}};
    Visual Image2{{notifier_, PropertyId::Image2Visible, false}};
    Visual Panel1{{notifier_, PropertyId::Panel1Visible, true}};
    Button Button5{{notifier_, PropertyId::Button5Caption, std::string(kNormalSpeed)}};
    Button Button6{{notifier_, PropertyId::Button6Caption, std::string(kSync)}};
    Button Button7{{notifier_, PropertyId::Button7Caption, std::string(kBlankForbid)}};
    Timer Timer1{{notifier_, PropertyId::Timer1Enabled, false},
                 {notifier_, PropertyId::Timer1Interval, milliseconds{50}}};
    Timer Timer2{{notifier_, PropertyId::Timer2Enabled, false},
                 {notifier_, PropertyId::Timer2Interval, milliseconds{50}}};
    Timer Timer3{{notifier_, PropertyId::Timer3Enabled, false},
                 {notifier_, PropertyId::Timer3Interval, milliseconds{600000}}};
};

} // namespace somnolux
