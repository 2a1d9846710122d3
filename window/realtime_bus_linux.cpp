// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/realtime_bus_linux.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace somnolux::window {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRealtimePriority = 10; // the service allows up to 20
// Sent as the int32 argument of MakeThreadHighPriority; the cast at the call keeps its
// two's-complement bits, so -15 arrives as -15.
constexpr int kRaisedNice = -15;      // the most the service gives
// Caps the body and header-field lengths that call() accepts from a reply header, so a bad length
// cannot make it wait for or buffer more than 1048576 bytes.
constexpr std::size_t kLargestMessage = 1 << 20;

// A method call as the D-Bus wire format has it (little-endian).
class Message {
public:
    // Builds the 16-byte fixed header, then the header fields, then pads to 8 so the body starts
    // aligned; arguments are appended afterwards with u32()/u64(), and bytes() fills in the body
    // length, so it must come last.
    Message(std::uint32_t serial, std::string_view destination, std::string_view path,
            std::string_view interface, std::string_view member, std::string_view signature)
    {
        bytes_ = {'l', 1 /* method call */, 0, 1 /* protocol version */};
        u32(0); // body length, set by body()
        u32(serial);
        // The array length at offset 12 counts only the field bytes, not the padding before the
        // body.
        u32(0); // length of the header fields, set below
        const std::size_t fieldsStart = bytes_.size();
        field(1, "o", path);
        field(2, "s", interface);
        field(3, "s", member);
        field(6, "s", destination);
        // The signature field goes out only when the call has arguments; Hello passes "" and sends
        // no body.
        if (!signature.empty()) {
            align(8);
            // Written by hand because a signature value has a one-byte length, while field()
            // writes a string with a u32 length.
            bytes_ += '\x08';
            signatureOf("g");
            signatureOf(signature);
        }
        put32(12, static_cast<std::uint32_t>(bytes_.size() - fieldsStart));
        align(8);
        bodyStart_ = bytes_.size();
    }

    // Appends at the next 4-byte boundary, least significant byte first as the 'l' marker
    // promises; returns *this so arguments chain.
    Message& u32(std::uint32_t value)
    {
        align(4);
        for (int i = 0; i < 4; ++i)
            bytes_ += static_cast<char>((value >> (8 * i)) & 0xffU);
        return *this;
    }
    Message& u64(std::uint64_t value)
    {
        align(8);
        for (int i = 0; i < 8; ++i)
            bytes_ += static_cast<char>((value >> (8 * i)) & 0xffU);
        return *this;
    }

    // Patches the body length at offset 4 on every call, so arguments appended after construction
    // are counted.
    const std::string& bytes()
    {
        put32(4, static_cast<std::uint32_t>(bytes_.size() - bodyStart_));
        return bytes_;
    }

private:
    // Pads relative to the start of the message, which is what D-Bus alignment is measured from.
    void align(std::size_t to)
    {
        while (bytes_.size() % to != 0)
            bytes_ += '\0';
    }
    void put32(std::size_t at, std::uint32_t value)
    {
        for (std::size_t i = 0; i < 4; ++i)
            bytes_[at + i] = static_cast<char>((value >> (8 * i)) & 0xffU);
    }
    // One length byte that excludes the nul, the text, then the nul.
    void signatureOf(std::string_view text)
    {
        bytes_ += static_cast<char>(text.size());
        bytes_ += text;
        bytes_ += '\0';
    }
    // A header field is an 8-aligned struct: the code byte, a variant signature such as 01 'o' 00,
    // then the value as a u32 length, its bytes and a nul.
    void field(char code, const char* type, std::string_view text)
    {
        align(8);
        bytes_ += code;
        signatureOf(type);
        u32(static_cast<std::uint32_t>(text.size()));
        bytes_ += text;
        bytes_ += '\0';
    }

    std::string bytes_;
    // Offset where the body begins, fixed at construction.
    std::size_t bodyStart_ = 0;
};

