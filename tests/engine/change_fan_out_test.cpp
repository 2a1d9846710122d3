// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/control_model.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace somnolux {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// Thrown by the binding to refuse a write. It is an empty type of this test, so only this test's
// throws match it.
struct Refused {};

// Who heard which change, in the order they heard it, and what the model
// held at that moment.
struct Hearing {
    std::string who;
    PropertyId id;
    // Read at the moment of each hearing, so it shows whether the model already held the new value
    // when that hearer was told.
    std::string caption; // Button5's caption as the hearer saw it

    friend bool operator==(const Hearing&, const Hearing&) = default;
};

class Journal {
public:
    std::vector<Hearing> entries;
};

class JournalBinding final : public ChangeListener {
public:
    JournalBinding(Journal& journal, const ControlModel& model) : journal_(journal), model_(model)
    {
    }
    // When set, the binding records its hearing first and then throws, so the journal shows that
    // it heard the refused write.
    bool refuse = false;

    void propertyChanged(PropertyId id) override
    {
        journal_.entries.push_back({"binding", id, model_.Button5.Caption.value()});
        if (refuse)
            throw Refused{};
    }

private:
    Journal& journal_;
    const ControlModel& model_;
};

class JournalObserver final : public ChangeObserver {
public:
    JournalObserver(std::string name, Journal& journal, const ControlModel& model)
        : name_(std::move(name)), journal_(journal), model_(model)
    {
    }

    void changeAccepted(PropertyId id) override
    {
        journal_.entries.push_back({name_, id, model_.Button5.Caption.value()});
    }

private:
    std::string name_;
    Journal& journal_;
    const ControlModel& model_;
};

class ChangeFanOut : public ::testing::Test {
protected:
    ControlModel model;
    Journal journal;
    // Members are built in declaration order, so model and journal exist before the listeners that
    // keep references to them.
    JournalBinding binding{journal, model};
    JournalObserver first{"first", journal, model};
    JournalObserver second{"second", journal, model};

    void SetUp() override
    {
        // The binding is told of a change before any observer, and observers are told in the order
        // they were added.
        model.setBinding(&binding);
        model.addObserver(first);
        model.addObserver(second);
    }
};

TEST_F(ChangeFanOut, TheBindingHearsFirstThenEveryObserverInTheOrderAdded)
{
    model.Button5.Caption = " Экстра "sv;
    EXPECT_EQ(journal.entries, (std::vector<Hearing>{
                                   {"binding", PropertyId::Button5Caption, " Экстра "},
                                   {"first", PropertyId::Button5Caption, " Экстра "},
                                   {"second", PropertyId::Button5Caption, " Экстра "},
                               }));
}

TEST_F(ChangeFanOut, ARefusedWriteReachesNoObserverAndTheNextAcceptedOneReachesAll)
{
    binding.refuse = true;
    // The refused write does not stick: the caption keeps its initial value, and only the binding
    // heard of it.
    EXPECT_THROW(model.Button5.Caption = " Экстра "sv, Refused);
    EXPECT_EQ(model.Button5.Caption, " Норма "s);
    ASSERT_EQ(journal.entries.size(), 1U);
    EXPECT_EQ(journal.entries[0].who, "binding");

    binding.refuse = false;
    journal.entries.clear();
    // The refused write was not kept, so the same value again differs from what the model holds
    // and counts as a change.
    model.Button5.Caption = " Экстра "sv; // the same write, a change again
    ASSERT_EQ(journal.entries.size(), 3U);
    EXPECT_EQ(journal.entries[2], (Hearing{"second", PropertyId::Button5Caption, " Экстра "}));
}

TEST_F(ChangeFanOut, AWriteOfTheSameValueReachesNobody)
{
    // Both values equal what the model already holds, so neither write is a change.
    model.Button5.Caption = " Норма "sv;
    model.Timer3.Interval = milliseconds{600000};
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(ChangeFanOut, ObserversHearWithoutABindingAndARemovedOneHearsNoMore)
{
    model.setBinding(nullptr);
    model.removeObserver(first);
    // Label3's caption changes, but the hearer reads Button5's, which is still the initial one.
    model.Label3.Caption = "7"sv;
    EXPECT_EQ(journal.entries,
              (std::vector<Hearing>{{"second", PropertyId::Label3Caption, " Норма "}}));
}

TEST_F(ChangeFanOut, NobodyReplacesAnotherSilently)
{
    JournalBinding other{journal, model};
    // A different second binding throws logic_error. Setting the same binding again is allowed,
    // and adding an observer already present throws as well.
    EXPECT_THROW(model.setBinding(&other), std::logic_error);
    model.setBinding(&binding); // the same binding again is no replacement
    EXPECT_THROW(model.addObserver(first), std::logic_error);

    model.Label1.Font.Color = clBlue;
    // Three entries show that the refused attempts left the binding and both observers in place,
    // each hearing once.
    EXPECT_EQ(journal.entries.size(), 3U); // the binding and each observer once
}

// An observer that adds another while it hears of a change would change the
// list being walked; that is refused, and the write it heard of still stands.
TEST(ChangeObservers, MayNotChangeTheListWhileHearingOfAChange)
{
    struct Adding final : ChangeObserver {
        ControlModel* model = nullptr;
        ChangeObserver* toAdd = nullptr;
        bool refused = false;
        // Tries to add an observer while the model is reporting. The logic_error is caught here so
        // the report can go on.
        void changeAccepted(PropertyId) override
        {
            try {
                model->addObserver(*toAdd);
            } catch (const std::logic_error&) {
                refused = true;
            }
        }
    };
    ControlModel model;
    Adding adding;
    Adding late;
    adding.model = &model;
    adding.toAdd = &late;
    model.addObserver(adding);

    model.Panel1.Visible = false;
    EXPECT_TRUE(adding.refused);
    // The write being reported stays in place although the add made during its report was refused.
    EXPECT_FALSE(model.Panel1.Visible);
    model.removeObserver(adding);
    // With no report running, adding the same observer succeeds.
    model.addObserver(late); // outside a report, allowed
}

} // namespace
} // namespace somnolux
