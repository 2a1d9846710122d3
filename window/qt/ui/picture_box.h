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
// shows there.
//
// Whether the picture shows is a paint state, not the widget's visibility:
// a hidden picture paints nothing and lets what lies beneath show through.
// Showing a widget makes Qt work out which widget is under the pointer,
// which on X is a round trip to the server; a tick shows or hides a picture
// every few hundred milliseconds and must never wait for the server.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Called once when the window is created; the picture is converted to the
    // screen's format here so that showing it later is a plain copy.
    void setPicture(const QImage& picture);

    // Paints the picture (true) or what lies beneath (false); a box starts
    // with its picture not shown.
    void setShown(bool shown);
    bool isShown() const { return shown_; }

    // The form describes a picture's visibility; for a picture box that is
    // the paint state above, and the widget itself stays visible.
    void setVisible(bool visible) override;

    // The picture as prepared for the screen.
    const QPixmap& picture() const { return prepared_; }

    // Something laid over the box shows the picture instead (a window of its
    // own on the display server): the box keeps its paint state but paints
    // nothing and repaints nothing when it changes.
    void setPaintedElsewhere(bool elsewhere);
    bool isPaintedElsewhere() const { return elsewhere_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateOpacity();

    QPixmap prepared_;
    bool shown_ = false;
    bool elsewhere_ = false;
};

} // namespace somnolux::window
