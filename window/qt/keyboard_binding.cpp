// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/keyboard_binding.h"

#include "app/keyboard_rules.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <map>
#include <set>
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
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return app::Key::Tab;
    case Qt::Key_PageUp:
        return app::Key::PageUp;
    case Qt::Key_PageDown:
        return app::Key::PageDown;
    case Qt::Key_Escape:
        return app::Key::Escape;
    default:
        return app::Key::Other;
    }
}

app::FocusOn focusOn(QWidget* focus)
{
    if (qobject_cast<QPushButton*>(focus) != nullptr)
        return app::FocusOn::Button;
    if (qobject_cast<QTabBar*>(focus) != nullptr)
        return app::FocusOn::TabRow;
    if (qobject_cast<QPlainTextEdit*>(focus) != nullptr)
        return app::FocusOn::Text;
    return app::FocusOn::Other;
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

// Sees every key of the form before the focused control does. The X
// server repeats a held key as a release and a press with the same time;
// Qt marks the pair as a repeat only when the press is already waiting as
// it handles the release, so isAutoRepeat() is often false for them. A
// held key is told here by itself: a press of a key that is down, or that
// went up at the very time of this press, is a repeat.
class FormKeys : public QObject {
public:
    FormKeys(QWidget& form, QTabWidget& pages) : QObject(&form), form_(form), pages_(pages) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched == form_.window())
            held_.clear(); // keys let go elsewhere are up
        if (event->type() == QEvent::KeyRelease) {
            // Wherever it went: a key pressed here may be let go in a box.
            const auto* release = static_cast<QKeyEvent*>(event);
            if (!release->isAutoRepeat()) {
                held_.erase(release->key());
                releasedAt_[release->key()] = release->timestamp();
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        // A key goes to the focused control first, then up its parents:
        // the rules take it once, there.
        QWidget* focus = QApplication::focusWidget();
        if (watched != focus || focus == nullptr || focus->window() != form_.window())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        app::KeyPress press;
        press.key = keyOf(key->key());
        press.shift = (key->modifiers() & Qt::ShiftModifier) != 0;
        press.control = (key->modifiers() & Qt::ControlModifier) != 0;
        const auto released = releasedAt_.find(key->key());
        press.repeat = key->isAutoRepeat() || held_.contains(key->key()) ||
                       (key->timestamp() != 0 && released != releasedAt_.end() &&
                        released->second == key->timestamp());
        held_.insert(key->key());
        if (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
            return false;
        auto* group = qobject_cast<QGroupBox*>(focus->parentWidget());
        const app::KeyOutcome outcome = app::keyOutcome(
            press, focusOn(focus), group != nullptr && focusOn(focus) == app::FocusOn::Button);
        switch (outcome) {
        case app::KeyOutcome::Click:
            static_cast<QPushButton*>(focus)->click();
            return true;
        case app::KeyOutcome::Nothing:
            return true;
        case app::KeyOutcome::NextInGroup:
        case app::KeyOutcome::PreviousInGroup: {
            const auto buttons = reachable(*group);
            const auto at = std::find(buttons.begin(), buttons.end(), focus);
            if (at != buttons.end()) {
                const auto current = static_cast<std::size_t>(at - buttons.begin());
                buttons[app::stepRound(current, buttons.size(), outcome)]->setFocus(
                    Qt::TabFocusReason);
            }
            return true; // never out of the group
        }
        case app::KeyOutcome::NextPage:
        case app::KeyOutcome::PreviousPage: {
            const auto current = static_cast<std::size_t>(pages_.currentIndex());
            const auto count = static_cast<std::size_t>(pages_.count());
            // The row first, so that the new page does not pull the focus in.
            pages_.tabBar()->setFocus(Qt::TabFocusReason);
            pages_.setCurrentIndex(static_cast<int>(app::stepRound(current, count, outcome)));
            return true;
        }
        case app::KeyOutcome::ClickOnRelease: // the button's own press and release
        case app::KeyOutcome::NextControl:    // Qt's own focus chain
        case app::KeyOutcome::PreviousControl:
        case app::KeyOutcome::AsUsual:
            break;
        }
        return false;
    }

private:
    QWidget& form_;
    QTabWidget& pages_;
    std::set<int> held_;
    std::map<int, quint64> releasedAt_; // each key's last release, X server time
};

} // namespace

void followKeyboardRules(QWidget& form, QTabWidget& pages)
{
    qApp->installEventFilter(new FormKeys(form, pages));
    // Taken before the page changes, so that the focus is not in the old
    // page and the new one does not pull it in.
    QTabBar* row = pages.tabBar();
    QObject::connect(row, &QTabBar::tabBarClicked, row, [row](int) {
        if (app::kTabClickFocusesTheTabRow)
            row->setFocus(Qt::MouseFocusReason);
    });
}

} // namespace somnolux::window
