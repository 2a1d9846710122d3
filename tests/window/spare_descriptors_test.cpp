// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/linux/spare_descriptors.h"

#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using somnolux::window::SpareDescriptors;

namespace {

int openNull()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// This process with its limit on open files lowered to the lowest number
// it has free: it can open nothing more until the limit is restored.
class OutOfDescriptors {
public:
    OutOfDescriptors()
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlim_t lowestFree = 0;
        while (::fcntl(static_cast<int>(lowestFree), F_GETFD) != -1 || errno != EBADF)
            ++lowestFree;
        const rlimit limit{lowestFree, saved_.rlim_max};
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~OutOfDescriptors() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    OutOfDescriptors(const OutOfDescriptors&) = delete;
    OutOfDescriptors& operator=(const OutOfDescriptors&) = delete;

private:
    rlimit saved_{};
};

// Opens descriptors until none is left; the caller closes them.
std::vector<int> openAllThatAreFree()
{
    std::vector<int> opened;
    for (int descriptor = openNull(); descriptor >= 0; descriptor = openNull())
        opened.push_back(descriptor);
    return opened;
}

void closeAll(const std::vector<int>& descriptors)
{
    for (const int descriptor : descriptors)
        ::close(descriptor);
}

} // namespace

// The descriptors held for the error box of a process that has run out.
class SpareDescriptorsTest : public QObject {
    Q_OBJECT

private slots:
    // Lent out, all of them are free to open; afterwards they are held
    // again, ready for the next box.
    void lentAndTakenBack()
    {
        SpareDescriptors spares;
        QCOMPARE(spares.held(), SpareDescriptors::kCount);
        const OutOfDescriptors out;
        QCOMPARE(openNull(), -1);
        for (int round = 0; round < 2; ++round) {
            {
                const SpareDescriptors::Lent lent(spares);
                QCOMPARE(spares.held(), 0);
                const std::vector<int> opened = openAllThatAreFree();
                closeAll(opened);
                QCOMPARE(int(opened.size()), SpareDescriptors::kCount);
            }
            QCOMPARE(spares.held(), SpareDescriptors::kCount);
            QCOMPARE(openNull(), -1);
        }
    }

    // What the box kept open while they were lent is not taken back.
    void someKeptWhileLent()
    {
        SpareDescriptors spares;
        const OutOfDescriptors out;
        std::vector<int> kept;
        {
            const SpareDescriptors::Lent lent(spares);
            kept = {openNull(), openNull()};
        }
        QCOMPARE(spares.held(), SpareDescriptors::kCount - 2);
        closeAll(kept);
    }
};

QTEST_GUILESS_MAIN(SpareDescriptorsTest)
#include "spare_descriptors_test.moc"