// What a reply says: a return, or an error with its name and message.
struct Reply {
    std::uint32_t type = 0; // 2 return, 3 error, others are not replies
    // Taken from the reply-serial field (code 5); stays 0 when absent, and call() matches it
    // against the serial it sent.
    std::uint32_t replyTo = 0;
    std::string errorName;
    std::string errorMessage;
};

// Reads the fields of a received message that matter here; nullopt where
// the message is not well formed.
std::optional<Reply> parse(const std::string& m)
{
    // call() has already rejected any first byte but 'l' or 'B', so anything not 'l' is read
    // big-endian.
    const bool little = m[0] == 'l';
    auto read32 = [&m, little](std::size_t at) -> std::optional<std::uint32_t> {
        if (at + 4 > m.size())
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto byte = static_cast<unsigned char>(m[at + i]);
            value |= std::uint32_t{byte} << (8 * (little ? i : 3 - i));
        }
        return value;
    };
    // Aligns to 4, reads the length, requires the terminating nul to lie inside m, and leaves at
    // just past it: at 17 aligns to 20, length 5 puts the text at 24..28, the nul at 29, and at
    // becomes 30.
    auto readString = [&m, &read32](std::size_t& at) -> std::optional<std::string> {
        at = (at + 3) / 4 * 4;
        const auto length = read32(at);
        if (!length || *length > m.size() || at + 4 + *length >= m.size())
            return std::nullopt;
        std::string text = m.substr(at + 4, *length);
        at += 4 + *length + 1;
        return text;
    };
    Reply reply;
    reply.type = static_cast<unsigned char>(m[1]);
    // Header fields start right after the 16-byte fixed part.
    const std::size_t fieldsEnd = 16 + *read32(12);
    if (fieldsEnd > m.size())
        return std::nullopt;
    std::size_t at = 16;
    std::uint32_t errorSignatureLength = 0;
    // Each field aligns to 8; m[at] is its code, m[at+1] the signature length, m[at+2] the type
    // and m[at+3] its nul, so the value starts at at+4.
    while (at < fieldsEnd) {
        at = (at + 7) / 8 * 8;
        if (at + 3 > fieldsEnd)
            return std::nullopt;
        const auto code = static_cast<unsigned char>(m[at]);
        if (m[at + 1] != 1) // a variant of one simple type
            return std::nullopt;
        const char type = m[at + 2];
        at += 4;
        // Of the u32 fields only the reply serial is kept; others are read past.
        if (type == 'u') {
            at = (at + 3) / 4 * 4;
            const auto value = read32(at);
            if (!value)
                return std::nullopt;
            if (code == 5)
                reply.replyTo = *value;
            at += 4;
        } else if (type == 's' || type == 'o') {
            const auto text = readString(at);
            if (!text)
                return std::nullopt;
            if (code == 4)
                reply.errorName = *text;
        } else if (type == 'g') {
            if (at >= m.size())
                return std::nullopt;
            const std::size_t length = static_cast<unsigned char>(m[at]);
            if (code == 8 && length > 0 && at + 1 < m.size() && m[at + 1] == 's')
                errorSignatureLength = static_cast<std::uint32_t>(length);
            at += 1 + length + 1;
        } else {
            return std::nullopt;
        }
    }
    // An error's first argument, when it is a string, is its message.
    if (reply.type == 3 && errorSignatureLength > 0) {
        // The body begins at the end of the fields rounded up to 8, where the sender padded it.
        std::size_t body = (fieldsEnd + 7) / 8 * 8;
        if (const auto text = readString(body))
            reply.errorMessage = *text;
    }
    // A well-formed message may still be a signal or a call; call() sorts by type.
    return reply;
}

