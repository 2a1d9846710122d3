# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A system bus that lets every client connect and then never says a word,
as a bus daemon that has hung does. Usage: silent_system_bus.py SOCKET.
Prints "ready" once it listens, then "connected" for each client."""
import socket
import sys

server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(16)
print("ready", flush=True)
clients = []
while True:
    client, _ = server.accept()
    clients.append(client)  # held open, never read nor answered
    print("connected", flush=True)
