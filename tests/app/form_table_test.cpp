// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table generated from the form description, compared with the form as
// designed (written out apart from the description) and with the initial
// values of the control model: a wrong value in the description fails here,
// without any toolkit.
#include "app/form_table.h"
#include "engine/control_model.h"
#include "tests/app/designed_form.h"
#include "tests/row_name.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace somnolux::app {

void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}

} // namespace somnolux::app

namespace somnolux {

void PrintTo(const Colour& c, std::ostream* os)
{
    *os << "rgb(" << int{c.red} << ", " << int{c.green} << ", " << int{c.blue} << ")";
}

} // namespace somnolux

namespace somnolux::testing {

// Rows print as their names when a case fails.
void PrintTo(const DesignedControl& c, std::ostream* os)
{
    *os << c.name;
}

void PrintTo(const DesignedLook& c, std::ostream* os)
{
    *os << c.name;
}

void PrintTo(const DesignedMemo& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace somnolux::testing

namespace somnolux::app {
namespace {

using testing::DesignedControl;
using testing::DesignedLook;
using testing::DesignedMemo;
using testing::RowName;

ControlKind kindOf(std::string_view designClass)
{
    static const std::map<std::string_view, ControlKind> kinds = {
        {"TForm", ControlKind::Form},         {"TPageControl", ControlKind::PageControl},
        {"TTabSheet", ControlKind::TabSheet}, {"TPanel", ControlKind::Panel},
        {"TGroupBox", ControlKind::GroupBox}, {"TButton", ControlKind::Button},
        {"TLabel", ControlKind::Label},       {"TStaticText", ControlKind::Label},
        {"TImage", ControlKind::Image},       {"TMemo", ControlKind::Memo},
    };
    return kinds.at(designClass);
}

Rect rectOf(const testing::DesignedRect& r)
{
    return {r.x, r.y, r.width, r.height};
}

const ControlDescription& row(std::string_view name)
{
    const ControlDescription* found = findControl(name);
    if (found == nullptr)
        throw std::runtime_error("the table has no " + std::string(name));
    return *found;
}

// The rank of each sibling's tab order among those that have one: the
// designer numbers them with gaps where a control never takes the focus.
std::map<std::string_view, int> designedTabRanks()
{
    std::map<std::string_view, int> ranks;
    for (const DesignedControl& parent : testing::kDesignedControls) {
        std::vector<const DesignedControl*> siblings;
        for (const DesignedControl& c : testing::kDesignedControls) {
            if (c.parent == parent.name && c.tabOrder >= 0)
                siblings.push_back(&c);
        }
        std::sort(siblings.begin(), siblings.end(),
                  [](const auto* a, const auto* b) { return a->tabOrder < b->tabOrder; });
        for (std::size_t i = 0; i < siblings.size(); ++i)
            ranks[siblings[i]->name] = static_cast<int>(i);
    }
    return ranks;
}

// ------------------------------------------------------------- every control

class DesignedControlTest : public ::testing::TestWithParam<DesignedControl> {};

TEST_P(DesignedControlTest, TableRowIsTheDesignedControl)
{
    const DesignedControl& d = GetParam();
    const ControlDescription* c = findControl(d.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, kindOf(d.designClass));
    EXPECT_EQ(c->parent, d.parent);
    EXPECT_EQ(c->rect, rectOf(d.rect));
    if (c->kind != ControlKind::Memo) {
        EXPECT_EQ(c->caption, d.caption);
    }
    EXPECT_EQ(c->visible, d.visible);
    EXPECT_EQ(c->enabled, d.enabled);
    EXPECT_EQ(c->onClick, d.onClick);
    const auto ranks = designedTabRanks();
    const auto rank = ranks.find(d.name);
    EXPECT_EQ(c->tabOrder, rank == ranks.end() ? -1 : rank->second);
}

INSTANTIATE_TEST_SUITE_P(Form1, DesignedControlTest,
                         ::testing::ValuesIn(testing::kDesignedControls), RowName{});

TEST(FormTable, HoldsTheDesignedControlsInCreationOrderAndNothingElse)
{
    const auto controls = form1Controls();
    ASSERT_EQ(controls.size(), testing::kDesignedControls.size());
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i].name, testing::kDesignedControls[i].name) << "row " << i;
    EXPECT_EQ(findControl("Timer1"), nullptr);
    EXPECT_EQ(findControl(""), nullptr);
    EXPECT_EQ(findControl("button3"), nullptr);
}

TEST(FormTable, ParentsComeBeforeTheirChildren)
{
    const auto controls = form1Controls();
    for (std::size_t i = 1; i < controls.size(); ++i) {
        const auto parent =
            std::find_if(controls.begin(), controls.begin() + i,
                         [&](const auto& c) { return c.name == controls[i].parent; });
        EXPECT_NE(parent, controls.begin() + i) << controls[i].name;
    }
    EXPECT_EQ(controls[0].kind, ControlKind::Form);
    EXPECT_TRUE(controls[0].parent.empty());
}

// ------------------------------------------------------------- fonts, colours

// What shows behind a control: its own background, or its parent's.
Colour backgroundUnder(const ControlDescription& c)
{
    for (const ControlDescription* at = &c; at != nullptr; at = findControl(at->parent)) {
        if (at->background)
            return *at->background;
    }
    throw std::runtime_error(std::string(c.name) + " stands on nothing painted");
}

class DesignedLookTest : public ::testing::TestWithParam<DesignedLook> {};

TEST_P(DesignedLookTest, FontAndColoursAreTheDesignedOnes)
{
    const DesignedLook& d = GetParam();
    const ControlDescription& c = row(d.name);
    EXPECT_EQ(c.font, (Font{d.family, d.pixelHeight, d.bold, d.italic}));
    EXPECT_EQ(c.fontColour, d.fontColour);
    EXPECT_EQ(backgroundUnder(c), d.background);
}

INSTANTIATE_TEST_SUITE_P(Form1, DesignedLookTest, ::testing::ValuesIn(testing::kDesignedLooks),
                         RowName{});

TEST(FormTable, OpaqueControlsPaintTheirOwnBackground)
{
    // The phrase labels cover what lies beneath them, the counters do not
    // need to, and the pages, the panel and the memos are cream.
    for (std::string_view name :
         {"Form1", "TabSheet1", "TabSheet2", "TabSheet3", "Label1", "Label2", "Panel1",
          "StaticText1", "StaticText2", "Memo1", "Memo5"})
        EXPECT_EQ(row(name).background, clCream) << name;
}

// ------------------------------------------------------------- memos

class DesignedMemoTest : public ::testing::TestWithParam<DesignedMemo> {};

TEST_P(DesignedMemoTest, TextIsTheDesignedLines)
{
    const DesignedMemo& d = GetParam();
    const ControlDescription& c = row(d.name);
    std::vector<std::string_view> lines;
    std::string_view text = c.caption;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    lines.push_back(text);
    EXPECT_EQ(lines, std::vector<std::string_view>(d.lines.begin(), d.lines.end()));
}

TEST_P(DesignedMemoTest, ReadOnlyBorderlessWrappedWithoutScrollBars)
{
    const ControlDescription& c = row(GetParam().name);
    EXPECT_TRUE(c.readOnly);
    EXPECT_EQ(c.bevel, Bevel::None);
    // No border to keep the text clear of: it starts at the memo's edges.
    EXPECT_EQ(c.textMargin, std::optional<int>(0));
    EXPECT_EQ(c.scrollBars, ScrollBars::None);
    EXPECT_TRUE(c.wordWrap);
    EXPECT_TRUE(c.hideSelection);
    EXPECT_TRUE(c.tabStop);
    EXPECT_EQ(c.alignment, Alignment::Left);
}

INSTANTIATE_TEST_SUITE_P(Form1, DesignedMemoTest, ::testing::ValuesIn(testing::kDesignedMemos),
                         RowName{});

// ------------------------------------------------------------- the rest of the look

TEST(FormTable, LabelsAreOneCentredLineThatNeverTakesTheFocus)
{
    int labels = 0;
    for (const ControlDescription& c : form1Controls()) {
        if (c.kind != ControlKind::Label)
            continue;
        ++labels;
        EXPECT_EQ(c.alignment, Alignment::Centre) << c.name;
        EXPECT_FALSE(c.wordWrap) << c.name;
        EXPECT_FALSE(c.tabStop) << c.name;
        EXPECT_EQ(c.tabOrder, -1) << c.name;
    }
    EXPECT_EQ(labels, 9); // Label1 to Label7, StaticText1 and StaticText2
}

TEST(FormTable, LabelsTheExerciseWritesArePaintedTheOthersAreWindows)
{
    // The phrases and counters the engine's model holds change together on
    // a tick and stay painted; every other label, the static texts among
    // them, is a window that can be read from outside the program.
    const std::set<std::string_view> written = {"Label1", "Label2", "Label3", "Label5"};
    for (const ControlDescription& c : form1Controls()) {
        if (c.kind == ControlKind::Label)
            EXPECT_EQ(c.windowed, !written.contains(c.name)) << c.name;
        else
            EXPECT_FALSE(c.windowed) << c.name;
    }
}

TEST(FormTable, ButtonsTakeTheFocusAndNoneIsTheDefault)
{
    for (const ControlDescription& c : form1Controls()) {
        EXPECT_FALSE(c.isDefault) << c.name;
        if (c.kind == ControlKind::Button) {
            EXPECT_TRUE(c.tabStop) << c.name;
        }
    }
    // Containers order the focus among their children but never hold it.
    for (std::string_view name : {"Panel1", "GroupBox1", "GroupBox2", "GroupBox3", "TabSheet1"})
        EXPECT_FALSE(row(name).tabStop) << name;
    EXPECT_TRUE(row("PageControl1").tabStop);
}

TEST(FormTable, PanelHasARaisedOnePixelBevelAndPicturesTheirOwnBitmaps)
{
    EXPECT_EQ(row("Panel1").bevel, Bevel::Raised);
    EXPECT_EQ(row("Panel1").bevelWidth, 1);
    EXPECT_EQ(row("Image1").picture, 1);
    EXPECT_EQ(row("Image2").picture, 2);
    for (const ControlDescription& c : form1Controls()) {
        if (c.kind != ControlKind::Image) {
            EXPECT_EQ(c.picture, 0) << c.name;
        }
    }
}

TEST(FormTable, PagesFillThePageControlBelowItsTabRow)
{
    const FormGeometry& g = form1Geometry();
    const ControlDescription& pageControl = row("PageControl1");
    EXPECT_EQ(row("Form1").rect, rectOf(testing::kDesignedClientArea));
    EXPECT_EQ(g.page.width, testing::kDesignedPageWidth);
    EXPECT_EQ(g.page.height, testing::kDesignedPageHeight);
    // paneMargin from the frame at the left, right and bottom, and below the
    // tab row.
    EXPECT_EQ(g.page.x, g.paneMargin);
    EXPECT_EQ(pageControl.rect.width - g.page.x - g.page.width, g.paneMargin);
    EXPECT_EQ(pageControl.rect.height - g.page.y - g.page.height, g.paneMargin);
    EXPECT_GE(g.page.y, g.tabRowHeight);
    EXPECT_EQ(g.tabRowHeight, 22);
    EXPECT_EQ(g.paneMargin, 4);
    EXPECT_EQ(g.groupCaptionIndent, 8);
}

TEST(FormTable, WindowIsFixedInSizeWithoutMaximiseAndOnTop)
{
    const FormWindow& w = form1Window();
    EXPECT_FALSE(w.resizable);
    EXPECT_TRUE(w.minimizeButton);
    EXPECT_FALSE(w.maximizeButton);
    EXPECT_TRUE(w.stayOnTop);
}

// Only memos have a margin of their own; every other control has none.
TEST(FormTable, OnlyMemosSayWhereTheirTextStands)
{
    for (const ControlDescription& c : form1Controls()) {
        if (c.kind != ControlKind::Memo) {
            EXPECT_EQ(c.textMargin, std::nullopt) << c.name;
        }
    }
}

// At the first activation the focus goes to the first control in Tab order
// that can take it: the tab row.
TEST(FormTable, TheFirstFocusIsTheTabRow)
{
    EXPECT_EQ(form1Window().firstFocus, "PageControl1");
    const ControlDescription& c = row(form1Window().firstFocus);
    EXPECT_TRUE(c.tabStop && c.visible && c.enabled);
    EXPECT_EQ(c.tabOrder, 0);
}

// ------------------------------------------------------------- the control model

// Each kind of value the model holds is one property of the table's row.
void expectInitial(const ControlDescription& c, std::string_view property, const std::string& v)
{
    EXPECT_EQ(property, "Caption");
    EXPECT_EQ(c.caption, v);
}

void expectInitial(const ControlDescription& c, std::string_view property, Colour v)
{
    EXPECT_EQ(property, "Font.Color");
    EXPECT_EQ(c.fontColour, v);
}

void expectInitial(const ControlDescription& c, std::string_view property, bool v)
{
    EXPECT_EQ(property, "Visible");
    EXPECT_EQ(c.visible, v);
}

TEST(FormTable, EveryBoundPropertyStartsAtTheModelsInitialValue)
{
    // The window loads the form from its description and the engine starts
    // from the model's values: both must be the same state.
    const ControlModel model;
#define SOMNOLUX_EXPECT_INITIAL(id, control, property, initial)                                    \
    {                                                                                              \
        SCOPED_TRACE(#control "." #property);                                                      \
        const ControlDescription* c = findControl(#control);                                       \
        ASSERT_NE(c, nullptr);                                                                     \
        expectInitial(*c, #property, model.control.property.value());                              \
    }
    SOMNOLUX_WIDGET_PROPERTIES(SOMNOLUX_EXPECT_INITIAL)
#undef SOMNOLUX_EXPECT_INITIAL
}

} // namespace
} // namespace somnolux::app
