// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the form's handlers from an arbitrary state and checks what must hold
// whatever the state: no crash, only the documented errors, counters that agree
// with their captions, the picture rule of the lucid tick, a listener that
// hears of every change and of nothing else, and a write the listener refuses
// that leaves its property as it was.
//
// Input format. A selector or an operation uses only the low four bits of its
// byte, so the characters '0'..'9' and ':' ';' '<' '=' '>' '?' stand for 0..15
// and a seed can be written as text. Selector 0 keeps the value the form loads
// with. Payload bytes are taken whole; past the end of the input they read 0.
//
//   The state, twenty fields in this order:
//     0..6   captions of Label1, Label2, Label3, Label5, Button5, Button6, Button7
//     7..9   CurrentPhrase, RunningPhrase, FillerPhrase
//     10, 11 font colours of Label1, Label2
//     12..14 intervals of Timer1, Timer2, Timer3
//     15, 16 TickCount, PhraseIndex
//     17..19 flag bytes, low bits flip the loaded value:
//            Image1, Image2, Panel1 visible, PictureToggle /
//            Timer1, Timer2, Timer3 enabled, TickParityA / TickParityB
//   Text: 0 keep, 1 empty, 2 decimal of the next byte, 3 decimal of the next
//     four bytes (unsigned), 4 up to seven leading zeros (next byte) before the
//     decimal of the byte after, 5 an odd number text, 6 a mode caption or a
//     near miss, 7 a lucid phrase, 8 a treatment phrase (next byte picks one),
//     9 the filler text, 10 raw: a length byte and that many bytes; 11..15 keep.
//   Colour: 0 keep, 1..6 red, blue, black, green, silver, cream, 7 next three
//     bytes as red, green, blue; 8..15 keep.
//   Interval: 0 keep, 1 20 ms, 2 50 ms, 3 600000 ms, 4 0 ms, 5 next four bytes
//     signed; 6..15 keep.
//   Integer: 0 keep, 1..11 a boundary value (see kIntegers), 12 next four
//     bytes signed; 13..15 keep.
//
//   Then operations until the input ends:
//     1..8      ButtonNClick
//     0 / 9     attach / detach the checking listener
//     : (10)    the listener throws on the next change of the property whose
//               number is the next byte (modulo the property count)
//     ; (11)    overwrite one field: its number (next byte modulo 20), then a
//               value as in the state
//     < = (12, 13) a lucid tick, > ? (14, 15) a treatment tick

#include "tests/fuzz/engine_fuzz.h"

