// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/main_window.h"

#include "app/form_events.h"
#include "app/form_table.h"
#include "app/property_binding.h"
#include "engine/counter_label.h"
#include "window/qt/desktop_placement.h"
#include "window/qt/keyboard_binding.h"
#include "window/qt/page_fitting.h"
#include "window/qt/pictures.h"
#include "window/qt/qt_tick_source.h"
#include "window/qt/server_drawing_binding.h"
#include "window/qt/ui/fonts.h"
#include "window/qt/ui/picture_box.h"
#include "window/x11/frame_extents.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <stdexcept>
#include <string>

namespace somnolux::window {
namespace {

// A title bar with its menu and close button always; the rest as the form
// says.
Qt::WindowFlags flagsFor(const app::FormWindow& form)
{
    // CustomizeWindowHint drops the default title-bar buttons, so only the hints set here and
    // below apply.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // setFlag both sets and clears, so a false in the form removes the button.
    flags.setFlag(Qt::WindowMinimizeButtonHint, form.minimizeButton);
    flags.setFlag(Qt::WindowMaximizeButtonHint, form.maximizeButton);
    flags.setFlag(Qt::WindowStaysOnTopHint, form.stayOnTop);
    return flags;
}

} // namespace

// findChild searches every descendant by object name and class, so a widget with the right name
// but another class counts as missing.
template <typename Widget> Widget& MainWindow::formChild(std::string_view name)
{
    auto* widget =
        findChild<Widget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (widget == nullptr)
        throw std::logic_error("the form has no " +
                               std::string(Widget::staticMetaObject.className()) + " " +
                               std::string(name));
    return *widget;
}

// Members are built in their declared order, so diagnostics_ and errorBoxAndExit_ exist before
// dispatcher_ takes them. Every timer gets its own QtTickSource whatever its name. The halt stops
// all the timers.
MainWindow::MainWindow(UnitVariables& unit, QWidget* parent)
    : QWidget(parent), form_(unit, controls_),
      timers_([](std::string_view) { return std::make_unique<QtTickSource>(); }),
      binding_(ui_, controls_, timers_), errorBoxAndExit_(*this),
      dispatcher_(form_, errorBoxAndExit_, diagnostics_, [this] { timers_.stopAll(); })
{
    // Comes first: each later step finds the form's widgets by name.
    ui_.setupUi(this);
    applyFontHeights(this);
    setWindowFlags(flagsFor(app::form1Window()));
    showPictures();
    setWindowIcon(programIcon());

    applyTextMargins();
    // Takes the controls' designed places now, before any showing lays the pages out at another
    // size.
    fitPagesToTheirArea(*ui_.PageControl1);

    // The binding is attached before serverDrawing_ is made, and serverDrawing_ is made before the
    // buttons and ticks can change the model.
    app::bindModel(controls_, binding_);
    serverDrawing_ = drawFormOnServer(ui_, controls_, diagnostics_);
    bindButtons();
    app::bindTimerTicks(timers_, dispatcher_);
    followKeyboardRules(*this, *ui_.PageControl1);
    // Last, so that the focus lands on a form whose controls and keyboard rules are all in place.
    focusFirst();
}

MainWindow::~MainWindow()
{
    // Stops every timer before the members are destroyed, so no timer is left running into a
    // dispatcher or form that is already gone.
    timers_.stopAll();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The dispatcher hears of the close first; the base class then accepts the event.
    dispatcher_.close();
    QWidget::closeEvent(event);
}

void MainWindow::centreOnDesktop()
{
    const QScreen* screen = screenForNewWindow();
    if (screen == nullptr)
        return;
    // When the frame's extents are not known within kFrameExtentsPatience, zero margins centre the
    // inside alone.
    const QMargins frame =
        frameExtentsBeforeShowing(*this, kFrameExtentsPatience).value_or(QMargins());
    // Only the position changes; the size is kept.
    setGeometry(QRect(centredClientPosition(*screen, size(), frame), size()));
}

void MainWindow::showPictures()
{
    // Each image names its picture in the form table.
    for (const app::ControlDescription& row : app::form1Controls()) {
        // A picture number of 0 means the image shows no picture.
        if (row.kind == app::ControlKind::Image && row.picture != 0)
            formChild<PictureBox>(row.name).setPicture(stimulusPicture(row.picture));
    }
}

void MainWindow::applyTextMargins()
{
    // The margin is the look, not an edit: nothing to undo, nothing modified.
    for (const app::ControlDescription& row : app::form1Controls()) {
        if (!row.textMargin)
            continue;
        QTextDocument* document = formChild<QPlainTextEdit>(row.name).document();
        // Both flags are restored afterwards, so the margin change leaves no undo step and no
        // modified mark.
        const bool modified = document->isModified();
        const bool undoable = document->isUndoRedoEnabled();
        document->setUndoRedoEnabled(false);
        document->setDocumentMargin(*row.textMargin);
        document->setUndoRedoEnabled(undoable);
        document->setModified(modified);
    }
}

void MainWindow::bindButtons()
{
    // Each button names its click handler in the form table.
    for (const app::ControlDescription& row : app::form1Controls()) {
        // Rows without a click handler, which includes every control that is not a button, are
        // skipped.
        const Handler handler = app::clickHandlerOf(row);
        if (handler == nullptr)
            continue;
        QPushButton* button = &formChild<QPushButton>(row.name);
        // With `this` as context, the connection ends with the window; visibility and enabled
        // state are read at each click.
        connect(button, &QPushButton::clicked, this, [this, button, handler] {
            const QObject* sender = button;
            dispatcher_.click(handler, sender, {button->isVisible(), button->isEnabled()});
        });
    }
}

void MainWindow::focusFirst()
{
    // A page control takes the focus on its tab row.
    QWidget* first = &formChild<QWidget>(app::form1Window().firstFocus);
    // For a tab widget, the focus goes to its tab bar rather than to a page.
    if (auto* pages = qobject_cast<QTabWidget*>(first))
        first = pages->tabBar();
    first->setFocus(Qt::OtherFocusReason);
}

void MainWindow::invoke(std::string_view handlerName, const QObject* sender)
{
    dispatcher_.invoke(handlerName, sender);
}

} // namespace somnolux::window
