// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/x_request_tap.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <set>
#include <sys/socket.h>
#include <sys/uio.h>

namespace somnolux::testing {
namespace {

// Core request opcodes.
constexpr std::uint8_t kMapWindow = 8;
constexpr std::uint8_t kMapSubwindows = 9;
constexpr std::uint8_t kUnmapWindow = 10;
constexpr std::uint8_t kCreatePixmap = 53;
constexpr std::uint8_t kFreePixmap = 54;
constexpr std::uint8_t kClearArea = 61;
constexpr std::uint8_t kCopyArea = 62;
constexpr std::uint8_t kPolyFillRectangle = 70;
constexpr std::uint8_t kPutImage = 72;
// MIT-SHM's minor opcodes.
constexpr std::uint8_t kShmPutImage = 3;
constexpr std::uint8_t kShmCreatePixmap = 5;

// Reads a stream of requests as it is written, a piece at a time: each
// request's first bytes are kept until its kind and target are known, the
// rest is skipped.
class RequestReader {
public:
    // Only sets which socket and which MIT-SHM major opcode apply; the counts, the known pixmaps
    // and any partly read request stay as they were.
    void start(int socket, std::uint8_t shmOpcode)
    {
        socket_ = socket;
        shmOpcode_ = shmOpcode;
    }
    int socket() const { return socket_; }

    // Writes may split anywhere, even inside a request's first bytes, so bytes collect in head_
    // until wanted() is reached. requestRead then classifies the request and sets skip_ to the
    // rest of it, which later bytes use up unread.
    void read(const unsigned char* bytes, std::size_t count)
    {
        while (count > 0) {
            if (skip_ > 0) {
                const std::size_t n = std::min(skip_, count);
                skip_ -= n;
                bytes += n;
                count -= n;
                continue;
            }
            // head_ never overflows, since wanted() is at most 20 and head_ holds 24.
            head_[headLength_++] = *bytes++;
            --count;
            if (headLength_ == wanted())
                requestRead();
        }
    }

    XRequestCounts counts;
    bool inBatch = false;

private:
    static std::uint32_t at32(const unsigned char* p)
    {
        std::uint32_t v = 0;
        std::memcpy(&v, p, 4); // the connection uses this machine's byte order
        return v;
    }
    // A zero length field marks a BIG-REQUESTS request, whose real length follows as a 32-bit word
    // at offset 4.
    bool big() const { return headLength_ >= 4 && head_[2] == 0 && head_[3] == 0; }
    std::size_t length() const
    {
        if (big())
            return headLength_ >= 8 ? std::size_t{at32(head_ + 4)} * 4 : 0;
        // The length is counted in 4-byte units and read low byte first; for example, bytes 2 and
        // 3 holding 6 and 0 give a 24-byte request.
        return std::size_t{static_cast<std::uint16_t>(head_[2] | (head_[3] << 8))} * 4;
    }
    // How many first bytes to keep: up to 16 past the length, never past
    // the request's end.
    std::size_t wanted() const
    {
        // Until the length is known, only 4 bytes are asked for, or 8 for a big request.
        if (headLength_ < 4 || (big() && headLength_ < 8))
            return big() ? 8 : 4;
        // For example, a 28-byte CopyArea keeps 16 bytes and skips 12; a big request keeps 20, the
        // extra 4 being its extended length word.
        return std::min(length(), std::size_t{big() ? 20u : 16u});
    }
    // A field at `offset` as the core protocol numbers it.
    std::uint32_t field(std::size_t offset) const
    {
        // In a big request every field after the length sits 4 bytes later; a field beyond the
        // kept bytes reads as 0.
        const std::size_t at = offset + (big() ? 4 : 0);
        return at + 4 <= headLength_ ? at32(head_ + at) : 0;
    }
    bool isPixmap(std::uint32_t id) const { return pixmaps_.count(id) != 0; }

    void requestRead()
    {
        const std::size_t total = length();
        classify(total);
        // For example, a 1000-byte PutImage keeps 16 bytes and skips 984.
        skip_ = total > headLength_ ? total - headLength_ : 0;
        headLength_ = 0;
    }

