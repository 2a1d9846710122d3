// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/fake_service.h"
#include "window/linux/realtime_bus_linux.h"
#include "window/qt/realtime_priority.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using somnolux::testing::FakeService;
using somnolux::window::RealtimeServiceRequest;
using namespace std::chrono_literals;

namespace {

// A request with what it told and when.
class Asked {
public:
    explicit Asked(std::chrono::milliseconds patience)
    {
        clock_.start();
        request_.emplace(::gettid(), patience, [this](std::string whyNot) {
            const std::lock_guard lock(mutex_);
            whyNot_ = std::move(whyNot);
            toldAfterMs_ = clock_.elapsed();
            told_.notify_all();
        });
    }
    // What the request told, waiting up to `timeout` for it.
    std::optional<std::string> whyNot(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex_);
        told_.wait_for(lock, timeout, [this] { return whyNot_.has_value(); });
        return whyNot_;
    }
    qint64 toldAfterMs() const { return toldAfterMs_; }
    // How long breaking the request off took.
    qint64 closeMs()
    {
        QElapsedTimer closing;
        closing.start();
        request_.reset();
        return closing.elapsed();
    }

private:
    QElapsedTimer clock_;
    std::mutex mutex_;
    std::condition_variable told_;
    std::optional<std::string> whyNot_;
    qint64 toldAfterMs_ = -1;
    std::optional<RealtimeServiceRequest> request_;
};

void useBus(const FakeService& bus)
{
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.busAddress().toLocal8Bit());
}

// Waits until the fake has said `cue`.
bool heard(FakeService& bus, const QByteArray& cue)
{
    QByteArray said;
    QElapsedTimer clock;
    clock.start();
    while (!said.contains(cue) && clock.elapsed() < 10000)
        said += bus.output(500);
    return said.contains(cue);
}

bool isControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7f;
}

// Lines of the realtime category, caught.
QStringList realtimeLines;
void catchRealtimeLines(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    if (qstrcmp(context.category, "somnolux.realtime") == 0)
        realtimeLines << text;
}

} // namespace

// The request to the desktop's realtime service against fake buses: what
// it tells for each answer, silence and flood, how fast it is broken off,
// and what of a bus's text reaches the log.
class RealtimeServiceRequestTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void breaksOffAtOnceInEveryStep_data();
    void breaksOffAtOnceInEveryStep();
    void unusableAddressesSaySo_data();
    void unusableAddressesSaySo();
    void escapeLadenErrorIsOneCleanLine();
    void noThreadMeansNormalPriorityNotAnAbort();
    void sigxcpuWithoutRealtimeGivesNothingBack();
};

void RealtimeServiceRequestTest::answers_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("patienceMs");
    QTest::addColumn<QString>("whyNot"); // empty: granted
    QTest::addColumn<int>("leastMs");    // told no sooner than this
    QTest::addColumn<int>("mostMs");     // and no later

    const QString scripted = QStringLiteral("scripted_system_bus.py");
    QTest::newRow("grant") << scripted << QStringList{QStringLiteral("grant")} << 2000 << QString()
                           << 0 << 2000;
    QTest::newRow("refusal with the service's message")
        << scripted << QStringList{QStringLiteral("refuse")} << 2000
        << QStringLiteral("Operation not permitted, says the fake") << 0 << 2000;
    // Realtime answered only after the patience, then the raised level that
    // was asked for meanwhile: the late answer belongs to the call given up.
    QTest::newRow("late grant") << scripted << QStringList{QStringLiteral("late"), "0.45"} << 300
                                << QString() << 450 << 900;
    QTest::newRow("silent bus") << QStringLiteral("silent_system_bus.py") << QStringList() << 2000
                                << QStringLiteral("the system bus gave no answer within 2000 ms")
                                << 2000 << 2500;
    QTest::newRow("no hello") << scripted << QStringList{QStringLiteral("no-hello")} << 300
                              << QStringLiteral("the system bus gave no answer within 300 ms")
                              << 300 << 800;
    // Both calls wait their patience; the realtime one says why.
    QTest::newRow("service never answers")
        << scripted << QStringList{QStringLiteral("hang")} << 300
        << QStringLiteral("the realtime service gave no answer within 300 ms") << 600 << 1200;
    QTest::newRow("refusal, then silence")
        << scripted << QStringList{QStringLiteral("refuse-then-hang")} << 300
        << QStringLiteral("refused") << 300 << 900;
    // Floods end only after 30 s: the limit must hold all the same.
    QTest::newRow("flood of small signals")
        << scripted << QStringList{QStringLiteral("flood-signals"), "30"} << 500
        << QStringLiteral("the realtime service gave no answer within 500 ms") << 1000 << 1600;
    QTest::newRow("flood of malformed messages")
        << scripted << QStringList{QStringLiteral("flood-invalid"), "30"} << 2000
        << QStringLiteral("the system bus gave no answer within 2000 ms") << 2000 << 2500;
}

