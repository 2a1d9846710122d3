// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QWidget>

namespace somnolux::e2e {

// Tells a test what the form's keyboard did, which no screen grab shows
// reliably: for each line "state" read from standard input it writes
//
//   page N                      the shown page, from 0
//   focus KIND\tTEXT            what has the focus: "tab row", "button",
//                               "text", "none" or another widget's class,
//                               and its text's first 12 characters
//   clicks N                    button clicks since the start
//   control CLASS\tNAME\tLENGTH one for every named control of the form,
//                               with the length of a text's contents
//   end
//
// on standard output, in UTF-8.
class FormStateAnswers : public QObject {
public:
    FormStateAnswers(QWidget& form, QTabWidget& pages);

private:
    void readRequests();
    void answer() const;

    QWidget& form_;
    QTabWidget& pages_;
    QSocketNotifier requests_;
    QByteArray pending_;
    int clicks_ = 0;
};

} // namespace somnolux::e2e