#include "engine/control_model.h"
#include "engine/counter_label.h"
#include "engine/handlers.h"
#include "engine/phrases.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace somnolux {
namespace {

[[noreturn]] void violated(const char* what, int line)
{
    std::fprintf(stderr, "engine_fuzz: invariant violated (line %d): %s\n", line, what);
    std::fflush(stderr);
    __builtin_trap();
}

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            violated(#condition, __LINE__);                                                        \
    } while (false)

// ---- Reading the input ----

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool done() const { return position_ >= size_; }
    std::uint8_t byte() { return done() ? 0 : data_[position_++]; }
    unsigned nibble() { return byte() & 0x0Fu; }
    std::uint32_t word()
    {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= static_cast<std::uint32_t>(byte()) << shift;
        return value;
    }
    std::int32_t signedWord() { return std::bit_cast<std::int32_t>(word()); }
    std::string bytes(std::size_t count)
    {
        std::string text;
        while (count-- > 0 && !done())
            text.push_back(static_cast<char>(byte()));
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

constexpr std::array<std::string_view, 20> kNumberTexts = {
    "2147483647",
    "2147483646",
    "2147483648",
    "4294967296",
    "99999999999999999999999",
    "-1",
    "+1",
    " 1",
    "1 ",
    "0x1F",
    "1e3",
    "\xd9\xa3",     // ARABIC-INDIC DIGIT THREE
    "\xef\xbc\x91", // FULLWIDTH DIGIT ONE
    "82",
    "83",
    "41",
    "42",
    "0",
    "00000000000000000000082",
    "-0",
};

constexpr std::array<std::string_view, 16> kModeTexts = {
    kNormalSpeed, kExtraSpeed, kSync,     kAsync,    kBlankForbid, kBlankAllow,
    "Асинхр",     " асинхр ",  " Асинхр", "Асинхр ", " Асинхр  ",  " Запретить",
    "Разрешить",  " Норма  ",  "Экстра",  " ОС ",
};

constexpr std::array<Colour, 6> kColours = {clRed, clBlue, clBlack, clGreen, clSilver, clCream};

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::array<std::int32_t, 11> kIntegers = {kMin, -1, 0,  1,        41,  42,
                                                    81,   82, 83, kMax - 1, kMax};

std::optional<std::string> decodeText(Input& in)
{
    switch (in.nibble()) {
    case 1:
        return std::string();
    case 2:
        return std::to_string(in.byte());
    case 3:
        return std::to_string(in.word());
    case 4: {
        const std::size_t zeros = in.byte() & 7u;
        return std::string(zeros, '0') + std::to_string(in.byte());
    }
    case 5:
        return std::string(kNumberTexts[in.byte() % kNumberTexts.size()]);
    case 6:
        return std::string(kModeTexts[in.byte() % kModeTexts.size()]);
    case 7:
        return std::string(lucidPhrase(in.byte() % kPhraseCount + 1));
    case 8:
        return std::string(treatmentPhrase(in.byte() % kPhraseCount + 1));
    case 9:
        return std::string(kFillerText);
    case 10:
        return in.bytes(in.byte());
    default:
        return std::nullopt;
    }
}

std::optional<Colour> decodeColour(Input& in)
{
    const unsigned selector = in.nibble();
    if (selector >= 1 && selector <= kColours.size())
        return kColours[selector - 1];
    if (selector == 7) {
        Colour colour;
        colour.red = in.byte();
        colour.green = in.byte();
        colour.blue = in.byte();
        return colour;
    }
    return std::nullopt;
}

std::optional<milliseconds> decodeInterval(Input& in)
{
    switch (in.nibble()) {
    case 1:
        return milliseconds{20};
    case 2:
        return milliseconds{50};
    case 3:
        return milliseconds{600000};
    case 4:
        return milliseconds{0};
    case 5:
        return milliseconds{in.signedWord()};
    default:
        return std::nullopt;
    }
}

std::optional<std::int32_t> decodeInteger(Input& in)
{
    const unsigned selector = in.nibble();
    if (selector >= 1 && selector <= kIntegers.size())
        return kIntegers[selector - 1];
    if (selector == kIntegers.size() + 1)
        return in.signedWord();
    return std::nullopt;
}

void flip(Property<bool>& property, unsigned bits, unsigned bit)
{
    if ((bits >> bit) & 1u)
        property = !property.value();
}
void flip(bool& variable, unsigned bits, unsigned bit)
{
    if ((bits >> bit) & 1u)
        variable = !variable;
}

constexpr unsigned kFieldCount = 20;

// Writes one field of the state as the input describes it; the writes go
// through the properties, so an attached listener hears of them.
void decodeField(Input& in, unsigned field, UnitVariables& u, ControlModel& c)
{
    std::array<Property<std::string>*, 7> captions = {
        &c.Label1.Caption,  &c.Label2.Caption,  &c.Label3.Caption, &c.Label5.Caption,
        &c.Button5.Caption, &c.Button6.Caption, &c.Button7.Caption};
    std::array<std::string*, 3> texts = {&u.CurrentPhrase, &u.RunningPhrase, &u.FillerPhrase};
    std::array<Property<Colour>*, 2> colours = {&c.Label1.Font.Color, &c.Label2.Font.Color};
    std::array<Property<milliseconds>*, 3> intervals = {&c.Timer1.Interval, &c.Timer2.Interval,
                                                        &c.Timer3.Interval};
    std::array<std::int32_t*, 2> integers = {&u.TickCount, &u.PhraseIndex};

    if (field < 7) {
        if (auto text = decodeText(in))
            *captions[field] = std::move(*text);
    } else if (field < 10) {
        if (auto text = decodeText(in))
            *texts[field - 7] = std::move(*text);
    } else if (field < 12) {
        if (auto colour = decodeColour(in))
            *colours[field - 10] = *colour;
    } else if (field < 15) {
        if (auto interval = decodeInterval(in))
            *intervals[field - 12] = *interval;
    } else if (field < 17) {
        if (auto integer = decodeInteger(in))
            *integers[field - 15] = *integer;
    } else if (field == 17) {
        const unsigned bits = in.nibble();
        flip(c.Image1.Visible, bits, 0);
        flip(c.Image2.Visible, bits, 1);
        flip(c.Panel1.Visible, bits, 2);
        flip(u.PictureToggle, bits, 3);
    } else if (field == 18) {
        const unsigned bits = in.nibble();
        flip(c.Timer1.Enabled, bits, 0);
        flip(c.Timer2.Enabled, bits, 1);
        flip(c.Timer3.Enabled, bits, 2);
        flip(u.TickParityA, bits, 3);
    } else {
        flip(u.TickParityB, in.nibble(), 0);
    }
}

// ---- The control model as values, property by property ----

using Value = std::variant<std::string, Colour, bool, milliseconds>;
using Values = std::array<Value, kPropertyCount>;

constexpr std::size_t slot(PropertyId id)
{
    return static_cast<std::size_t>(id);
}

// Calls visit with the current value of one property, as its own type.
template <typename Visit>
decltype(auto) withValue(const ControlModel& c, PropertyId id, Visit visit)
{
    switch (id) {
#define SOMNOLUX_VISIT_PROPERTY(id, control, property, initial)                                    \
    case PropertyId::id:                                                                           \
        return visit(c.control.property.value());
        SOMNOLUX_CONTROL_PROPERTIES(SOMNOLUX_VISIT_PROPERTY)
#undef SOMNOLUX_VISIT_PROPERTY
    }
    violated("withValue: unknown property", __LINE__);
}

Value valueOf(const ControlModel& c, PropertyId id)
{
    return withValue(c, id, [](const auto& value) { return Value(value); });
}

// Whether a stored value is what the property holds now, without a copy.
bool holds(const Value& stored, const ControlModel& c, PropertyId id)
{
    return withValue(c, id, [&stored](const auto& value) {
        const auto* same = std::get_if<std::remove_cvref_t<decltype(value)>>(&stored);
        return same != nullptr && *same == value;
    });
}

Values snapshot(const ControlModel& c)
{
    Values values;
    for (std::size_t i = 0; i < kPropertyCount; ++i)
        values[i] = valueOf(c, static_cast<PropertyId>(i));
    return values;
}

// Whether every property still holds its stored value, except one if given.
bool unchangedSince(const Values& values, const ControlModel& c,
                    std::optional<PropertyId> except = std::nullopt)
{
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        const auto id = static_cast<PropertyId>(i);
        if (id != except && !holds(values[i], c, id))
            return false;
    }
    return true;
}

// What the window would fail with when a timer cannot be had.
struct InjectedFault {};

// Keeps its own copy of every property, updated only by the reports it gets:
// a report must bring a new value, and after each step the copy must match
// the model, or a change went unreported.
class CheckingListener final : public ChangeListener {
public:
    explicit CheckingListener(const ControlModel& controls) : controls_(controls) {}