    void classify(std::size_t total)
    {
        // Pixmap ids are tracked from their creation and freeing, so that drawing aimed at a known
        // pixmap is not counted; any other drawable target counts as the screen.
        ++counts.requests;
        const std::uint8_t opcode = head_[0];
        bool screen = false;
        // A zero shmOpcode_ means MIT-SHM is absent; its requests carry their minor opcode in byte
        // 1.
        if (shmOpcode_ != 0 && opcode == shmOpcode_) {
            if (head_[1] == kShmPutImage) {
                ++counts.shmPutImages;
                screen = !isPixmap(field(4));
            } else if (head_[1] == kShmCreatePixmap) {
                pixmaps_.insert(field(4));
            }
        } else {
            switch (opcode) {
            case kCreatePixmap:
                pixmaps_.insert(field(4));
                break;
            case kFreePixmap:
                pixmaps_.erase(field(4));
                break;
            case kPutImage:
                ++counts.putImages;
                counts.putImageBytes += total;
                screen = !isPixmap(field(4));
                break;
            case kCopyArea:
                // CopyArea's source drawable is at offset 4; only its destination at 8 decides
                // whether the request changes the screen.
                screen = !isPixmap(field(8));
                break;
            case kPolyFillRectangle:
                screen = !isPixmap(field(4));
                break;
            // These always count, since their targets are windows.
            case kClearArea:
            case kMapWindow:
            case kMapSubwindows:
            case kUnmapWindow:
                screen = true;
                break;
            default:
                break;
            }
        }
        if (!screen)
            return;
        ++counts.screenRequests;
        // Only the first screen request after endOfBatch opens a new batch.
        if (!inBatch) {
            inBatch = true;
            ++counts.screenBatches;
        }
    }

    int socket_ = -1;
    std::uint8_t shmOpcode_ = 0;
    unsigned char head_[24] = {};
    std::size_t headLength_ = 0;
    std::size_t skip_ = 0;
    std::set<std::uint32_t> pixmaps_;
};

// One reader serves every thread's writes, serialised by readerMutex; tapped is atomic so that
// writes to other sockets are passed over without taking the lock.
std::mutex readerMutex;
RequestReader reader;
std::atomic<int> tapped{-1};

void written(int socket, const iovec* pieces, int count, ssize_t written)
{
    // Failed or empty writes carry no bytes to read.
    if (written <= 0 || socket != tapped.load(std::memory_order_relaxed))
        return;
    const std::lock_guard lock(readerMutex);
    // Only the bytes the kernel accepted are read: if pieces of 32 and 100 bytes are given and 50
    // are written, it reads 32, then 18.
    auto left = static_cast<std::size_t>(written);
    for (int i = 0; i < count && left > 0; ++i) {
        const std::size_t n = std::min(left, pieces[i].iov_len);
        reader.read(static_cast<const unsigned char*>(pieces[i].iov_base), n);
        left -= n;
    }
}

template <typename Function> Function libc(const char* name)
{
    // RTLD_NEXT finds the next definition after this executable, which is the C library's.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

void tapXConnection(int socket, std::uint8_t shmOpcode)
{
    const std::lock_guard lock(readerMutex);
    reader.start(socket, shmOpcode);
    // tapped is set last under the lock, and written locks before reading, so a write seen as
    // tapped always finds the reader started.
    tapped = socket;
}

XRequestCounts xRequestsSoFar()
{
    const std::lock_guard lock(readerMutex);
    // A copy is taken under the lock, so the counts are consistent with one another.
    return reader.counts;
}

void endOfBatch()
{
    const std::lock_guard lock(readerMutex);
    reader.inBatch = false;
}

} // namespace somnolux::testing

extern "C" ssize_t writev(int socket, const iovec* pieces, int count)
{
    using Write = ssize_t (*)(int, const iovec*, int);
    // Looked up once, on the first call; the result goes back to the caller unchanged.
    static const auto write = somnolux::testing::libc<Write>("writev");
    const ssize_t n = write(socket, pieces, count);
    somnolux::testing::written(socket, pieces, count, n);
    return n;
}

extern "C" ssize_t sendmsg(int socket, const msghdr* message, int flags)
{
    using Send = ssize_t (*)(int, const msghdr*, int);
    static const auto send = somnolux::testing::libc<Send>("sendmsg");
    const ssize_t n = send(socket, message, flags);
    // Only msg_iov is read; flags and any ancillary data pass through untouched.
    somnolux::testing::written(socket, message->msg_iov, static_cast<int>(message->msg_iovlen), n);
    return n;
}
