// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main_window.h"

#include "app/form_table.h"
#include "engine/counter_label.h"
#include "window/desktop_placement.h"
#include "window/frame_extents.h"
#include "window/keyboard_binding.h"
#include "window/page_fitting.h"
#include "window/pictures.h"
#include "window/qt_tick_source.h"
#include "window/ui/fonts.h"
#include "window/ui/picture_box.h"

#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <stdexcept>
#include <string>

namespace somnolux::window {
namespace {

// A title bar with its menu and close button always; the rest as the form
// says.
Qt::WindowFlags flagsFor(const app::FormWindow& form)
{
    // CustomizeWindowHint turns off the default decorations, so only the hints named here and set
    // below take effect.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::WindowMinimizeButtonHint, form.minimizeButton);
    flags.setFlag(Qt::WindowMaximizeButtonHint, form.maximizeButton);
    flags.setFlag(Qt::WindowStaysOnTopHint, form.stayOnTop);
    return flags;
}

const QImage& stimulusPicture(const app::ControlDescription& row)
{
    switch (row.picture) {
    case 1:
        return stimulusPicture1();
    case 2:
        return stimulusPicture2();
    default:
        // Any other picture number in the form table throws a logic_error while the constructor is
        // running, through showPictures.
        throw std::logic_error("the form shows picture " + std::to_string(row.picture) + " in " +
                               std::string(row.name) + ", which the program does not have");
    }
}

Handler handlerFor(const QString& name, const QObject& source)
{
    const QByteArray utf8 = name.toUtf8();
    const Handler handler =
        handlerNamed(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    // A name that matches no handler throws, so a binding that does not fit the form stops
    // start-up instead of failing at the first click.
    if (handler == nullptr)
        throw std::logic_error("the form binds " + source.objectName().toStdString() + " to " +
                               utf8.toStdString() + ", which the form does not have");
    return handler;
}

} // namespace

// The timer factory ignores the timer's name and gives every timer its own QtTickSource; the
// dispatcher is given a callback that stops all timers.
MainWindow::MainWindow(UnitVariables& unit, QWidget* parent)
    : QWidget(parent), form_(unit, controls_),
      timers_([](std::string_view) { return std::make_unique<QtTickSource>(); }),
      binding_(ui_, controls_, timers_), frontEnd_(*this),
      dispatcher_(form_, frontEnd_, diagnostics_, [this] { timers_.stopAll(); })
{
    // setupUi has to come first: the fonts, pictures and bindings below all look up the widgets it
    // creates.
    ui_.setupUi(this);
    applyFontHeights(this);
    setWindowFlags(flagsFor(app::form1Window()));
    showPictures();
    setWindowIcon(programIcon());

    controls_.setBinding(&binding_);
    bindButtons();
    bindTimers();
    followKeyboardRules(*this, *ui_.PageControl1);
    fitPagesToTheirArea(*ui_.PageControl1);

    // The first activation puts the focus on the tab row.
    ui_.PageControl1->tabBar()->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow()
{
    // The timers are stopped before any member is destroyed, so no tick can run a handler on a
    // window that is partly gone.
    timers_.stopAll();
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // painted_ limits the surface preparation to the first paint; later paints only paint.
    if (painted_)
        return;
    painted_ = true;
    // Once the window is on screen, long before a user can have clicked the
    // start: what the display server shows during an exercise goes to it now.
    QTimer::singleShot(0, this, [this] { binding_.prepareServerSurfaces(); });
}

void MainWindow::centreOnDesktop()
{
    const QScreen* screen = screenForNewWindow();
    // With no screen to place it on, the window keeps its current geometry.
    if (screen == nullptr)
        return;
    // When the frame extents are not known within the patience, no margins are assumed and only
    // the client area is centred.
    const QMargins frame =
        frameExtentsBeforeShowing(*this, kFrameExtentsPatience).value_or(QMargins());
    setGeometry(QRect(centredClientPosition(*screen, size(), frame), size()));
}

void MainWindow::showPictures()
{
    // Each image names its picture in the form table.
    for (const app::ControlDescription& row : app::form1Controls()) {
        // Rows that are not images, and images with picture 0, are left as the form built them.
        if (row.kind != app::ControlKind::Image || row.picture == 0)
            continue;
        const QString name =
            QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size()));
        auto* box = findChild<PictureBox*>(name);
        if (box == nullptr)
            throw std::logic_error("the form has no picture box " + std::string(row.name));
        box->setPicture(stimulusPicture(row));
    }
}

void MainWindow::bindButtons()
{
    // Each button names its click handler in the form description.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Buttons without an onClick property stay unbound.
        const QString name = button->property("onClick").toString();
        if (name.isEmpty())
            continue;
        const Handler handler = handlerFor(name, *button);
        connect(button, &QPushButton::clicked, this, [this, button, handler] {
            const QObject* sender = button;
            // Visibility and enabled state are read when the click happens and passed along with
            // it.
            dispatcher_.click(handler, sender, {button->isVisible(), button->isEnabled()});
        });
    }
}

void MainWindow::bindTimers()
{
    // A tick's sender is its timer's tick source.
    for (std::size_t i = 0; i < app::kTimerTable.size(); ++i) {
        // Timers are numbered from 1, so row i of the table belongs to timer i + 1.
        app::TickSource* source = &timers_.timer(static_cast<int>(i) + 1);
        const Handler handler = app::kTimerTable[i].onTimer;
        // Each tick passes its own source as the sender, so a handler shared by several timers can
        // tell them apart.
        source->setOnTick([this, source, handler] { dispatch(handler, source); });
    }
}

void MainWindow::invoke(std::string_view handlerName, const QObject* sender)
{
    // The dispatcher looks up the name and runs the handler.
    dispatcher_.invoke(handlerName, sender);
}

} // namespace somnolux::window
