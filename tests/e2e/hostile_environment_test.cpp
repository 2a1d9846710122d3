// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/desktop.h"
#include "tests/e2e/program_run.h"
#include "tests/fakes/fake_service.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <csignal>
#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace somnolux::e2e;
using somnolux::testing::FakeService;

namespace {

// The priority line is written at the start of every exercise.
const QString kRealtimeLines = QStringLiteral("somnolux.realtime.info=true");

// A window closed while nothing holds the program up ends it at once; this
// tells that from a program that waits for something.
constexpr int kPromptExitMs = 2000;

// The program as an ordinary user starts it: it may not raise its own
// priority, so it asks the desktop's service. Exec'ed in turn, the tools
// keep the program's process id.
QStringList asOrdinaryUser(const QStringList& program)
{
    QStringList command =
        QStringList{QStringLiteral("prlimit"), QStringLiteral("--rtprio=0"), QStringLiteral("--")} +
        program;
    if (geteuid() == 0)
        command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--inh-caps=-sys_nice"),
                              QStringLiteral("--bounding-set=-sys_nice")} +
                  command;
    return command;
}

void setEnvironment(QProcess& process, const QString& name, const QString& value)
{
    QProcessEnvironment environment = process.processEnvironment();
    environment.insert(name, value);
    process.setProcessEnvironment(environment);
}

// Both pictures seen, each at least twice: the exercise ticks.
bool flashes(ProgramRun& run, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    int image1 = 0, image2 = 0;
    return watchPage(run, clock, timeoutMs, [&](const PageFrame& frame) {
        image1 += frame.pictures.shown == Shown::Image1 ? 1 : 0;
        image2 += frame.pictures.shown == Shown::Image2 ? 1 : 0;
        return image1 >= 2 && image2 >= 2;
    });
}

// The scheduling policy of a process's main thread, from /proc (0 normal,
// 2 SCHED_RR); -1 where it cannot be read.
int schedulingPolicy(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which may hold spaces: policy is
    // the 41st field, the 39th after it.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 38 ? fields[38].toInt() : -1;
}

} // namespace

// What a broken desktop or a careless parent process does to the program:
// none of it may freeze it, kill it or keep it from closing.
class HostileEnvironment : public QObject {
    Q_OBJECT

private slots:
    void silentSystemBus_data();
    void silentSystemBus();
    void standardErrorNobodyReads_data();
    void standardErrorNobodyReads();
    void lowRealtimeLimitFromTheParent_data();
    void lowRealtimeLimitFromTheParent();
};

void HostileEnvironment::silentSystemBus_data()
{
    QTest::addColumn<int>("limitMs"); // the exercise's end; 0: the window is closed
    QTest::newRow("closed") << 0;
    // The driver shortens the ten-minute end.
    QTest::newRow("the exercise's end") << 4000;
}

// A system bus that accepts and never answers: the exercise still ticks,
// and a close, or the exercise's end, while the bus hangs ends the program
// at once.
void HostileEnvironment::silentSystemBus()
{
    QFETCH(int, limitMs);
    FakeService bus(QStringLiteral("silent_system_bus.py"));
    QVERIFY2(bus.isReady(), "the fake system bus did not start");
    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    const QStringList command = asOrdinaryUser(
        limitMs == 0 ? QStringList{QStringLiteral(SOMNOLUX_PROGRAM)}
                     : QStringList{QStringLiteral(SOMNOLUX_DRIVER), QStringLiteral("--limit-ms"),
                                   QString::number(limitMs)});
    ProgramRun run(desktop.server(), desktop.display(), command.front(), command.mid(1),
                   [&bus](QProcess& process) {
                       setEnvironment(process, QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                                      bus.busAddress());
                       setEnvironment(process, QStringLiteral("QT_LOGGING_RULES"), kRealtimeLines);
                   });
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));

    QElapsedTimer sinceStart;
    sinceStart.start();
    QVERIFY(run.pressKeys(kStartAtNormalSpeed));
    QVERIFY2(flashes(run, 30000),
             qPrintable(QStringLiteral("no tick while the bus is silent; ") + run.outcome()));
    QVERIFY2(bus.output().contains("connected"), "the program never asked the system bus");

    if (limitMs != 0) {
        QVERIFY2(run.waitForExit(limitMs + kPromptExitMs), qPrintable(run.outcome()));
        qInfo("ended %lld ms after the start, its end due after %d ms", sinceStart.elapsed(),
              limitMs);
        QVERIFY2(sinceStart.elapsed() < limitMs + kPromptExitMs, qPrintable(run.outcome()));
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), 0);
        return;
    }
    const qint64 closedAfter = sinceStart.elapsed();
    QElapsedTimer closing;
    closing.start();
    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
    qInfo("closed %lld ms after the start, ended %lld ms later", closedAfter, closing.elapsed());
    QVERIFY2(closing.elapsed() < kPromptExitMs,
             qPrintable(QStringLiteral("ended %1 ms after the close").arg(closing.elapsed())));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 0);
}

