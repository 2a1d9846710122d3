// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/diagnostics.h"
#include "tests/row_name.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

namespace somnolux::app {
namespace {

// The names the manual page gives the user to turn each topic on with;
// every system reports under them.
struct TopicCase {
    std::string_view name;
    DiagnosticTopic topic;
    std::string_view reportedAs;
};

class DiagnosticTopicName : public ::testing::TestWithParam<TopicCase> {};

TEST_P(DiagnosticTopicName, IsTheOneEverySystemReportsUnder)
{
    EXPECT_EQ(std::string_view(diagnosticTopicName(GetParam().topic)), GetParam().reportedAs);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTopic, DiagnosticTopicName,
    ::testing::Values(TopicCase{"Realtime", DiagnosticTopic::Realtime, "somnolux.realtime"},
                      TopicCase{"Errors", DiagnosticTopic::Errors, "somnolux.errors"},
                      TopicCase{"Startup", DiagnosticTopic::Startup, "somnolux.startup"}),
    testing::RowName{});

// The count front ends size their tables by covers every topic, each under
// a name of its own.
TEST(DiagnosticTopicName, EveryTopicHasANameOfItsOwn)
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < kDiagnosticTopicCount; ++i)
        names.insert(diagnosticTopicName(static_cast<DiagnosticTopic>(i)));
    EXPECT_EQ(names.size(), kDiagnosticTopicCount);
}

} // namespace
} // namespace somnolux::app
