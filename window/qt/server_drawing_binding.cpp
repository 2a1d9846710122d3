// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/server_drawing_binding.h"

#include "window/qt/ui/picture_box.h"

#include <QLabel>
#include <array>

namespace somnolux::window {

QImage paintLabelLook(const QLabel& model, const QString& caption, QRgb ink)
{
    // The screen's own format, so the text is drawn exactly as in the
    // window's backing store.
    QImage image(model.size(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // A label of its own that paints like the model with another caption and
    // ink: the model itself keeps what it shows.
    QLabel stand;
    stand.setAttribute(Qt::WA_DontShowOnScreen);
    stand.setStyle(model.style());
    stand.setFont(model.font());
    QPalette palette = model.palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(ink));
    stand.setPalette(palette);
    stand.setAutoFillBackground(model.autoFillBackground());
    stand.setFrameStyle(model.frameStyle());
    stand.setLineWidth(model.lineWidth());
    stand.setMidLineWidth(model.midLineWidth());
    stand.setContentsMargins(model.contentsMargins());
    stand.setTextFormat(model.textFormat());
    stand.setAlignment(model.alignment());
    stand.setWordWrap(model.wordWrap());
    stand.setMargin(model.margin());
    stand.setIndent(model.indent());
    stand.setLayoutDirection(model.layoutDirection());
    stand.setText(caption);
    stand.resize(model.size());
    image.fill(palette.color(QPalette::Window));
    stand.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

std::unique_ptr<ServerDrawing> drawFormOnServer(Ui::Form1& ui, ControlModel& model,
                                                app::Diagnostics& diagnostics)
{
    // One look serves both labels: they must paint alike but for the
    // caption and the ink.
    const std::array<QLabel*, 2> labels{ui.Label1, ui.Label2};
    const QLabel& first = *labels.front();
    for (const QLabel* label : labels)
        if (label->size() != first.size() || label->font() != first.font() ||
            label->alignment() != first.alignment() ||
            label->palette().color(QPalette::Window) != first.palette().color(QPalette::Window))
            return nullptr;
    const std::array<PictureBox*, 2> pictures{ui.Image1, ui.Image2};

    ServerDrawingPage page;
    page.page = ui.TabSheet1;
    page.layout = [labels, pictures] {
        return ServerDrawingLayout{{labels[0]->geometry(), labels[1]->geometry()},
                                   {pictures[0]->geometry(), pictures[1]->geometry()}};
    };
    page.paintLook = [&first](const QString& caption, QRgb ink) {
        return paintLabelLook(first, caption, ink);
    };
    for (std::size_t i = 0; i < pictures.size(); ++i)
        page.pictures[i] = [picture = pictures[i]] { return picture->picture().toImage(); };
    // Qt's repaints of them would wait for the server.
    page.paintedElsewhere = [labels, pictures](bool elsewhere) {
        for (QLabel* label : labels)
            label->setUpdatesEnabled(!elsewhere);
        for (PictureBox* picture : pictures)
            picture->setPaintedElsewhere(elsewhere);
    };
    page.diagnostics = &diagnostics;
    return drawOnServer(model, std::move(page));
}

} // namespace somnolux::window
