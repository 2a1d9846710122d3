// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/phrases.h"

#include <cassert>

namespace somnolux {
namespace {

// Trailing spaces are part of entries 20, 24 and 39: the label centres them.
constexpr std::array<std::string_view, kPhraseCount> kLucidPhrases = {
    "А где реальность ?",
    "А что в результате ?",
    "Бороться !",
    "Быть быстрее света",
    "Во мне много энергии",
    "Где мы ?",
    "Где я сейчас ?",
    "Думай",
    "Запоминай",
    "Зачем ей это ?",
    "Зачем ему это ?",
    "Зачем мне это ?",
    "Кто это ?",
    "Кто Я ???",
    "Мне легко",
    "Мне не страшно",
    "Моя цель ?!",
    "Наблюдай",
    "Надо определиться",
    "Надо сконцентрироваться ",
    "Найти себя",
    "Не останавливаться",
    "Оглянись",
    "Осознать себя ! ",
    "Попробовать взлететь",
    "С кем я разговариваю ?",
    "Спокойствие",
    "Увидеть свои руки",
    "Услышать себя",
    "Успокоиться !",
    "Чего я хочу ?",
    "Что я делаю ?!?",
    "Энергия во мне",
    "Это галлюцинации ?!?",
    "Это не реальность",
    "Это сновидение !!!",
    "Это сон !",
    "Я буду это помнить !",
    "Я самый быстрый ! ",
    "Я свободен",
    "Я человек !!!",
};

// Same size and 1-based lookup as the lucid list. The treatment tick reads entry n both as the
// running phrase at count n and as the focus phrase after cycle n.
constexpr std::array<std::string_view, kPhraseCount> kTreatmentPhrases = {
    "Мой организм сильный",
    "Все болезни уходят",
    "Мое зрение отличное",
    "Мои почки здоровы",
    "Моя печень здорова",
    "Мое сердце здоровое",
    "Мой позвоничник сильный",
    "Мои органы здоровы",
    "Меня лечит природа",
    "Меня лечит космос",
    "У меня высокая энергетика",
    "Я здоровый человек",
    "Болезни отступают",
    "Я сильный духом",
    "У меня сильное тело",
    "Я бесстрашный",
    "Мое тело гармонично",
    "Я молодой",
    "Мои мысли гармоничны",
    "Я здоров",
    "Я абсолютно здоров",
    "Холод уходит",
    "Мой организм чист внутри",
    "Я люблю себя",
    "Я закален",
    "Мне легко",
    "Я очень быстр",
    "Мне хорошо",
    "Я самый сильный",
    "Мне спокойно",
    "Я счастливый",
    "У меня здоровые зубы",
    "Я добрый",
    "Я спокоен",
    "У меня здоровые органы",
    "Я красивый",
    "Я заряжен энергией",
    "Во мне живет добро",
    "Я самый здоровый",
    "Я могу все",
    "Это сон",
};

} // namespace

// Both accessors return references to the static arrays themselves, so the returned views stay
// valid for the whole run.
const std::array<std::string_view, kPhraseCount>& lucidPhrases()
{
    return kLucidPhrases;
}
const std::array<std::string_view, kPhraseCount>& treatmentPhrases()
{
    return kTreatmentPhrases;
}

// Positions are 1-based: position 1 reads index 0 and position 41 reads index 40, the last entry.
std::string_view lucidPhrase(std::int32_t position)
{
    // The assert only works in builds without NDEBUG. Otherwise position 0 becomes -1, is cast to
    // the largest std::size_t, and at() throws std::out_of_range instead of reading past the
    // array.
    assert(position >= 1 && position <= kPhraseCount);
    return kLucidPhrases.at(static_cast<std::size_t>(position - 1));
}

// Uses the same mapping and checks as lucidPhrase. The treatment tick calls it only after
// isPhrasePosition holds, so its count 42 boundary and any cycle count above 41 never reach this.
std::string_view treatmentPhrase(std::int32_t position)
{
    assert(position >= 1 && position <= kPhraseCount);
    return kTreatmentPhrases.at(static_cast<std::size_t>(position - 1));
}

} // namespace somnolux
