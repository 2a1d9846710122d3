// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main_window.h"

#include "engine/counter_label.h"
#include "window/desktop_placement.h"
#include "window/frame_extents.h"
#include "window/keyboard_binding.h"
#include "window/pictures.h"
#include "window/qt_tick_source.h"
#include "window/ui/fonts.h"

#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <stdexcept>

namespace somnolux::window {
namespace {

constexpr Qt::WindowFlags kFormFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                       Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

Handler handlerFor(const QString& name, const QObject& source)
{
    const QByteArray utf8 = name.toUtf8();
    const Handler handler =
        handlerNamed(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (handler == nullptr)
        throw std::logic_error("the form binds " + source.objectName().toStdString() + " to " +
                               utf8.toStdString() + ", which the form does not have");
    return handler;
}

} // namespace

MainWindow::MainWindow(UnitVariables& unit, QWidget* parent)
    : QWidget(parent), form_(unit, controls_),
      timers_([](std::string_view) { return std::make_unique<QtTickSource>(); }),
      binding_(ui_, controls_, timers_), frontEnd_(*this),
      dispatcher_(form_, frontEnd_, diagnostics_, [this] { timers_.stopAll(); })
{
    ui_.setupUi(this);
    applyFontHeights(this);
    setWindowFlags(kFormFlags);
    ui_.Image1->setPicture(stimulusPicture1());
    ui_.Image2->setPicture(stimulusPicture2());
    setWindowIcon(programIcon());

    controls_.setBinding(&binding_);
    bindButtons();
    bindTimers();
    followKeyboardRules(*this, *ui_.PageControl1);

    // The first activation puts the focus on the tab row.
    ui_.PageControl1->tabBar()->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow()
{
    timers_.stopAll();
}

void MainWindow::centreOnDesktop()
{
    const QScreen* screen = screenForNewWindow();
    if (screen == nullptr)
        return;
    const QMargins frame =
        frameExtentsBeforeShowing(*this, kFrameExtentsPatience).value_or(QMargins());
    setGeometry(QRect(centredClientPosition(*screen, size(), frame), size()));
}

void MainWindow::bindButtons()
{
    // Each button names its click handler in the form description.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const QString name = button->property("onClick").toString();
        if (name.isEmpty())
            continue;
        const Handler handler = handlerFor(name, *button);
        connect(button, &QPushButton::clicked, this, [this, button, handler] {
            const QObject* sender = button;
            dispatcher_.click(handler, sender, {button->isVisible(), button->isEnabled()});
        });
    }
}

void MainWindow::bindTimers()
{
    // A tick's sender is its timer's tick source.
    for (std::size_t i = 0; i < app::kTimerTable.size(); ++i) {
        app::TickSource* source = &timers_.timer(static_cast<int>(i) + 1);
        const Handler handler = app::kTimerTable[i].onTimer;
        source->setOnTick([this, source, handler] { dispatch(handler, source); });
    }
}

void MainWindow::invoke(std::string_view handlerName, const QObject* sender)
{
    dispatcher_.invoke(handlerName, sender);
}

} // namespace somnolux::window
