// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/win32_e2e/form_check.h"

#include "window/win32/text.h"

#include <commctrl.h>
#include <cstdlib>

namespace somnolux::win32 {
namespace {

// Collects one line per failed comparison into a vector the caller owns, which must outlive the
// Report; a comparison that holds adds nothing.
class Report {
public:
    explicit Report(std::vector<std::string>& lines) : lines_(lines) {}

    // Compares with operator== and, on a difference, appends "name: what is actual, the table says
    // expected". Both values share one T, so callers cast them to a type that has a text overload.
    // For example, a client width of 300 against a table value of 320 gives "Form1: client width
    // is 300, the table says 320".
    template <typename T>
    void expect(const app::ControlDescription& row, const char* what, const T& actual,
                const T& expected)
    {
        if (!(actual == expected))
            lines_.push_back(std::string(row.name) + ": " + what + " is " + text(actual) +
                             ", the table says " + text(expected));
    }

private:
    static std::string text(bool v) { return v ? "true" : "false"; }
    static std::string text(int v) { return std::to_string(v); }
    static std::string text(long v) { return std::to_string(v); }
    static std::string text(unsigned long v) { return std::to_string(v); }
    // Strings are quoted so that leading or trailing spaces in a caption show in the report.
    static std::string text(const std::string& v) { return "\"" + v + "\""; }

