// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/form_state_answers.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <cstdio>
#include <unistd.h>

namespace somnolux::e2e {
namespace {

constexpr int kTextStart = 12;

// A null widget gives "none"; the tab row is tested before the button and text kinds, and anything
// else is named by its meta-object class.
QString kindOf(const QWidget* widget)
{
    if (widget == nullptr)
        return QStringLiteral("none");
    if (qobject_cast<const QTabBar*>(widget) != nullptr)
        return QStringLiteral("tab row");
    if (qobject_cast<const QPushButton*>(widget) != nullptr)
        return QStringLiteral("button");
    if (qobject_cast<const QPlainTextEdit*>(widget) != nullptr)
        return QStringLiteral("text");
    return QString::fromLatin1(widget->metaObject()->className());
}

// Only buttons and plain text edits have text here; any other widget, or null, gives an empty
// string.
QString textOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return text->toPlainText();
    return {};
}

} // namespace

// Parented to the form, so it goes when the form goes; only buttons already among the form's
// children at this point are counted in clicks_.
FormStateAnswers::FormStateAnswers(QWidget& form, QTabWidget& pages)
    : QObject(&form), form_(form), pages_(pages), requests_(STDIN_FILENO, QSocketNotifier::Read)
{
    for (QPushButton* button : form.findChildren<QPushButton*>())
        connect(button, &QPushButton::clicked, this, [this] { ++clicks_; });
    connect(&requests_, &QSocketNotifier::activated, this, &FormStateAnswers::readRequests);
}

void FormStateAnswers::readRequests()
{
    char buffer[256];
    // A request may come split over several reads, or several may come in one, so bytes gather in
    // pending_ and only whole lines are handled.
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
        requests_.setEnabled(false); // the test has gone
        return;
    }
    pending_.append(buffer, got);
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        // Only a line that is exactly "state" is answered; every other line is dropped with its
        // newline.
        if (pending_.left(end) == "state")
            answer();
        pending_.remove(0, end + 1);
    }
}

void FormStateAnswers::answer() const
{
    const QWidget* focus = QApplication::focusWidget();
    QString text = QStringLiteral("page %1\nfocus %2\t%3\nclicks %4\n")
                       .arg(pages_.currentIndex())
                       .arg(kindOf(focus), textOf(focus).left(kTextStart))
                       .arg(clicks_);
    // Searched recursively; unnamed widgets and Qt's own "qt_" ones are left out.
    for (const QWidget* control : form_.findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")))
            continue;
        text += QStringLiteral("control %1\t%2\t%3\n")
                    .arg(QString::fromLatin1(control->metaObject()->className()), name)
                    .arg(qobject_cast<const QPlainTextEdit*>(control) != nullptr
                             ? textOf(control).size()
                             : 0);
    }
    text += QStringLiteral("end\n");
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    // Flushed at once, so the test reads the whole answer up to "end" without waiting for stdout's
    // buffer to fill.
    std::fflush(stdout);
}

} // namespace somnolux::e2e
