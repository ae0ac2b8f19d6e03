#!/usr/bin/python3
"""A session manager that has hung: it takes every connection on its socket
and never answers, nor closes one.

Usage: silent_listener.py SOCKET_PATH

Listens on the Unix socket SOCKET_PATH and writes one line, "accepted", to
stdout for each connection it takes.
"""
import socket
import sys


def main():
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(sys.argv[1])
    server.listen(8)
    held = []
    while True:
        connection, _ = server.accept()
        held.append(connection)  # open, unread, until the end
        print("accepted", flush=True)


main()
