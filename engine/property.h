// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/control_properties.h"

#include <concepts>
#include <type_traits>
#include <utility>

namespace somnolux {

// Told of every write that changes a property, at the moment of the write.
// A write of the value a property already holds is not a change and is not
// reported. The window applies each change to its widget or timer here; a
// listener may throw (a timer the system cannot provide) to refuse the
// write, and the handler that wrote the property then stops at that step.
class ChangeListener {
public:
    virtual void propertyChanged(PropertyId id) = 0;

protected:
    ~ChangeListener() = default;
};

// Where the properties of one control model report their changes.
class ChangeNotifier {
public:
    void setListener(ChangeListener* listener) { listener_ = listener; }
    void notify(PropertyId id)
    {
        if (listener_ != nullptr)
            listener_->propertyChanged(id);
    }

private:
    ChangeListener* listener_ = nullptr;
};

template <typename T, typename U>
concept ComparableWith = requires(const T& a, const std::remove_cvref_t<U>& b)
{
    {
        a == b
        } -> std::convertible_to<bool>;
};

class ControlModel;

// One control property: a plain value that reads back exactly what was last
// written. Writing the current value does nothing at all.
//
// The listener hears of a write with the new value already in place and may
// refuse it by throwing. A refused write leaves the property as it was and
// the exception goes on to the handler: the model still says what the window
// shows, and writing the same value again is a change again (a second start
// after a refused timer does start the timer).
template <typename T> class Property {
public:
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    const T& value() const { return value_; }
    operator const T&() const { return value_; }

    template <typename U>
    requires std::constructible_from<T, U&&> && ComparableWith<T, U> Property& operator=(U&& next)
    {
        if (value_ == next)
            return *this;
        T previous = std::exchange(value_, T(std::forward<U>(next)));
        try {
            notifier_->notify(id_);
        } catch (...) {
            value_ = std::move(previous);
            throw;
        }
        return *this;
    }

    template <typename U>
    requires(!std::same_as<std::remove_cvref_t<U>, Property>) &&
        ComparableWith<T, U> friend bool operator==(const Property& property, const U& other)
    {
        return property.value_ == other;
    }

private:
    // Only the control model makes properties; it gives each its id and
    // initial value from the property list as it is built.
    friend class ControlModel;
    Property() = default;
    template <typename U> void load(ChangeNotifier& notifier, PropertyId id, U&& initial)
    {
        notifier_ = &notifier;
        id_ = id;
        value_ = T(std::forward<U>(initial));
    }

    ChangeNotifier* notifier_ = nullptr;
    PropertyId id_{};
    T value_{};
};

} // namespace somnolux
