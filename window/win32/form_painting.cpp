// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The containers paint themselves and the labels and pictures they hold:
// the background, the panel's bevel or the group's frame, then each label
// and picture in the form's order, each over those before it and clipped
// to its own rectangle. Windows of their own (buttons, the panel, group
// boxes) are clipped out and always cover them.
#include "window/win32/colour_ref.h"
#include "window/win32/main_window.h"

namespace somnolux::win32 {
namespace {

UINT alignmentFlag(app::Alignment alignment)
{
    switch (alignment) {
    case app::Alignment::Centre:
        return DT_CENTER;
    case app::Alignment::Right:
        return DT_RIGHT;
    case app::Alignment::Left:
        break;
    }
    return DT_LEFT;
}

// Drawn off screen and copied in one piece, so that a picture coming or
// going never shows half drawn.
class BufferedPaint {
public:
    BufferedPaint(HDC target, int width, int height)
        : target_(target), width_(width), height_(height)
    {
        dc_ = CreateCompatibleDC(target);
        bitmap_ = CreateCompatibleBitmap(target, width, height);
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~BufferedPaint()
    {
        BitBlt(target_, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC target_;
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

} // namespace

Colour MainWindow::backgroundOf(const Control& c) const
{
    // Without a colour of its own a control shows its parent's.
    for (const Control* at = &c; at != nullptr; at = at->parent)
        if (at->row->background)
            return *at->row->background;
    return clCream;
}

void MainWindow::paintContainer(Control& container, HDC target, const RECT&)
{
    RECT client;
    GetClientRect(container.window, &client);
    BufferedPaint buffer(target, client.right, client.bottom);
    HDC dc = buffer.dc();

    const Colour back =
        container.row->background.value_or(controls_.front().row->background.value_or(clCream));
    HBRUSH brush = CreateSolidBrush(colourRef(back));
    FillRect(dc, &client, brush);
    DeleteObject(brush);

    const HGDIOBJ previousFont = SelectObject(dc, fontFor(container.row->font));
    if (container.row->bevel != app::Bevel::None) {
        // Light above and left, shadow below and right (or the other way
        // round when sunken), one pixel a step.
        RECT edge = client;
        const UINT kind =
            container.row->bevel == app::Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER;
        for (int step = 0; step < scaled(container.row->bevelWidth); ++step) {
            DrawEdge(dc, &edge, kind, BF_RECT);
            InflateRect(&edge, -1, -1);
        }
    }
    if (container.row->kind == app::ControlKind::GroupBox) {
        // An etched frame whose top edge runs through the middle of the
        // caption, and the caption on the background, a little indented.
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        RECT frame = client;
        frame.top += metrics.tmHeight / 2;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        if (!container.text.empty()) {
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, colourRef(back));
            SetTextColor(dc, container.fontColour.value_or(GetSysColor(COLOR_WINDOWTEXT)));
            RECT caption{scaled(app::form1Geometry().groupCaptionIndent), 0, client.right,
                         metrics.tmHeight};
            DrawTextW(dc, container.text.c_str(), static_cast<int>(container.text.size()), &caption,
                      DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    paintPaintedChildren(container, dc);
    SelectObject(dc, previousFont);
}

void MainWindow::paintPaintedChildren(const Control& container, HDC dc)
{
    for (const Control& c : controls_) {
        if (c.parent != &container || !c.isPainted() || !c.visible)
            continue;
        const RECT r = windowRectOf(c);
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        if (c.row->kind == app::ControlKind::Image) {
            // At its own size from the control's corner; where it is
            // smaller than the control, what lies beneath shows.
            if (c.picture != nullptr)
                c.picture->draw(dc, r.left, r.top, static_cast<int>(dpi_));
        } else {
            if (c.row->background) {
                HBRUSH brush = CreateSolidBrush(colourRef(*c.row->background));
                FillRect(dc, &r, brush);
                DeleteObject(brush);
            }
            SelectObject(dc, fontFor(c.row->font));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, c.fontColour.value_or(GetSysColor(COLOR_WINDOWTEXT)));
            RECT textRect = r;
            // From the top, cut off at the label's edges; on one line unless
            // the label wraps its words.
            DrawTextW(dc, c.text.c_str(), static_cast<int>(c.text.size()), &textRect,
                      alignmentFlag(c.row->alignment) | DT_TOP | DT_NOPREFIX |
                          (c.row->wordWrap ? DT_WORDBREAK : DT_SINGLELINE));
        }
        RestoreDC(dc, saved);
    }
}

} // namespace somnolux::win32
