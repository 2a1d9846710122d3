# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A system bus with a realtime service on it that behaves as MODE says:
  grant            says yes to every call
  refuse           refuses every call with an error and its message
  escapes          refuses with a 1 MiB message full of terminal escapes
  late             answers the realtime call after DELAY seconds, the
                   raised-priority one with yes at once
  hang             signs in and says hello, then never answers a call
  no-hello         signs in, then never answers the hello
  refuse-then-hang refuses realtime, never answers the raised priority
  flood-signals    says hello, then sends small signals without end
  flood-invalid    signs in, then sends 16-byte messages without end
A flood stops after DELAY seconds (and the connection with it), so that a
client that cannot break it off still ends.
Usage: scripted_system_bus.py SOCKET MODE [DELAY]. Prints "ready" once it
listens, then "connected", "asked MEMBER" and "flooding" as it goes."""
import socket
import struct
import sys
import time

MODE = sys.argv[2]
DELAY = float(sys.argv[3]) if len(sys.argv) > 3 else 3.0


def say(text):
    print(text, flush=True)


def padded(data, to):
    return data + b"\0" * (-len(data) % to)


def string_field(code, kind, text):
    return padded(bytes([code, 1]) + kind + b"\0", 4) + struct.pack("<I", len(text)) + text + b"\0"


def message(kind, serial, fields, body=b"", flags=0):
    fields_bytes = b""
    for field in fields:
        fields_bytes = padded(fields_bytes, 8) + field
    header = struct.pack("<cBBBIII", b"l", kind, flags, 1, len(body), serial, len(fields_bytes))
    return padded(header + fields_bytes, 8) + body


def reply_serial(serial):
    return bytes([5, 1]) + b"u\0" + struct.pack("<I", serial)


def signature(text):
    return bytes([8, 1]) + b"g\0" + bytes([len(text)]) + text + b"\0"


def string_body(text):
    return struct.pack("<I", len(text)) + text + b"\0"


def method_return(reply_to, serial, sig=b"", body=b""):
    fields = [reply_serial(reply_to)] + ([signature(sig)] if sig else [])
    return message(2, serial, fields, body)


def error(reply_to, serial, text):
    fields = [string_field(4, b"s", b"org.freedesktop.DBus.Error.AccessDenied"),
              reply_serial(reply_to), signature(b"s")]
    return message(3, serial, fields, string_body(text))


def read_exactly(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def sign_in(connection):
    """Answers the sign-in up to BEGIN, as a bus daemon does."""
    line = b""
    while True:
        line += read_exactly(connection, 1)
        if not line.endswith(b"\r\n"):
            continue
        command = line.strip(b"\0\r\n")
        line = b""
        if command == b"BEGIN":
            return
        if command == b"AUTH EXTERNAL":  # no identity yet: ask for it
            connection.sendall(b"DATA\r\n")
        elif command.startswith(b"AUTH EXTERNAL ") or command.startswith(b"DATA"):
            connection.sendall(b"OK 0123456789abcdef0123456789abcdef\r\n")
        elif command == b"NEGOTIATE_UNIX_FD":
            connection.sendall(b"AGREE_UNIX_FD\r\n")
        else:
            connection.sendall(b"ERROR\r\n")


def receive(connection):
    head = read_exactly(connection, 16)
    _, kind, _, _, body_length, serial, fields_length = struct.unpack("<cBBBIII", head)
    rest = read_exactly(connection, len(padded(b"\0" * (16 + fields_length), 8)) - 16
                        + body_length)
    return kind, serial, rest[:fields_length]


def flood(connection, one):
    say("flooding")
    chunk = one * (65536 // len(one))
    end = time.monotonic() + DELAY
    while time.monotonic() < end:
        connection.sendall(chunk)
    raise EOFError


ESCAPES = (b"\x1b[2J\x1b[31m\x1b]0;title\x07\r\n\xc2\x9b6n\x08\x7f" + b"x" * 100)
# 1 MiB, less the little that keeps the whole message within 1 MiB.
ESCAPE_MESSAGE = (ESCAPES * (1024 * 1024 // len(ESCAPES) + 1))[:1024 * 1024 - 16]
TINY_SIGNAL = message(4, 1, [string_field(1, b"o", b"/"), string_field(2, b"s", b"a.b"),
                             string_field(3, b"s", b"c")], flags=1)
INVALID = struct.pack("<cBBBIII", b"l", 4, 0, 1, 0, 7, 0)


def serve(connection):
    sign_in(connection)
    if MODE == "flood-invalid":
        flood(connection, INVALID)
    serial = 0
    while True:
        kind, call_serial, fields = receive(connection)
        serial += 1
        if kind != 1:
            continue
        if b"Hello" in fields:
            if MODE == "no-hello":
                continue
            connection.sendall(method_return(call_serial, serial, b"s", string_body(b":1.1")))
            if MODE == "flood-signals":
                flood(connection, TINY_SIGNAL)
            continue
        realtime = b"MakeThreadRealtime" in fields
        say("asked " + ("MakeThreadRealtime" if realtime else "MakeThreadHighPriority"))
        if MODE == "grant":
            connection.sendall(method_return(call_serial, serial))
        elif MODE == "refuse":
            connection.sendall(error(call_serial, serial, b"Operation not permitted, says the fake"))
        elif MODE == "escapes":
            connection.sendall(error(call_serial, serial, ESCAPE_MESSAGE))
        elif MODE == "late":
            if realtime:
                time.sleep(DELAY)
            connection.sendall(method_return(call_serial, serial))
        elif MODE == "refuse-then-hang" and realtime:
            connection.sendall(error(call_serial, serial, b"refused"))


server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(4)
say("ready")
while True:
    client, _ = server.accept()
    say("connected")
    try:
        serve(client)
    except (EOFError, ConnectionError):
        pass
    client.close()
