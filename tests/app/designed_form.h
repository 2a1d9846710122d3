// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The form as it was designed, written out here once and apart from the form
// description: every control's class, parent, place, caption, state, font and
// colours, the page geometry and the texts of the help and sheet pages. The
// table generated from the description and the widgets the window builds are
// both compared with it, so a wrong value in the description fails a test.
// Standard library only: the table's test runs without any toolkit.

#include "engine/colour.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace somnolux::testing {

struct DesignedRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct DesignedControl {
    std::string_view name;
    std::string_view designClass; // the form designer's class: "TButton", "TLabel"...
    std::string_view parent;
    DesignedRect rect;
    std::string_view caption; // a memo's text is in designedMemoLines()
    bool visible = true;
    bool enabled = true;
    // The designer's TabOrder; -1 where the control never takes the focus and
    // holds nothing that does.
    int tabOrder = -1;
    std::string_view onClick{};
};

// In creation order, parents before children. A tab sheet's rect is the
// page inside the page control, its tab order its place in the tab row.
// clang-format off
inline constexpr std::array<DesignedControl, 34> kDesignedControls{{
    // name           class          parent          rect                 caption
    //                                                   visible, enabled, tab order, onClick
    {"Form1",        "TForm",        "",             {0, 0, 724, 295},    "Somnolux"},
    {"PageControl1", "TPageControl", "Form1",        {8, 8, 705, 281},    "", true, true, 0},
    {"TabSheet1",    "TTabSheet",    "PageControl1", {4, 24, 697, 253},   " Главная ",
                                                     true, true, 0},
    {"Label3",       "TLabel",       "TabSheet1",    {552, 24, 49, 17},   "0", false},
    {"Label1",       "TLabel",       "TabSheet1",    {7, 48, 690, 73},    ""},
    {"Label2",       "TLabel",       "TabSheet1",    {7, 137, 690, 73},   ""},
    {"Label5",       "TLabel",       "TabSheet1",    {632, 24, 49, 17},   "0", false},
    {"Image1",       "TImage",       "TabSheet1",    {224, 0, 257, 249},  "", false},
    {"Image2",       "TImage",       "TabSheet1",    {224, -4, 257, 249}, "", false},
    {"Button1",      "TButton",      "TabSheet1",    {542, 0, 75, 25},    "Это сон",
                                                     false, true, 0, "Button1Click"},
    {"Button4",      "TButton",      "TabSheet1",    {622, 0, 75, 25},    "Лечение",
                                                     false, true, 1, "Button4Click"},
    {"Panel1",       "TPanel",       "TabSheet1",    {0, 8, 537, 105},    "", true, true, 2},
    {"GroupBox1",    "TGroupBox",    "Panel1",       {8, 24, 249, 49},    " Программа ",
                                                     true, true, 0},
    {"Button2",      "TButton",      "GroupBox1",    {88, 16, 75, 25},    " Лечение ",
                                                     true, false, 0, "Button2Click"},
    {"Button3",      "TButton",      "GroupBox1",    {8, 16, 75, 25},     " ОС ",
                                                     true, true, 1, "Button3Click"},
    {"Button9",      "TButton",      "GroupBox1",    {168, 16, 75, 25},   " Третий глаз ",
                                                     true, false, 2, "Button3Click"},
    {"GroupBox2",    "TGroupBox",    "Panel1",       {264, 24, 169, 49},  " Режим ",
                                                     true, true, 1},
    {"Button5",      "TButton",      "GroupBox2",    {8, 16, 75, 25},     " Норма ",
                                                     true, true, 0, "Button5Click"},
    {"Button6",      "TButton",      "GroupBox2",    {88, 16, 75, 25},    " Синхр ",
                                                     true, false, 1, "Button6Click"},
    // The static texts have TabOrder 2 and 3 in the designer but never take
    // the focus.
    {"StaticText1",  "TStaticText",  "Panel1",       {104, 8, 321, 17},
     " Выбрать режим, запустить программу "},
    {"StaticText2",  "TStaticText",  "Panel1",       {112, 80, 321, 17},
     " При проведении занятия смотреть в точку в центре "},
    {"GroupBox3",    "TGroupBox",    "Panel1",       {440, 24, 89, 49},   " Бланк (25к) ",
                                                     true, true, 4},
    {"Button7",      "TButton",      "GroupBox3",    {8, 16, 75, 25},     " Запретить ",
                                                     true, false, 0, "Button7Click"},
    {"Button8",      "TButton",      "TabSheet1",    {584, 40, 75, 25},   " Exit ",
                                                     false, true, 3, "Button8Click"},
    {"TabSheet2",    "TTabSheet",    "PageControl1", {4, 24, 697, 253},   " Справка ",
                                                     true, true, 1},
    {"Label4",       "TLabel",       "TabSheet2",    {0, 8, 241, 13},     "  "},
    {"Label7",       "TLabel",       "TabSheet2",    {8, 224, 257, 13},   " © Разработчики Somnolux "},
    {"Label6",       "TLabel",       "TabSheet2",    {368, 8, 241, 13},   " Методика тренировки ОС  "},
    {"Memo1",        "TMemo",        "TabSheet2",    {8, 24, 345, 193},   "", true, true, 0},
    {"Memo2",        "TMemo",        "TabSheet2",    {360, 26, 337, 223}, "", true, true, 1},
    {"TabSheet3",    "TTabSheet",    "PageControl1", {4, 24, 697, 253},   " Лист ", true, true, 2},
    {"Memo3",        "TMemo",        "TabSheet3",    {8, 2, 145, 247},    "", true, true, 0},
    {"Memo4",        "TMemo",        "TabSheet3",    {168, 2, 145, 247},  "", true, true, 1},
    {"Memo5",        "TMemo",        "TabSheet3",    {328, 2, 145, 247},  "", true, true, 2},
}};
// clang-format on