void HostileEnvironment::standardErrorNobodyReads_data()
{
    QTest::addColumn<bool>("closed"); // else a pipe whose reader has gone
    QTest::newRow("closed (2>&-)") << true;
    QTest::newRow("a pipe nobody reads (2>&1 | true)") << false;
}

// The priority line goes to standard error: closed, it must not land in
// the X connection; a pipe without a reader must not kill the program.
void HostileEnvironment::standardErrorNobodyReads()
{
    QFETCH(bool, closed);
    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral(SOMNOLUX_PROGRAM), {},
                   [closed](QProcess& process) {
                       setEnvironment(process, QStringLiteral("QT_LOGGING_RULES"), kRealtimeLines);
                       process.setChildProcessModifier([closed] {
                           ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                           // As a shell leaves it for the program it starts.
                           std::signal(SIGPIPE, SIG_DFL);
                           if (closed) {
                               ::close(STDERR_FILENO);
                               return;
                           }
                           int ends[2];
                           if (::pipe(ends) == 0) {
                               ::close(ends[0]);
                               ::dup2(ends[1], STDERR_FILENO);
                               ::close(ends[1]);
                           }
                       });
                   });
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    QVERIFY(run.pressKeys(kStartAtNormalSpeed));
    QVERIFY2(flashes(run, 30000), qPrintable(QStringLiteral("no tick; ") + run.outcome()));
    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
    QVERIFY2(run.process().exitStatus() == QProcess::NormalExit, qPrintable(run.outcome()));
    QCOMPARE(run.process().exitCode(), 0);
}

void HostileEnvironment::lowRealtimeLimitFromTheParent_data()
{
    QTest::addColumn<QString>("limit");   // prlimit's --rttime, in microseconds
    QTest::addColumn<bool>("realtime");   // whether a root run gets SCHED_RR
    QTest::addColumn<QString>("line");    // part of the priority line
    QTest::addColumn<QString>("notLine"); // never said
    // Below what the kernel can act on before it kills.
    QTest::newRow("hard 1 ms") << QStringLiteral("1000:1000") << false
                               << QStringLiteral("(RLIMIT_RTTIME, 1 ms) is below the 50 ms")
                               << QStringLiteral("granted");
    QTest::newRow("hard 4 ms") << QStringLiteral("4000:4000") << false
                               << QStringLiteral("(RLIMIT_RTTIME, 4 ms) is below the 50 ms")
                               << QStringLiteral("granted");
    // A soft limit of 0 is the parent's default, not a run too long.
    QTest::newRow("soft 0") << QStringLiteral("0:unlimited") << true << QStringLiteral("granted")
                            << QStringLiteral("given back");
}

// A low limit on realtime CPU time from the parent: no kill, the exercise
// at the priority the limit allows, and a line that says why.
void HostileEnvironment::lowRealtimeLimitFromTheParent()
{
    QFETCH(QString, limit);
    QFETCH(bool, realtime);
    QFETCH(QString, line);
    QFETCH(QString, notLine);
    Desktop desktop;
    QVERIFY2(desktop.problem().isEmpty(), qPrintable(desktop.problem()));
    ProgramRun run(desktop.server(), desktop.display(), QStringLiteral("prlimit"),
                   {QStringLiteral("--rttime=") + limit, QStringLiteral("--"),
                    QStringLiteral(SOMNOLUX_PROGRAM)},
                   [](QProcess& process) {
                       setEnvironment(process, QStringLiteral("QT_LOGGING_RULES"), kRealtimeLines);
                       // No service to ask: only the limit decides.
                       setEnvironment(process, QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                                      QStringLiteral("unix:path=/nonexistent"));
                   });
    QVERIFY2(run.waitForWindow(), qPrintable(run.outcome()));
    QVERIFY2(run.waitUntilIdleShown(), qPrintable(run.outcome()));
    QVERIFY(run.pressKeys(kStartAtExtraSpeed));
    QVERIFY2(flashes(run, 30000), qPrintable(QStringLiteral("no tick; ") + run.outcome()));
    // Long enough for a kernel kill at the hard limit to have come.
    QVERIFY2(run.isRunning(1500), qPrintable(run.outcome()));
    const int policy = schedulingPolicy(run.process().processId());
    if (realtime && geteuid() == 0)
        QCOMPARE(policy, int(SCHED_RR));
    if (!realtime)
        QCOMPARE(policy, int(SCHED_OTHER));
    run.requestClose();
    QVERIFY2(run.waitForExit(), qPrintable(run.outcome()));
    QVERIFY2(run.process().exitStatus() == QProcess::NormalExit, qPrintable(run.outcome()));
    QCOMPARE(run.process().exitCode(), 0);
    const QString errors = QString::fromUtf8(run.standardError());
    if (realtime && geteuid() != 0)
        return; // nothing to grant without root and without a service
    QVERIFY2(errors.contains(line), qPrintable(errors));
    QVERIFY2(!errors.contains(notLine), qPrintable(errors));
}

QTEST_GUILESS_MAIN(HostileEnvironment)
#include "hostile_environment_test.moc"