// The exchange with the bus on the request's thread: every wait gives up at
// the deadline, or at once when the request is broken off.
class Exchange {
public:
    // `stop` is the read end of the owner's pipe; `patience` bounds each step, because every wait
    // in a step measures against one shared deadline.
    Exchange(int stop, std::chrono::milliseconds patience) : stop_(stop), patience_(patience) {}
    // Only the socket is closed; the pipe belongs to RealtimeServiceRequest.
    ~Exchange()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    bool stopped() const { return stopped_; }
    const std::string& why() const { return why_; }

    // Connects without blocking, signs in with EXTERNAL, sends BEGIN, then Hello, all against one
    // deadline.
    bool connect(const std::string& path)
    {
        deadline_ = Clock::now() + patience_;
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path must hold a path plus its nul; an abstract name begins with '\0' and has no
        // terminator.
        if (socket_ < 0 || path.size() >= sizeof address.sun_path)
            return fail("no socket for the system bus");
        std::memcpy(address.sun_path, path.data(), path.size());
        // A path's length counts its nul; an abstract name counts exactly its bytes, since every
        // byte is part of the name.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() +
                                                   (path[0] == '\0' ? 0 : 1));
        // A non-blocking connect returns EINPROGRESS or EAGAIN while it completes; wait() then
        // waits for writability.
        if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address), length) != 0 &&
            errno != EINPROGRESS && errno != EAGAIN)
            return fail("no system bus (" + std::string(std::strerror(errno)) + ")");
        if (!wait(POLLOUT, "the system bus"))
            return false;
        // Signs in as the user the kernel says this process is.
        std::string uid;
        // EXTERNAL takes the uid as decimal text, each character hex-encoded: uid 1000 becomes
        // "1000", then "31303030".
        for (const char digit : std::to_string(::getuid())) {
            static constexpr char kHex[] = "0123456789abcdef";
            uid += kHex[static_cast<unsigned char>(digit) >> 4];
            uid += kHex[static_cast<unsigned char>(digit) & 0xfU];
        }
        // The protocol requires one nul byte before the first sign-in command.
        if (!send(std::string(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n"))
            return false;
        std::string line;
        // Reads a byte at a time so nothing after the line is consumed; the binary messages that
        // follow BEGIN must stay in the socket for call().
        while (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) {
            if (line.size() > 512)
                return fail("the system bus answered the sign-in with nonsense");
            std::string byte;
            if (!receive(1, byte, "the system bus"))
                return false;
            line += byte;
        }
        // Success is "OK" followed by the server's id; any other answer ends the exchange.
        if (line.rfind("OK ", 0) != 0)
            return fail("the system bus refused the sign-in");
        if (!send("BEGIN\r\n"))
            return false;
        // Hello must be the first call after BEGIN; the bus routes nothing else until it returns.
        Message hello(nextSerial(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus", "Hello", "");
        return call(hello, "the system bus");
    }

    // Sends the call and waits for its reply; true when it is a return.
    bool call(Message& message, const char* who)
    {
        // This is the serial of `message` only when it was built with the most recent
        // nextSerial(), as each caller here does.
        const std::uint32_t serial = serial_;
        if (!send(message.bytes()))
            return false;
        for (;;) {
            std::string received;
            // The 16-byte fixed header first, to learn how much follows.
            if (!receive(16, received, who))
                return false;
            if (received[0] != 'l' && received[0] != 'B')
                return fail("the system bus sent nonsense");
            const bool little = received[0] == 'l';
            auto at = [&received, little](std::size_t offset) {
                std::uint32_t value = 0;
                for (std::size_t i = 0; i < 4; ++i)
                    value |= std::uint32_t{static_cast<unsigned char>(received[offset + i])}
                             << (8 * (little ? i : 3 - i));
                return std::size_t{value};
            };
            const std::size_t body = at(4);
            const std::size_t fields = at(12);
            if (body > kLargestMessage || fields > kLargestMessage)
                return fail("the system bus sent nonsense");
            // Fields padded to 8, then the body: fields 61 and body 0 give (16+61+7)/8*8 = 80, so
            // 64 more bytes are read.
            const std::size_t total = (16 + fields + 7) / 8 * 8 + body;
            std::string rest;
            if (!receive(total - 16, rest, who))
                return false;
            received += rest;
            const auto reply = parse(received);
            if (!reply)
                return fail("the system bus sent nonsense");
            // Signals such as those the bus sends after Hello, and late replies, are skipped; the
            // loop ends only at the matching reply, the deadline or a stop.
            if ((reply->type != 2 && reply->type != 3) || reply->replyTo != serial)
                continue; // a signal, or a late reply to an earlier call
            if (reply->type == 2)
                return true;
            // The error's message when it has one, otherwise its name.
            return fail(reply->errorMessage.empty() ? reply->errorName : reply->errorMessage);
        }
    }

    // The first serial is 1; D-Bus does not allow 0.
    std::uint32_t nextSerial() { return ++serial_; }
    // Gives the next step a full budget after connect used part of it.
    void restartClock() { deadline_ = Clock::now() + patience_; }

private:
    // Stores the reason and returns false, so callers write `return fail(...)`.
    bool fail(std::string why)
    {
        why_ = std::move(why);
        return false;
    }

    bool wait(short events, const char* who)
    {
        for (;;) {
            // Rounded up, so 0.4 ms left becomes a 1 ms poll rather than an immediate timeout.
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
            if (left <= 0)
                return fail(std::string(who) + " gave no answer within " +
                            std::to_string(patience_.count()) + " ms");
            pollfd waits[2] = {{socket_, events, 0}, {stop_, POLLIN, 0}};
            const int ready = ::poll(waits, 2, static_cast<int>(left));
            // An interrupted poll retries with the time recomputed, so the deadline still holds.
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0)
                return fail(std::string("waiting for ") + who + " failed");
            // The stop pipe is checked first: a byte there ends the wait even when the socket is
            // ready too.
            if (waits[1].revents != 0) {
                stopped_ = true;
                return fail("broken off");
            }
            if (waits[0].revents != 0)
                return true;
        }
    }

    bool send(const std::string& bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n =
                ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return fail("the system bus closed the connection");
            if (!wait(POLLOUT, "the system bus"))
                return false;
        }
        return true;
    }

    bool receive(std::size_t count, std::string& into, const char* who)
    {
        into.clear();
        while (into.size() < count) {
            char buffer[4096];
            // Asks for no more than is still needed, so the next message's bytes stay in the
            // socket.
            const std::size_t want = std::min(count - into.size(), sizeof buffer);
            const ssize_t n = ::recv(socket_, buffer, want, 0);
            if (n > 0) {
                into.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            // A return of 0 is the peer closing the connection.
            if (n == 0 || (errno != EAGAIN && errno != EINTR))
                return fail("the system bus closed the connection");
            if (!wait(POLLIN, who))
                return false;
        }
        return true;
    }

    int socket_ = -1;
    int stop_;
    std::chrono::milliseconds patience_;
    Clock::time_point deadline_{};
    std::uint32_t serial_ = 0;
    bool stopped_ = false;
    std::string why_;
};

// Serves as both the destination and the interface name of the calls below.
const char* const kService = "org.freedesktop.RealtimeKit1";
const char* const kPath = "/org/freedesktop/RealtimeKit1";

// Empty when the service granted either, otherwise why not realtime.
std::optional<std::string> askService(pid_t thread, int stop, std::chrono::milliseconds patience)
{
    Exchange bus(stop, patience);
    // A broken-off request gives nullopt, so `done` is not called; any other failure gives its
    // reason.
    if (!bus.connect(systemBusSocket(std::getenv("DBUS_SYSTEM_BUS_ADDRESS"))))
        return bus.stopped() ? std::nullopt : std::optional(bus.why());
    bus.restartClock();
    // "tu": the thread id as u64, the priority as u32.
    Message realtime(bus.nextSerial(), kService, kPath, kService, "MakeThreadRealtime", "tu");
    realtime.u64(static_cast<std::uint64_t>(thread)).u32(kRealtimePriority);
    if (bus.call(realtime, "the realtime service"))
        return std::string();
    if (bus.stopped())
        return std::nullopt;
    // Kept so that, when both calls are refused, the realtime refusal is reported rather than the
    // nice-level one.
    const std::string whyNotRealtime = bus.why();
    bus.restartClock();
    Message raised(bus.nextSerial(), kService, kPath, kService, "MakeThreadHighPriority", "ti");
    raised.u64(static_cast<std::uint64_t>(thread)).u32(static_cast<std::uint32_t>(kRaisedNice));
    if (bus.call(raised, "the realtime service"))
        return std::string();
    return bus.stopped() ? std::nullopt : std::optional(whyNotRealtime);
}

} // namespace

// Scans the ';'-separated addresses and takes the first unix entry with a path= or abstract= key:
// "tcp:host=x;unix:path=/run/bus" gives "/run/bus".
std::string systemBusSocket(const char* address)
{
    std::string_view rest = address != nullptr ? address : "";
    while (!rest.empty()) {
        const std::string_view entry = rest.substr(0, rest.find(';'));
        // min() lets the last entry, which has no ';' after it, empty `rest`.
        rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
        if (entry.rfind("unix:", 0) != 0)
            continue;
        std::string_view keys = entry.substr(5);
        while (!keys.empty()) {
            const std::string_view pair = keys.substr(0, keys.find(','));
            keys.remove_prefix(std::min(keys.size(), pair.size() + 1));
            const bool abstract = pair.rfind("abstract=", 0) == 0;
            if (!abstract && pair.rfind("path=", 0) != 0)
                continue;
            // The leading '\0' marks an abstract name, which connect() measures differently.
            std::string path = abstract ? std::string(1, '\0') : std::string();
            const std::string_view value = pair.substr(pair.find('=') + 1);
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Addresses escape bytes as %xx.
                if (value[i] == '%' && i + 2 < value.size()) {
                    path += static_cast<char>(
                        std::strtol(std::string(value.substr(i + 1, 2)).c_str(), nullptr, 16));
                    i += 2;
                } else {
                    path += value[i];
                }
            }
            // The first matching key wins; a unix entry with neither key falls through to the next
            // entry.
            return path;
        }
    }
    // Used when the variable is unset or names no usable unix socket.
    return "/var/run/dbus/system_bus_socket";
}