inline constexpr std::string_view kSansSerif = "MS Sans Serif";
inline constexpr std::string_view kVerdana = "Verdana";

struct DesignedLook {
    std::string_view name;
    std::string_view family;
    int pixelHeight = 0;
    bool bold = false;
    bool italic = false;
    std::optional<Colour> fontColour{}; // none: the system's text colour
    // What shows behind the control's text: its own colour, or what lies
    // beneath it.
    Colour background = clCream;
};

// Every control that shows text, with its font and colours.
inline constexpr std::array<DesignedLook, 31> kDesignedLooks{{
    {"Form1", kSansSerif, 11},
    {"PageControl1", kSansSerif, 11},
    {"TabSheet1", kSansSerif, 11},
    {"TabSheet2", kSansSerif, 11},
    {"TabSheet3", kSansSerif, 11},
    {"Label3", kSansSerif, 11},
    {"Label1", kVerdana, 37, false, true, clRed},
    {"Label2", kVerdana, 37, false, true, clBlue},
    {"Label5", kSansSerif, 11},
    {"Button1", kSansSerif, 11},
    {"Button4", kSansSerif, 11},
    {"GroupBox1", kSansSerif, 11},
    {"Button2", kSansSerif, 11},
    {"Button3", kSansSerif, 11},
    {"Button9", kSansSerif, 11},
    {"GroupBox2", kSansSerif, 11},
    {"Button5", kSansSerif, 11},
    {"Button6", kSansSerif, 11},
    {"StaticText1", kSansSerif, 11},
    {"StaticText2", kSansSerif, 11},
    {"GroupBox3", kSansSerif, 11},
    {"Button7", kSansSerif, 11},
    {"Button8", kSansSerif, 11},
    {"Label4", kSansSerif, 11, true, false, clGreen},
    {"Label7", kSansSerif, 11, true, false, clSilver},
    {"Label6", kSansSerif, 11, true, false, clGreen},
    {"Memo1", kSansSerif, 11},
    {"Memo2", kSansSerif, 11},
    {"Memo3", kSansSerif, 11},
    {"Memo4", kSansSerif, 11},
    {"Memo5", kSansSerif, 11},
}};

// The page control's page, and the client area around it.
inline constexpr DesignedRect kDesignedClientArea{0, 0, 724, 295};
inline constexpr int kDesignedPageWidth = 697;
inline constexpr int kDesignedPageHeight = 253;

// The help and sheet texts, line by line.
inline constexpr std::array<std::string_view, 9> kMemo1Lines{{
    " Заливка информации напрямую в подсознание:",
    "- Получение контроля над сновидениями \"ОС\".",
    "",
    "Система: Win2K(XP), ",
    "В настройках установить:",
    " - 800x600, 85 Hz минимальная частота. ",
    " - сглаживание экранных шрифтов включить.",
    "",
    "     ",
}};

inline constexpr std::array<std::string_view, 16> kMemo2Lines{{
    "Тренировки 5 раз в день по 10 мин., (через 1,5 - 2 часа)",
    "две в режиме \"Норма\" далее \"Экстра\".",
    "          Внимание! ",
    "1. Если при занятии возникают неприятные ощущения,",
    "необходимо его остановить, продолжить после отдыха!",
    "2. При занятиях должно быть как можно меньше шума.",
    "3. Рекомендуется записать своим голосом файлы с ",
    "повторяющейся фразой \"Это сон\" прослушивать при",
    "тренировках.",
    "5. Эффект от тренировки наступает в районе 14 - 16 дней.",
    "6. Все поле программы имеет рабочее значение, ",
    "поэтому не загораживать его окнами полностью",
    "или частично других запущенных программ!",
    "7. При проведении занятия смотреть в точку в центре.",
    "8. Перед занятием рекомендуется медленно прочитать ",
    "лист, отвечая на вопросы где есть знак вопроса.",
}};

inline constexpr std::array<std::string_view, 14> kMemo3Lines{{
    " > Установки для ОС:",
    "А где реальность ?",
    "А что в результате?",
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
}};

inline constexpr std::array<std::string_view, 14> kMemo4Lines{{
    "Кто Я ???",
    "Мне легко",
    "Мне не страшно",
    "Моя цель ?!",
    "Наблюдай",
    "Надо определиться",
    "Надо сконцентрироваться",
    "Найти себя",
    "Не останавливаться",
    "Оглянись",
    "Осознать себя !",
    "Попробовать взлететь",
    "С кем я разговариваю ?",
    "Спокойствие",
}};

inline constexpr std::array<std::string_view, 14> kMemo5Lines{{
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
    "Я самый быстрый !",
    "Я свободен",
    "Я человек !!!",
}};

struct DesignedMemo {
    std::string_view name;
    std::span<const std::string_view> lines;
};

inline const std::array<DesignedMemo, 5> kDesignedMemos{{
    {"Memo1", kMemo1Lines},
    {"Memo2", kMemo2Lines},
    {"Memo3", kMemo3Lines},
    {"Memo4", kMemo4Lines},
    {"Memo5", kMemo5Lines},
}};

} // namespace somnolux::testing
