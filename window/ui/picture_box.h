// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace somnolux::window {

// An image control: draws its picture at natural size from its top-left
// corner, never stretched or centred, clipped at its own edges. The box
// shrinks to the picture where the picture is smaller, so what lies beneath
// shows there, and the box itself is opaque.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Called once when the window is created; the picture is converted to the
    // screen's format here so that showing it later is a plain copy.
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap prepared_;
};

} // namespace somnolux::window
