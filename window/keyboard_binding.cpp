// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/keyboard_binding.h"

#include "app/keyboard_rules.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <vector>

namespace somnolux::window {
namespace {

app::Key keyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
        return app::Key::Return;
    case Qt::Key_Enter:
        return app::Key::Enter;
    case Qt::Key_Space:
        return app::Key::Space;
    case Qt::Key_Left:
        return app::Key::Left;
    case Qt::Key_Right:
        return app::Key::Right;
    case Qt::Key_Up:
        return app::Key::Up;
    case Qt::Key_Down:
        return app::Key::Down;
    default:
        return app::Key::Other;
    }
}

// The buttons of a group box that can take the focus now, in focus order.
std::vector<QPushButton*> reachable(QGroupBox& group)
{
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : group.findChildren<QPushButton*>())
        if (button->isVisible() && button->isEnabled() && button->focusPolicy() != Qt::NoFocus)
            buttons.push_back(button);
    return buttons;
}

class ButtonKeys : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed only on push buttons (see followKeyboardRules), which is why the watched object is
    // cast without a check. Returning true swallows the key press; returning false lets the button
    // handle it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* button = static_cast<QPushButton*>(watched);
        const auto* press = static_cast<QKeyEvent*>(event);
        // Any modifier other than the keypad flag lets the key through untouched, so Shift+Right
        // goes as usual. The keypad flag is ignored so that keypad Enter and the keypad arrows
        // count as the plain keys.
        if (press->modifiers() & ~Qt::KeypadModifier)
            return false;
        // Null when the button's parent is not a group box. keyOutcome is told this, so arrow
        // stepping only happens inside a group.
        auto* group = qobject_cast<QGroupBox*>(button->parentWidget());
        const app::Key key = keyOf(press->key());
        switch (app::keyOutcome(key, app::FocusOn::Button, group != nullptr)) {
        case app::KeyOutcome::Click:
            if (key == app::Key::Space)
                return false; // the button's own press and release
            // An auto-repeated Return is swallowed without a click, so holding the key clicks
            // once.
            if (!press->isAutoRepeat())
                button->click();
            return true;
        case app::KeyOutcome::NextInGroup:
        case app::KeyOutcome::PreviousInGroup: {
            const auto buttons = reachable(*group);
            const auto at = std::find(buttons.begin(), buttons.end(), button);
            if (at != buttons.end()) {
                // The button's index among the group's reachable buttons; stepInGroup turns it
                // into the index that gets the focus.
                const auto current = static_cast<std::size_t>(at - buttons.begin());
                const auto outcome = app::keyOutcome(key, app::FocusOn::Button, true);
                buttons[app::stepInGroup(current, buttons.size(), outcome)]->setFocus(
                    Qt::TabFocusReason);
            }
            // Swallowed even when the button is not among the reachable ones, so an arrow never
            // moves the focus out of the group.
            return true; // never out of the group
        }
        case app::KeyOutcome::AsUsual:
            break;
        }
        return false;
    }
};

} // namespace

void followKeyboardRules(QWidget& form, QTabWidget& pages)
{
    // One filter, parented to the form and deleted with it, serves every button. Only buttons that
    // exist at this call get it.
    auto* keys = new ButtonKeys(&form);
    for (QPushButton* button : form.findChildren<QPushButton*>())
        button->installEventFilter(keys);
    // Taken before the page changes, so that the focus is not in the old
    // page and the new one does not pull it in.
    QTabBar* row = pages.tabBar();
    QObject::connect(row, &QTabBar::tabBarClicked, row, [row](int) {
        // When the constant is false, a click on a tab leaves the focus wherever the tab widget
        // puts it.
        if (app::kTabClickFocusesTheTabRow)
            row->setFocus(Qt::MouseFocusReason);
    });
}

} // namespace somnolux::window
