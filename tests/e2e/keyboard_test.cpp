// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The form's whole key table on a real X server, as a user types it: the
// same table the Windows window is driven with (tests/key_table.json), each
// key through the server's test input, the held ones down for two seconds
// so that the server repeats them. After each row the program says what
// has the focus, which page shows and how many clicks there were; no
// control and no text may be lost on the way.
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/window_manager.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThread>
#include <optional>

using namespace somnolux::e2e;

namespace {

struct KeyRow {
    QStringList keys;
    int page = 0;
    QString focus;
    QString text;
    int clicks = 0;
};

QList<KeyRow> keyTable()
{
    QFile file(QStringLiteral(SOMNOLUX_KEY_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<KeyRow> table;
    for (const QJsonValue value : QJsonDocument::fromJson(file.readAll())[u"rows"].toArray()) {
        const QJsonObject row = value.toObject();
        KeyRow parsed;
        for (const QJsonValue key : row[u"keys"].toArray())
            parsed.keys.append(key.toString());
        parsed.page = row[u"page"].toInt(-1);
        parsed.focus = row[u"focus"].toString();
        parsed.text = row[u"text"].toString();
        parsed.clicks = row[u"clicks"].toInt(-1);
        table.append(parsed);
    }
    return table;
}

// What the driver answers to "state" (form_state_answers.h).
struct FormState {
    int page = -1;
    QString focus;
    QString text;
    int clicks = -1;
    QStringList controls; // class, name and a text's length, one a control
};

std::optional<FormState> askState(ProgramRun& run)
{
    QProcess& program = run.process();
    program.write("state\n");
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (!answer.endsWith("end\n")) {
        if (clock.elapsed() > kExitTimeoutMs || !program.waitForReadyRead(kExitTimeoutMs))
            return std::nullopt;
        answer += program.readAllStandardOutput();
    }
    FormState state;
    for (const QString& line : QString::fromUtf8(answer).split(u'\n')) {
        const QString rest = line.section(u' ', 1);
        if (line.startsWith(QStringLiteral("page ")))
            state.page = rest.toInt();
        else if (line.startsWith(QStringLiteral("focus "))) {
            state.focus = rest.section(u'\t', 0, 0);
            state.text = rest.section(u'\t', 1);
        } else if (line.startsWith(QStringLiteral("clicks ")))
            state.clicks = rest.toInt();
        else if (line.startsWith(QStringLiteral("control ")))
            state.controls.append(rest);
    }
    // In no particular order: Qt's list of children changes as pages show.
    state.controls.sort();
    return state;
}

// One key as the user presses it; "hold K" keeps K down for two seconds.
bool press(const XServer& server, const QString& key)
{
    const QString xdotool = QStringLiteral("xdotool");
    if (!key.startsWith(QStringLiteral("hold ")))
        return runTool(server, xdotool, {QStringLiteral("key"), key});
    const QString held = key.mid(5);
    if (!runTool(server, xdotool, {QStringLiteral("keydown"), held}))
        return false;
    QThread::msleep(2000);
    return runTool(server, xdotool, {QStringLiteral("keyup"), held});
}

QString describe(const QStringList& keys, int page, const QString& focus, const QString& text,
                 int clicks)
{
    return QStringLiteral("after [%1]: page %2, focus %3 \"%4\", clicks %5")
        .arg(keys.join(QStringLiteral(", ")))
        .arg(page)
        .arg(focus, text)
        .arg(clicks);
}

class KeyboardOnScreen : public QObject {
    Q_OBJECT

private slots:
    void wholeKeyTable();
};

void KeyboardOnScreen::wholeKeyTable()
{
    const QList<KeyRow> table = keyTable();
    QVERIFY2(!table.isEmpty(), "the key table " SOMNOLUX_KEY_TABLE " could not be read");

    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_DRIVER),
                   {QStringLiteral("--answer-state")});
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));

    const std::optional<FormState> start = askState(run);
    QVERIFY2(start.has_value(), qPrintable(run.outcome()));
    const QStringList texts = start->controls.filter(QStringLiteral("QPlainTextEdit"));
    QVERIFY2(texts.size() == 5, qPrintable(texts.join(u'\n')));
    for (const QString& text : texts)
        QVERIFY2(!text.endsWith(QStringLiteral("\t0")), qPrintable(text));

    for (const KeyRow& row : table) {
        for (const QString& key : row.keys) {
            QVERIFY2(press(desktop.server(), key), qPrintable(key + QStringLiteral(" failed")));
            QThread::msleep(150);
        }
        const std::optional<FormState> now = askState(run);
        QVERIFY2(now.has_value(), qPrintable(run.outcome()));
        const QString seen = describe(row.keys, now->page, now->focus, now->text, now->clicks);
        const QString wanted = describe(row.keys, row.page, row.focus, row.text, row.clicks);
        qInfo("%s", qPrintable(seen));
        QVERIFY2(seen == wanted, qPrintable(seen + QStringLiteral("; wanted ") + wanted));
        QVERIFY2(now->controls == start->controls,
                 qPrintable(QStringLiteral("after [%1] the controls are\n%2\nwere\n%3")
                                .arg(row.keys.join(QStringLiteral(", ")), now->controls.join(u'\n'),
                                     start->controls.join(u'\n'))));
    }

    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
    QCOMPARE(run.process().exitCode(), 0);
    const auto report = sanitizerReport(run.standardError());
    QVERIFY2(!report.has_value(), qPrintable(report.value_or(QString())));
}

} // namespace

QTEST_GUILESS_MAIN(KeyboardOnScreen)
#include "keyboard_test.moc"
