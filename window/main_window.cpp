// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main_window.h"

#include "engine/counter_label.h"
#include "window/desktop_placement.h"
#include "window/frame_extents.h"
#include "window/keyboard_binding.h"
#include "window/pictures.h"
#include "window/ui/fonts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <cstdio>
#include <exception>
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
    : QWidget(parent), form_(unit, controls_), timers_(this), binding_(ui_, controls_, timers_)
{
    ui_.setupUi(this);
    applyFontHeights(this);
    setWindowFlags(kFormFlags);
    ui_.Image1->setPicture(stimulusPicture1());
    ui_.Image2->setPicture(stimulusPicture2());
    setWindowIcon(programIcon());

    controls_.setListener(&binding_);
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
    setGeometry(
        QRect(centredClientPosition(screen->geometry(), screen->availableGeometry(), size(), frame),
              size()));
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
            // Only a button the user can reach raises its click.
            if (button->isVisible() && button->isEnabled())
                dispatch(handler, button);
        });
    }
}

void MainWindow::bindTimers()
{
    for (std::size_t i = 0; i < kTimerTable.size(); ++i) {
        QTimer* timer = &timers_.timer(static_cast<int>(i) + 1);
        const Handler handler = kTimerTable[i].onTimer;
        connect(timer, &QTimer::timeout, this,
                [this, timer, handler] { dispatch(handler, timer); });
    }
}

void MainWindow::dispatch(Handler handler, const QObject* sender)
{
    if (halted_)
        return;
    if (observer_ != nullptr)
        observer_->handlerStarted(sender);
    try {
        (form_.*handler)(sender);
    } catch (const ProcessHalt& halt) {
        this->halt(halt.exitCode);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    }
    if (observer_ != nullptr)
        observer_->handlerFinished(sender);
}

void MainWindow::invoke(std::string_view handlerName, const QObject* sender)
{
    const Handler handler = handlerNamed(handlerName);
    if (handler == nullptr)
        throw std::invalid_argument("the form has no handler " + std::string(handlerName));
    dispatch(handler, sender);
}

void MainWindow::showError(const QString& message)
{
    if (reportError_) {
        reportError_(message);
        return;
    }
    // Timers keep ticking while the box is open; a second box on top of the
    // first would pile up one per tick, so later errors go to the log.
    if (showingError_) {
        std::fprintf(stderr, "Somnolux: %s\n", message.toLocal8Bit().constData());
        return;
    }
    showingError_ = true;
    QMessageBox::critical(this, QGuiApplication::applicationDisplayName(), message);
    showingError_ = false;
}

void MainWindow::halt(int exitCode)
{
    // Nothing is handled after the halt: the timers stop, every dispatch is
    // refused, and the event loop returns to main, which cleans up.
    halted_ = true;
    timers_.stopAll();
    QCoreApplication::exit(exitCode);
}

} // namespace somnolux::window
