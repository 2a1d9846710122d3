// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QString>

namespace somnolux::window {

// A caption label that keeps its look, laid out and drawn once, and paints it
// as a plain copy. The phrases are repainted whenever a picture over them
// shows or hides, every tick or two, while their caption changes far more
// rarely; laying out and drawing a line of large italic text each time was
// most of a tick's cost.
//
// It draws exactly what QLabel would (the same style call over the label's
// background), so what the user sees does not change. A label it cannot
// stand in for (not filled with an opaque background, rich text, a picture,
// margins) paints as a QLabel.
//
// No Q_OBJECT: it adds no signals or properties, and to everything that asks
// its class it is a QLabel.
class PhraseLabel : public QLabel {
public:
    explicit PhraseLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool canStandIn() const;
    bool upToDate() const;
    void redraw();

    QPixmap look_;
    // What the look was drawn from.
    QString text_;
    QFont font_;
    QColor background_;
    QColor foreground_;
    bool enabled_ = true;
    int flags_ = 0;
};

} // namespace somnolux::window