void RealtimeServiceRequestTest::answers()
{
    QFETCH(QString, script);
    QFETCH(QStringList, arguments);
    QFETCH(int, patienceMs);
    QFETCH(QString, whyNot);
    QFETCH(int, leastMs);
    QFETCH(int, mostMs);
    FakeService bus(script, arguments);
    QVERIFY2(bus.isReady(), "the fake bus did not start");
    useBus(bus);

    Asked asked{std::chrono::milliseconds(patienceMs)};
    const auto told = asked.whyNot(10s);
    QVERIFY2(told.has_value(), "the request told nothing within 10 s");
    QCOMPARE(QString::fromStdString(*told), whyNot);
    qInfo("told after %lld ms", asked.toldAfterMs());
    QVERIFY2(asked.toldAfterMs() >= leastMs && asked.toldAfterMs() <= mostMs,
             qPrintable(QStringLiteral("told after %1 ms").arg(asked.toldAfterMs())));
}

void RealtimeServiceRequestTest::breaksOffAtOnceInEveryStep_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("cue"); // the fake says it when the step is under way

    const QString scripted = QStringLiteral("scripted_system_bus.py");
    QTest::newRow("signing in") << QStringLiteral("silent_system_bus.py") << QStringList()
                                << QByteArray("connected");
    QTest::newRow("hello") << scripted << QStringList{QStringLiteral("no-hello")}
                           << QByteArray("connected");
    QTest::newRow("realtime call") << scripted << QStringList{QStringLiteral("hang")}
                                   << QByteArray("asked MakeThreadRealtime");
    QTest::newRow("raised-priority call")
        << scripted << QStringList{QStringLiteral("refuse-then-hang")}
        << QByteArray("asked MakeThreadHighPriority");
    // A flood that stops after 5 s, so that a request that cannot break it
    // off still ends.
    QTest::newRow("flood of small signals")
        << scripted << QStringList{QStringLiteral("flood-signals"), "5"} << QByteArray("flooding");
    QTest::newRow("flood of malformed messages")
        << scripted << QStringList{QStringLiteral("flood-invalid"), "5"} << QByteArray("flooding");
}

// However busy the bus keeps the request, the close returns at once and
// the request tells nothing.
void RealtimeServiceRequestTest::breaksOffAtOnceInEveryStep()
{
    QFETCH(QString, script);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, cue);
    FakeService bus(script, arguments);
    QVERIFY2(bus.isReady(), "the fake bus did not start");
    useBus(bus);

    Asked asked{10s};
    QVERIFY2(heard(bus, cue), "the fake never reached the step");
    QTest::qSleep(200); // well into the step
    const qint64 closeMs = asked.closeMs();
    qInfo("closed in %lld ms", closeMs);
    QVERIFY2(closeMs < 100, qPrintable(QStringLiteral("the close took %1 ms").arg(closeMs)));
    QVERIFY(!asked.whyNot(0ms).has_value());
}

void RealtimeServiceRequestTest::unusableAddressesSaySo_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("line");
    // Transports that cannot be used, and a bad escape: never the standard
    // socket instead.
    for (const char* address : {"tcp:", "unix:runtime=yes", "unix:path=/tmp/x%zz"})
        QTest::newRow(address) << QByteArray(address)
                               << QStringLiteral("the system bus cannot be reached at the address "
                                                 "\"%1\" (no transport there that can be used)")
                                      .arg(QString::fromLatin1(address));
    QTest::newRow("no such socket")
        << QByteArray("unix:path=/nonexistent")
        << QStringLiteral("no system bus at the address \"unix:path=/nonexistent\" (No such file "
                          "or directory)");
    QTest::newRow("control characters in the address")
        << QByteArray("tcp:\x1b[31m")
        << QStringLiteral("the system bus cannot be reached at the address \"tcp:[31m\" (no "
                          "transport there that can be used)");
}