    void attach(ControlModel& controls)
    {
        seen_ = snapshot(controls_);
        controls.setBinding(this);
    }

    void failOnNextChangeOf(PropertyId id) { failOn_ = id; }

    void propertyChanged(PropertyId id) override
    {
        FUZZ_CHECK(slot(id) < kPropertyCount);
        FUZZ_CHECK(!holds(seen_[slot(id)], controls_, id)); // a report without a change
        if (failOn_ == id) {
            failOn_.reset();
            throw InjectedFault{}; // refused: the property keeps what was seen
        }
        seen_[slot(id)] = valueOf(controls_, id);
    }

    void checkEveryChangeReported() const { FUZZ_CHECK(unchangedSince(seen_, controls_)); }

    // Whether the property's value now is the last one this binding heard of.
    bool heard(PropertyId id) const { return holds(seen_[slot(id)], controls_, id); }

private:
    const ControlModel& controls_;
    Values seen_;
    std::optional<PropertyId> failOn_;
};

// Hears of every change that stands, whether a binding is attached or not,
// and keeps its own copy the same way: a refused write must never reach it,
// and it hears of a change only after the binding (when there is one) has.
class CheckingObserver final : public ChangeObserver {
public:
    CheckingObserver(const ControlModel& controls, const CheckingListener& binding,
                     const bool& bindingAttached)
        : controls_(controls), binding_(binding), bindingAttached_(bindingAttached),
          seen_(snapshot(controls))
    {
    }

    void changeAccepted(PropertyId id) override
    {
        FUZZ_CHECK(slot(id) < kPropertyCount);
        FUZZ_CHECK(!holds(seen_[slot(id)], controls_, id)); // a report without a change
        if (bindingAttached_)
            FUZZ_CHECK(binding_.heard(id));
        seen_[slot(id)] = valueOf(controls_, id);
    }