RealtimeServiceRequest::RealtimeServiceRequest(pid_t thread, std::chrono::milliseconds patience,
                                               Done done)
{
    // Without the pipe no thread starts, and `done` is called at once on the constructing thread.
    if (::pipe2(stop_, O_CLOEXEC | O_NONBLOCK) != 0) {
        done("no pipe to run the request with");
        return;
    }
    // The read end is captured by value and `done` is moved in; it runs only when askService
    // returns a value, so a broken-off request reports nothing.
    worker_ = std::thread([thread, patience, stop = stop_[0], done = std::move(done)] {
        if (auto whyNot = askService(thread, stop, patience))
            done(std::move(*whyNot));
    });
}

RealtimeServiceRequest::~RealtimeServiceRequest()
{
    if (worker_.joinable()) {
        const char byte = 1;
        // One byte wakes any wait(); the write's result is ignored, because a byte already in the
        // pipe stops the thread just as well.
        [[maybe_unused]] const auto written = ::write(stop_[1], &byte, 1);
        // Joined before the pipe is closed, so the thread never polls a closed descriptor.
        worker_.join();
    }
    // Ends left at -1 by a failed pipe2 are skipped.
    for (const int end : stop_)
        if (end >= 0)
            ::close(end);
}

} // namespace somnolux::window
