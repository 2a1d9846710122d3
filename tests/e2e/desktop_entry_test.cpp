// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The desktop entry names the window class of the running program, so that
// a desktop puts the window under the launcher's icon instead of a second,
// anonymous one.
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"

#include <QFile>
#include <QTest>

using namespace somnolux::e2e;

namespace {

class DesktopEntry : public QObject {
    Q_OBJECT

private slots:
    void startupClassIsTheWindowClass();
};

QString entryValue(const QString& path, const QString& key)
{
    QFile entry(path);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

void DesktopEntry::startupClassIsTheWindowClass()
{
    const QString startupClass =
        entryValue(QStringLiteral(SOMNOLUX_DESKTOP_ENTRY), QStringLiteral("StartupWMClass"));
    QVERIFY2(!startupClass.isEmpty(), "the desktop entry has no StartupWMClass");

    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM));
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    const QStringList windowClass = desktop.display().windowClass(run.window());
    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));

    QCOMPARE(windowClass.size(), 2);
    QCOMPARE(windowClass.at(1), startupClass);
}

} // namespace

QTEST_GUILESS_MAIN(DesktopEntry)
#include "desktop_entry_test.moc"