    void checkEveryChangeReported() const { FUZZ_CHECK(unchangedSince(seen_, controls_)); }

private:
    const ControlModel& controls_;
    const CheckingListener& binding_;
    const bool& bindingAttached_;
    Values seen_;
};

// ---- Handler calls and their invariants ----

enum class Outcome { Completed, ConversionError, Halt, Fault };

// A counter caption the tick can advance: decimal digits only, below the
// largest 32-bit value. Any other caption must end the tick with the
// conversion error.
std::optional<std::int64_t> advanceable(const std::string& caption)
{
    if (caption.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char ch : caption) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        value = std::min<std::int64_t>(value * 10 + (ch - '0'), std::int64_t{1} << 40);
    }
    if (value >= kMax)
        return std::nullopt;
    return value;
}

bool inRange(std::int32_t value, std::int32_t low, std::int32_t high)
{
    return value >= low && value <= high;
}

// The properties each handler may write; it must leave every other one alone.
using Writes = std::array<bool, kPropertyCount>;

Writes writes(std::initializer_list<PropertyId> ids)
{
    Writes result{};
    for (const PropertyId id : ids)
        result[slot(id)] = true;
    return result;
}

const std::array<Writes, 8>& handlerWrites()
{
    using P = PropertyId;
    static const std::array<Writes, 8> table = {
        writes({P::Label1Caption, P::Label1FontColor, P::Label2Caption, P::Label2FontColor,
                P::Label3Caption, P::Label5Caption, P::Image1Visible, P::Image2Visible}),
        writes({P::Timer2Enabled, P::Panel1Visible}),
        writes({P::Timer1Enabled, P::Timer3Enabled, P::Panel1Visible, P::Image1Visible,
                P::Image2Visible}),
        writes({P::Label1Caption, P::Label2Caption, P::Label3Caption}),
        writes({P::Button5Caption, P::Timer1Interval, P::Timer2Interval}),
        writes({P::Button6Caption}),
        writes({P::Button7Caption}),
        writes({}),
    };
    return table;
}

struct Run {
    UnitVariables& u;
    ControlModel& c;
    TForm1& form;

    const std::string& caption(const Values& values, PropertyId id) const
    {
        return std::get<std::string>(values[slot(id)]);
    }

    void call(int handler)
    {
        const Values before = snapshot(c);
        const UnitVariables unitBefore = u;

        Outcome outcome = Outcome::Completed;
        try {
            switch (handler) {
            case 1:
                form.Button1Click(nullptr);
                break;
            case 2:
                form.Button2Click(nullptr);
                break;
            case 3:
                form.Button3Click(nullptr);
                break;
            case 4:
                form.Button4Click(nullptr);
                break;
            case 5:
                form.Button5Click(nullptr);
                break;
            case 6:
                form.Button6Click(nullptr);
                break;
            case 7:
                form.Button7Click(nullptr);
                break;
            default:
                form.Button8Click(nullptr);
                break;
            }
        } catch (const CounterConversionError&) {
            outcome = Outcome::ConversionError;
        } catch (const ProcessHalt& halt) {
            FUZZ_CHECK(halt.exitCode == 0);
            outcome = Outcome::Halt;
        } catch (const InjectedFault&) {
            outcome = Outcome::Fault;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "engine_fuzz: Button%dClick threw: %s\n", handler, error.what());
            violated("an undocumented exception escaped a handler", __LINE__);
        } catch (...) {
            violated("an undocumented exception escaped a handler", __LINE__);
        }

        FUZZ_CHECK(outcome != Outcome::ConversionError || handler == 1 || handler == 4);
        FUZZ_CHECK((outcome == Outcome::Halt) == (handler == 8));

        const Writes& allowed = handlerWrites()[static_cast<std::size_t>(handler - 1)];
        for (std::size_t i = 0; i < kPropertyCount; ++i)
            FUZZ_CHECK(allowed[i] || holds(before[i], c, static_cast<PropertyId>(i)));

