// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/control_properties.h"

#include <algorithm>
#include <concepts>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace somnolux {

// The binding of a control model: told of every write that changes a
// property, at the moment of the write, before anyone else. A write of the
// value a property already holds is not a change and is not reported. The
// window applies each change to its widget or timer here; the binding may
// throw (a timer the system cannot provide) to refuse the write, and the
// handler that wrote the property then stops at that step.
class ChangeListener {
public:
    virtual void propertyChanged(PropertyId id) = 0;

protected:
    ~ChangeListener() = default;
};

// Told of a change only once it stands: after the binding has accepted it.
// An observer cannot refuse a write; it must not throw (the program ends if
// it does), since the write it hears of is already in the model and shown.
class ChangeObserver {
public:
    virtual void changeAccepted(PropertyId id) = 0;

protected:
    ~ChangeObserver() = default;
};

// Where the properties of one control model report their changes: first to
// the one binding, which alone may refuse, then to every observer in the
// order they were added. Two parties cannot silently replace each other: a
// second binding is refused, and observers are a list.
class ChangeNotifier {
public:
    // Sets the binding, or removes it with nullptr. A model has at most one:
    // setting another while one is set is a programming error.
    void setBinding(ChangeListener* binding)
    {
        if (binding != nullptr && binding_ != nullptr && binding != binding_)
            throw std::logic_error("the control model already has a binding");
        binding_ = binding;
    }

    // The observers may not change while they are being told of a change,
    // and each is added once.
    void addObserver(ChangeObserver& observer)
    {
        refuseWhileAnnouncing();
        if (std::find(observers_.begin(), observers_.end(), &observer) != observers_.end())
            throw std::logic_error("the observer already hears this control model");
        observers_.push_back(&observer);
    }
    void removeObserver(ChangeObserver& observer)
    {
        refuseWhileAnnouncing();
        std::erase(observers_, &observer);
    }

    // The binding hears of the change; an exception from it is the refusal.
    void apply(PropertyId id)
    {
        if (binding_ != nullptr)
            binding_->propertyChanged(id);
    }

    // The change stands: every observer hears of it.
    void announce(PropertyId id) noexcept
    {
        // An observer may write a property in turn: the inner report must
        // not end the outer one's guard.
        const bool outer = std::exchange(announcing_, true);
        for (ChangeObserver* observer : observers_)
            observer->changeAccepted(id);
        announcing_ = outer;
    }

private:
    void refuseWhileAnnouncing() const
    {
        if (announcing_)
            throw std::logic_error("observers may not change while they hear of a change");
    }

    ChangeListener* binding_ = nullptr;
    std::vector<ChangeObserver*> observers_;
    bool announcing_ = false;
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
// The binding hears of a write with the new value already in place and may
// refuse it by throwing. A refused write leaves the property as it was, no
// observer hears of it, and the exception goes on to the handler: the model
// still says what the window shows, and writing the same value again is a
// change again (a second start after a refused timer does start the timer).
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
            notifier_->apply(id_);
        } catch (...) {
            value_ = std::move(previous);
            throw;
        }
        notifier_->announce(id_);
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