    std::vector<std::string>& lines_;
};

// The buffer is sized one past the reported length to leave room for the terminator, then cut to
// the count actually copied, so no trailing nulls reach narrow().
std::string windowText(HWND window)
{
    std::wstring buffer(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    buffer.resize(static_cast<std::size_t>(length));
    return narrow(buffer);
}

// True only when every bit of style is set, not just some of them.
bool hasStyle(HWND window, LONG style)
{
    return (GetWindowLongW(window, GWL_STYLE) & style) == style;
}

} // namespace

std::vector<std::string> formTableMismatches(const MainWindow& form)
{
    std::vector<std::string> lines;
    Report report(lines);
    const int dpi = static_cast<int>(form.dpi());
    // MulDiv rounds to the nearest integer: at 144 dpi a table value of 100 becomes 150, and at
    // the default 96 dpi values stay unchanged.
    const auto scaled = [dpi](int v) { return MulDiv(v, dpi, USER_DEFAULT_SCREEN_DPI); };
    const auto rows = app::form1Controls();
    // The table must have at least one row, since the first row's name heads the control-count
    // line.
    report.expect(rows.front(), "number of controls", static_cast<int>(form.controls().size()),
                  static_cast<int>(rows.size()));

    for (const Control& c : form.controls()) {
        const app::ControlDescription& row = *c.row;
        // Painted controls have no window of their own, so only their visibility, label text and
        // colour, or picture width can be checked.
        if (c.isPainted()) {
            // Labels and pictures live in their container's painting.
            report.expect(row, "visible", c.visible, row.visible);
            if (row.kind == app::ControlKind::Label) {
                report.expect(row, "caption", narrow(c.text), std::string(row.caption));
                // A row without a font colour and a control without one both fall back to the
                // system window-text colour, so two absent colours compare equal.
                const COLORREF colour =
                    row.fontColour
                        ? RGB(row.fontColour->red, row.fontColour->green, row.fontColour->blue)
                        : GetSysColor(COLOR_WINDOWTEXT);
                report.expect(row, "font colour",
                              static_cast<unsigned long>(
                                  c.fontColour.value_or(GetSysColor(COLOR_WINDOWTEXT))),
                              static_cast<unsigned long>(colour));
            } else {
                // A missing picture counts as width 0. Table picture 1 expects 255, picture 2
                // expects 256, and any other value expects 0.
                report.expect(row, "picture width", c.picture != nullptr ? c.picture->width() : 0,
                              row.picture == 1   ? 255
                              : row.picture == 2 ? 256
                                                 : 0);
            }
            continue;
        }
        HWND window = c.window;
        // A windowed control that has no window gets one line, and none of its other checks run.
        if (window == nullptr) {
            lines.push_back(std::string(row.name) + ": no window");
            continue;
        }
        // The form's client rectangle starts at 0,0, so right and bottom are its width and height.
        // Its frame styles come from form1Window(), not from the row.
        if (row.kind == app::ControlKind::Form) {
            RECT client;
            GetClientRect(window, &client);
            report.expect(row, "client width", static_cast<int>(client.right),
                          scaled(row.rect.width));
            report.expect(row, "client height", static_cast<int>(client.bottom),
                          scaled(row.rect.height));
            report.expect(row, "title", windowText(window), std::string(row.caption));
            const app::FormWindow& look = app::form1Window();
            report.expect(row, "minimise button", hasStyle(window, WS_MINIMIZEBOX),
                          look.minimizeButton);
            report.expect(row, "maximise button", hasStyle(window, WS_MAXIMIZEBOX),
                          look.maximizeButton);
            report.expect(row, "sizing frame", hasStyle(window, WS_THICKFRAME), look.resizable);
            report.expect(row, "topmost",
                          (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0,
                          look.stayOnTop);
            continue;
        }
        // The place in the parent's window. A page covers its tab
        // control's display area as the system measures it, beside the tab
        // control in the form; every windowed control of a page is anchored
        // to its page's left and top, and stands where the form puts it on
        // the page, whatever area the page got.
        RECT r;
        // GetWindowRect gives screen coordinates; each branch below maps them into the parent's
        // client coordinates before the comparison.
        GetWindowRect(window, &r);
        RECT expected;
        // TCM_ADJUSTRECT with FALSE shrinks the tab control's client rectangle to its display
        // area. That area is then mapped into the page's parent, so both rectangles share one
        // coordinate space.
        if (row.kind == app::ControlKind::TabSheet) {
            HWND tabs = c.parent->window;
            GetClientRect(tabs, &expected);
            SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&expected));
            MapWindowPoints(tabs, GetParent(window), reinterpret_cast<POINT*>(&expected), 2);
            MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
        } else {
            // Each coordinate is scaled on its own, so the expected width is exactly scaled(width)
            // and never picks up rounding from scaled(x + width).
            expected = RECT{scaled(row.rect.x), scaled(row.rect.y),
                            scaled(row.rect.x) + scaled(row.rect.width),
                            scaled(row.rect.y) + scaled(row.rect.height)};
            MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
        }
        report.expect(row, "left", static_cast<int>(r.left), static_cast<int>(expected.left));
        report.expect(row, "top", static_cast<int>(r.top), static_cast<int>(expected.top));
        report.expect(row, "width", static_cast<int>(r.right - r.left),
                      static_cast<int>(expected.right - expected.left));
        report.expect(row, "height", static_cast<int>(r.bottom - r.top),
                      static_cast<int>(expected.bottom - expected.top));
        if (row.kind != app::ControlKind::TabSheet) {
            // A page shows while it is the chosen one, whatever the table.
            report.expect(row, "visible", hasStyle(window, WS_VISIBLE), row.visible);
        }
        // Enabled means WS_DISABLED is absent.
        report.expect(row, "enabled", !hasStyle(window, WS_DISABLED), row.enabled);
        report.expect(row, "tab stop", hasStyle(window, WS_TABSTOP), row.tabStop);

        if (row.kind == app::ControlKind::Button || row.kind == app::ControlKind::GroupBox ||
            row.kind == app::ControlKind::TabSheet || row.kind == app::ControlKind::Label)
            report.expect(row, "caption", windowText(window), std::string(row.caption));
        if (row.kind == app::ControlKind::Button)
            report.expect(row, "default button", hasStyle(window, BS_DEFPUSHBUTTON), row.isDefault);
        // The table separates memo lines with bare \n, while the edit control holds \r\n: a
        // caption of "a\nb" is expected as "a\r\nb".
        if (row.kind == app::ControlKind::Memo) {
            std::string expectedText;
            for (char ch : row.caption) {
                if (ch == '\n')
                    expectedText += '\r';
                expectedText += ch;
            }
            report.expect(row, "text", windowText(window), expectedText);
            report.expect(row, "read-only", hasStyle(window, ES_READONLY), row.readOnly);
            // Word wrap is read as the absence of ES_AUTOHSCROLL, and hidden selection as the
            // absence of ES_NOHIDESEL.
            report.expect(row, "word wrap", !hasStyle(window, ES_AUTOHSCROLL), row.wordWrap);
            report.expect(row, "selection hidden", !hasStyle(window, ES_NOHIDESEL),
                          row.hideSelection);
            report.expect(row, "vertical scroll bar", hasStyle(window, WS_VSCROLL),
                          row.scrollBars == app::ScrollBars::Vertical ||
                              row.scrollBars == app::ScrollBars::Both);
        }
        if (row.kind == app::ControlKind::Button || row.kind == app::ControlKind::Memo ||
            row.kind == app::ControlKind::Label) {
            // A control with no font, or one whose font cannot be read, gets a single "no font"
            // line instead of four mismatches.
            const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
            LOGFONTW logFont{};
            if (font == nullptr || GetObjectW(font, sizeof logFont, &logFont) == 0) {
                lines.push_back(std::string(row.name) + ": no font");
                continue;
            }
            report.expect(row, "font", narrow(logFont.lfFaceName), std::string(row.font.family));
            // A negative lfHeight gives the character height. For example, a pixelHeight of 13 at
            // 120 dpi is expected as -MulDiv(13, 120, 96), which is -16.
            report.expect(row, "font height", static_cast<int>(logFont.lfHeight),
                          -scaled(std::abs(row.font.pixelHeight)));
            // Weights from FW_BOLD upward all count as bold.
            report.expect(row, "bold", logFont.lfWeight >= FW_BOLD, row.font.bold);
            report.expect(row, "italic", logFont.lfItalic != 0, row.font.italic);
        }
    }
    // The result is empty when every row matches its control.
    return lines;
}

} // namespace somnolux::win32