void RealtimeServiceRequestTest::unusableAddressesSaySo()
{
    QFETCH(QByteArray, address);
    QFETCH(QString, line);
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    Asked asked{2s};
    const auto told = asked.whyNot(5s);
    QVERIFY(told.has_value());
    QCOMPARE(QString::fromStdString(*told), line);
}

// An error of 1 MiB full of terminal escapes reaches the log as one short
// line without a control character.
void RealtimeServiceRequestTest::escapeLadenErrorIsOneCleanLine()
{
    FakeService bus(QStringLiteral("scripted_system_bus.py"), {QStringLiteral("escapes")});
    QVERIFY2(bus.isReady(), "the fake bus did not start");
    useBus(bus);
    Asked asked{2s};
    const auto told = asked.whyNot(10s);
    QVERIFY(told.has_value());
    QVERIFY2(told->size() <= 200, qPrintable(QStringLiteral("%1 bytes").arg(told->size())));
    for (const char byte : *told)
        QVERIFY2(!isControl(static_cast<unsigned char>(byte)), "a control character is left");
    QVERIFY2(told->find("\xc2\x9b") == std::string::npos, "a C1 control is left");
    QVERIFY2(told->starts_with("[2J[31m]0;title  6nxxx"), told->c_str());
    QVERIFY2(told->ends_with("..."), told->c_str());
}

// Where no thread can be made (too many processes for this user), the
// request says so at once; the process does not abort.
void RealtimeServiceRequestTest::noThreadMeansNormalPriorityNotAnAbort()
{
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // An abort ends this process at once, without the test library's
        // report, which would want a process of its own.
        std::signal(SIGABRT, SIG_DFL);
        // Root may always make processes: be nobody, who may make none.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_NPROC, &none) != 0)
            ::_exit(4);
        std::string told = "(nothing)";
        // As in the program, where it runs from the event loop, nothing may
        // escape.
        [&told]() noexcept {
            RealtimeServiceRequest request(::gettid(), 2s,
                                           [&told](std::string whyNot) { told = whyNot; });
        }();
        ::_exit(told.starts_with("no thread to ask the realtime service from (") ? 0 : 1);
    }
    int status = 0;
    QElapsedTimer clock;
    clock.start();
    while (::waitpid(child, &status, WNOHANG) == 0 && clock.elapsed() < 10000)
        QTest::qSleep(10);
    if (clock.elapsed() >= 10000) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        QFAIL("the process did not end within 10 s");
    }
    if (WIFSIGNALED(status))
        QFAIL(qPrintable(QStringLiteral("the process was ended by signal %1 (%2)")
                             .arg(WTERMSIG(status))
                             .arg(QString::fromLatin1(strsignal(WTERMSIG(status))))));
    QCOMPARE(WEXITSTATUS(status), 0);
}

// A SIGXCPU from elsewhere while the thread has no realtime priority is not
// its realtime CPU limit: the line says so, and nothing is given back.
void RealtimeServiceRequestTest::sigxcpuWithoutRealtimeGivesNothingBack()
{
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent");
    QLoggingCategory::setFilterRules(QStringLiteral("somnolux.realtime.info=true"));
    realtimeLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(catchRealtimeLines);
    somnolux::window::RealtimePriority priority;
    priority.raise(); // arms the handler of SIGXCPU
    QTRY_VERIFY_WITH_TIMEOUT(!priority.isAsking(), 5000);
    priority.lower();
    QCOMPARE(priority.grant(), somnolux::window::RealtimePriority::Grant::Normal);
    realtimeLines.clear();
    ::raise(SIGXCPU);
    QTRY_VERIFY_WITH_TIMEOUT(!realtimeLines.isEmpty(), 5000);
    qInstallMessageHandler(previous);
    QCOMPARE(realtimeLines.size(), 1);
    QVERIFY2(realtimeLines.first().contains(QStringLiteral("had no realtime priority")),
             qPrintable(realtimeLines.first()));
    QVERIFY2(!realtimeLines.first().contains(QStringLiteral("used up")),
             qPrintable(realtimeLines.first()));
}

QTEST_GUILESS_MAIN(RealtimeServiceRequestTest)
#include "realtime_service_request_test.moc"
