// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/phrases.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>

namespace somnolux {
namespace {

// The tables are UTF-8; one character of the program's own single-byte
// encoding is one code point here.
std::size_t characters(std::string_view text)
{
    std::size_t count = 0;
    for (const char byte : text)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// One expected entry: lucid picks the table, position is 1-based, and length counts characters,
// not bytes.
struct Entry {
    bool lucid;
    std::int32_t position;
    const char* text;
    std::size_t length;
};

// Table and position name the entry: Lucid20, Treatment41.
std::string entryName(const Entry& e)
{
    return (e.lucid ? "Lucid" : "Treatment") + std::to_string(e.position);
}

// Lets GoogleTest print a failing parameter by its entry name rather than its raw fields.
void PrintTo(const Entry& e, std::ostream* out)
{
    *out << entryName(e);
}

class PhraseEntry : public ::testing::TestWithParam<Entry> {};

TEST_P(PhraseEntry, IsExactToTheCharacter)
{
    const Entry& e = GetParam();
    // Once the text matches, the count checks the hand-written length too, so a literal that lost
    // or gained a space fails here.
    const std::string_view text = e.lucid ? lucidPhrase(e.position) : treatmentPhrase(e.position);
    EXPECT_EQ(text, e.text);
    EXPECT_EQ(characters(text), e.length);
}

// The name generator turns each case into a test name such as
// Tables/PhraseEntry.IsExactToTheCharacter/Lucid20.
INSTANTIATE_TEST_SUITE_P(
    Tables, PhraseEntry,
    ::testing::Values(
        Entry{true, 1, "А где реальность ?", 18}, Entry{true, 2, "А что в результате ?", 20},
        Entry{true, 14, "Кто Я ???", 9}, Entry{true, 20, "Надо сконцентрироваться ", 24},
        Entry{true, 24, "Осознать себя ! ", 16}, Entry{true, 37, "Это сон !", 9},
        Entry{true, 39, "Я самый быстрый ! ", 18}, Entry{true, 41, "Я человек !!!", 13},
        Entry{false, 1, "Мой организм сильный", 20}, Entry{false, 7, "Мой позвоничник сильный", 23},
        Entry{false, 11, "У меня высокая энергетика", 25}, Entry{false, 26, "Мне легко", 9},
        Entry{false, 41, "Это сон", 7}),
    [](const ::testing::TestParamInfo<Entry>& info) { return entryName(info.param); });

TEST(PhraseTables, OnlyThreeLucidEntriesEndInASpaceAndNoneStartsWithOne)
{
    std::set<std::int32_t> trailing;
    // Positions run from 1 through kPhraseCount inclusive, the same range that lucidPhrase and
    // treatmentPhrase are called with everywhere here.
    for (std::int32_t i = 1; i <= kPhraseCount; ++i) {
        EXPECT_NE(lucidPhrase(i).front(), ' ') << i;
        EXPECT_NE(treatmentPhrase(i).front(), ' ') << i;
        EXPECT_NE(treatmentPhrase(i).back(), ' ') << i;
        if (lucidPhrase(i).back() == ' ')
            trailing.insert(i);
    }
    // The three match the entries above whose texts end in a space.
    EXPECT_EQ(trailing, (std::set<std::int32_t>{20, 24, 39}));
}

TEST(PhraseTables, ShareOnlyOneTextAndDifferFromTheFiller)
{
    // Every lucid text is compared with every treatment text, so only repeats across the two
    // tables land in the set.
    std::set<std::string_view> shared;
    for (const auto lucid : lucidPhrases())
        for (const auto treatment : treatmentPhrases())
            if (lucid == treatment)
                shared.insert(lucid);
    EXPECT_EQ(shared, (std::set<std::string_view>{"Мне легко"}));
    EXPECT_EQ(lucidPhrase(15), treatmentPhrase(26));

    // The filler differs from treatment 41 only in the case of its first letter, and from lucid 37
    // also by the missing " !".
    EXPECT_EQ(kFillerText, "это сон");
    EXPECT_EQ(characters(kFillerText), 7u);
    EXPECT_NE(kFillerText, treatmentPhrase(41));
    EXPECT_NE(kFillerText, lucidPhrase(37));
}

// Two bytes are one Cyrillic capital in UTF-8, and their byte order follows code point order.
TEST(PhraseTables, LucidPhrasesAreInAlphabeticalOrderOfTheirCapitals)
{
    // The sheet and the table list the same phrases in the same order; a
    // swapped pair would show up as a break in the order here.
    for (std::int32_t i = 2; i <= kPhraseCount; ++i)
        EXPECT_LE(lucidPhrase(i - 1).substr(0, 2), lucidPhrase(i).substr(0, 2)) << i;
}

} // namespace
} // namespace somnolux
