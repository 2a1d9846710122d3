# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A system bus with a realtime service on it that grants late: asked for
realtime, it waits DELAY seconds, makes the thread SCHED_RR and only then
answers; asked for a raised nice level, it answers yes at once and changes
nothing. Needs root to change another process's thread.
Usage: late_realtime_service.py SOCKET [DELAY]. Prints "ready" once it
listens, then one line per call it handled."""
import os
import socket
import struct
import sys
import time

DELAY = float(sys.argv[2]) if len(sys.argv) > 2 else 3.0


def padded(data, to):
    return data + b"\0" * (-len(data) % to)


def method_return(reply_to, serial, signature=b"", body=b""):
    fields = bytes([5, 1]) + b"u\0" + struct.pack("<I", reply_to)
    if signature:
        fields = padded(fields, 8) + bytes([8, 1]) + b"g\0"
        fields += bytes([len(signature)]) + signature + b"\0"
    header = struct.pack("<cBBBIII", b"l", 2, 0, 1, len(body), serial, len(fields))
    return padded(header + fields, 8) + body


def read_exactly(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def serve(connection):
    # Sign-in: accept whatever EXTERNAL says (asking for it where the client
    # sent none yet), and file descriptor passing, up to BEGIN.
    line = b""
    while True:
        line += read_exactly(connection, 1)
        if not line.endswith(b"\r\n"):
            continue
        command = line.strip(b"\0\r\n")
        line = b""
        if command == b"BEGIN":
            break
        if command == b"AUTH EXTERNAL":  # no identity yet: ask for it
            connection.sendall(b"DATA\r\n")
        elif command.startswith(b"AUTH EXTERNAL ") or command.startswith(b"DATA"):
            connection.sendall(b"OK 0123456789abcdef0123456789abcdef\r\n")
        elif command == b"NEGOTIATE_UNIX_FD":
            connection.sendall(b"AGREE_UNIX_FD\r\n")
        else:
            connection.sendall(b"ERROR\r\n")
    serial = 0
    while True:
        head = read_exactly(connection, 16)
        _, kind, _, _, body_length, call_serial, fields_length = struct.unpack("<cBBBIII", head)
        rest = read_exactly(connection, len(padded(b"\0" * (16 + fields_length), 8)) - 16
                            + body_length)
        fields, body = rest[:fields_length], rest[-body_length:] if body_length else b""
        serial += 1
        if kind != 1:
            continue
        if b"Hello" in fields:
            name = b":1.1"
            reply = method_return(call_serial, serial, b"s",
                                  struct.pack("<I", len(name)) + name + b"\0")
        elif b"MakeThreadRealtime" in fields:
            thread, = struct.unpack_from("<Q", body, 0)
            time.sleep(DELAY)
            os.sched_setscheduler(thread, os.SCHED_RR | os.SCHED_RESET_ON_FORK,
                                  os.sched_param(10))
            print("realtime granted late", flush=True)
            reply = method_return(call_serial, serial)
        else:
            print("answered yes", flush=True)
            reply = method_return(call_serial, serial)
        connection.sendall(reply)


server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(4)
print("ready", flush=True)
while True:
    client, _ = server.accept()
    try:
        serve(client)
    except (EOFError, ConnectionError):
        pass
    client.close()