        switch (handler) {
        case 1:
            lucidTick(before, unitBefore, outcome);
            break;
        case 2:
            FUZZ_CHECK(u == unitBefore);
            if (outcome == Outcome::Completed)
                FUZZ_CHECK(c.Timer2.Enabled && !c.Panel1.Visible);
            break;
        case 3:
            if (outcome == Outcome::Completed) {
                FUZZ_CHECK(c.Timer1.Enabled && c.Timer3.Enabled && !c.Panel1.Visible);
                FUZZ_CHECK(c.Image1.Visible && !c.Image2.Visible);
                FUZZ_CHECK(!u.TickParityA && !u.TickParityB && !u.PictureToggle);
            }
            break;
        case 4:
            treatmentTick(before, unitBefore, outcome);
            break;
        case 5:
            FUZZ_CHECK(u == unitBefore);
            if (outcome == Outcome::Completed) {
                const bool wasNormal = caption(before, PropertyId::Button5Caption) == kNormalSpeed;
                const milliseconds interval{wasNormal ? 20 : 50};
                FUZZ_CHECK(c.Button5.Caption == (wasNormal ? kExtraSpeed : kNormalSpeed));
                FUZZ_CHECK(c.Timer1.Interval == interval && c.Timer2.Interval == interval);
            }
            break;
        case 6:
        case 7: {
            FUZZ_CHECK(u == unitBefore);
            const bool sync = handler == 6;
            const auto id = sync ? PropertyId::Button6Caption : PropertyId::Button7Caption;
            const std::string& now = sync ? c.Button6.Caption.value() : c.Button7.Caption.value();
            const std::string_view initial = sync ? kSync : kBlankForbid;
            const std::string_view other = sync ? kAsync : kBlankAllow;
            if (outcome == Outcome::Completed)
                FUZZ_CHECK(now == (caption(before, id) == initial ? other : initial));
            break;
        }
        default:
            FUZZ_CHECK(u == unitBefore && unchangedSince(before, c));
            break;
        }
    }

    void lucidTick(const Values& before, const UnitVariables& unitBefore, Outcome outcome)
    {
        FUZZ_CHECK(u.RunningPhrase == unitBefore.RunningPhrase);
        const auto tickCaption = advanceable(caption(before, PropertyId::Label3Caption));
        const auto phraseCaption = advanceable(caption(before, PropertyId::Label5Caption));
        if (outcome == Outcome::Fault)
            return;

        if (outcome == Outcome::ConversionError) {
            FUZZ_CHECK(!tickCaption || !phraseCaption);
            // The tick stopped at the counter it could not read: the filler
            // is set, the tick counter advanced only if it could be, and
            // nothing after the two counters ran.
            if (tickCaption) {
                FUZZ_CHECK(c.Label3.Caption == std::to_string(*tickCaption + 1));
                FUZZ_CHECK(u.TickCount == *tickCaption + 1);
            } else {
                FUZZ_CHECK(c.Label3.Caption == caption(before, PropertyId::Label3Caption));
                FUZZ_CHECK(u.TickCount == unitBefore.TickCount);
            }
            FUZZ_CHECK(c.Label5.Caption == caption(before, PropertyId::Label5Caption));
            FUZZ_CHECK(u.PhraseIndex == unitBefore.PhraseIndex);
            UnitVariables untouched = u;
            untouched.FillerPhrase = unitBefore.FillerPhrase;
            untouched.TickCount = unitBefore.TickCount;
            FUZZ_CHECK(untouched == unitBefore);
            FUZZ_CHECK(unchangedSince(before, c, PropertyId::Label3Caption));
            return;
        }

        FUZZ_CHECK(tickCaption && phraseCaption);
        FUZZ_CHECK(c.Label3.Caption == std::to_string(u.TickCount));
        FUZZ_CHECK(c.Label5.Caption == std::to_string(u.PhraseIndex));
        FUZZ_CHECK(inRange(u.TickCount, 1, 82) && inRange(u.PhraseIndex, 1, 82));

        const bool forbid = caption(before, PropertyId::Button7Caption) == kBlankForbid;
        FUZZ_CHECK(u.FillerPhrase == (forbid ? std::string_view() : kFillerText));

        // The labels show the phrase as it stood before this tick's choice.
        if (caption(before, PropertyId::Button6Caption) != kAsync) {
            FUZZ_CHECK(c.Label1.Caption == unitBefore.CurrentPhrase);
            FUZZ_CHECK(c.Label2.Caption == unitBefore.CurrentPhrase);
        } else {
            FUZZ_CHECK(c.Label1.Caption == caption(before, PropertyId::Label1Caption));
            FUZZ_CHECK(c.Label2.Caption == caption(before, PropertyId::Label2Caption));
        }

        const bool selecting = !unitBefore.TickParityA && !unitBefore.TickParityB;
        const int shown = int{c.Image1.Visible.value()} + int{c.Image2.Visible.value()};
        FUZZ_CHECK(u.TickParityA == !unitBefore.TickParityA);
        FUZZ_CHECK(u.TickParityB == !unitBefore.TickParityB);
        if (selecting) {
            FUZZ_CHECK(shown == 1);
            FUZZ_CHECK(u.PictureToggle == !unitBefore.PictureToggle);
            FUZZ_CHECK(c.Image1.Visible == u.PictureToggle);
            if (u.PhraseIndex % 2 == 1)
                FUZZ_CHECK(u.CurrentPhrase == lucidPhrase((u.PhraseIndex + 1) / 2));
            else
                FUZZ_CHECK(u.CurrentPhrase == u.FillerPhrase);
        } else {
            FUZZ_CHECK(shown == 0);
            FUZZ_CHECK(u.PictureToggle == unitBefore.PictureToggle);
            FUZZ_CHECK(u.CurrentPhrase == unitBefore.CurrentPhrase);
        }
    }

    void treatmentTick(const Values& before, const UnitVariables& unitBefore, Outcome outcome)
    {
        // The treatment tick keeps away from the lucid program's state.
        FUZZ_CHECK(u.FillerPhrase == unitBefore.FillerPhrase);
        FUZZ_CHECK(u.TickParityA == unitBefore.TickParityA);
        FUZZ_CHECK(u.TickParityB == unitBefore.TickParityB);
        FUZZ_CHECK(u.PictureToggle == unitBefore.PictureToggle);
        const auto tickCaption = advanceable(caption(before, PropertyId::Label3Caption));
        if (outcome == Outcome::Fault)
            return;

        if (outcome == Outcome::ConversionError) {
            // The counter is the first step: nothing at all has changed.
            FUZZ_CHECK(!tickCaption);
            FUZZ_CHECK(u == unitBefore && unchangedSince(before, c));
            return;
        }

        FUZZ_CHECK(tickCaption);
        FUZZ_CHECK(c.Label3.Caption == std::to_string(u.TickCount));
        FUZZ_CHECK(inRange(u.TickCount, 1, 41));
        FUZZ_CHECK(u.RunningPhrase == treatmentPhrase(u.TickCount));
        FUZZ_CHECK(c.Label1.Caption == unitBefore.RunningPhrase);
        const bool boundary = *tickCaption + 1 >= 42;
        const std::int64_t counted = std::int64_t{u.PhraseIndex} - unitBefore.PhraseIndex;
        FUZZ_CHECK(counted == (boundary && unitBefore.PhraseIndex < kMax ? 1 : 0));
        if (boundary)
            FUZZ_CHECK(c.Label2.Caption == u.CurrentPhrase);
        else
            FUZZ_CHECK(u.CurrentPhrase == unitBefore.CurrentPhrase);
    }
};

} // namespace
} // namespace somnolux

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace somnolux;

    Input in(data, size);
    UnitVariables unit;
    ControlModel controls;
    for (unsigned field = 0; field < kFieldCount; ++field)
        decodeField(in, field, unit, controls);

    TForm1 form(unit, controls);
    CheckingListener listener(controls);
    bool attached = false;
    CheckingObserver observer(controls, listener, attached);
    controls.addObserver(observer);
    Run run{unit, controls, form};

    while (!in.done()) {
        const unsigned op = in.nibble();
        if (op >= 1 && op <= 8) {
            run.call(static_cast<int>(op));
        } else if (op == 12 || op == 13) {
            run.call(1);
        } else if (op == 14 || op == 15) {
            run.call(4);
        } else if (op == 0) {
            listener.attach(controls);
            attached = true;
        } else if (op == 9) {
            controls.setBinding(nullptr);
            attached = false;
        } else if (op == 10) {
            listener.failOnNextChangeOf(static_cast<PropertyId>(in.byte() % kPropertyCount));
        } else {
            try {
                decodeField(in, in.byte() % kFieldCount, unit, controls);
            } catch (const InjectedFault&) {
                // The refused write left the property as it was.
            }
        }
        if (attached)
            listener.checkEveryChangeReported();
        observer.checkEveryChangeReported();
    }
    return 0;
}
