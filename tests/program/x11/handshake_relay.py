#!/usr/bin/python3
"""A relay between X clients and an X server that holds each client's
connection set-up back until it is released, so that a test can act at the
moment a program waits for its display.

Usage: handshake_relay.py SERVER_SOCKET STATE_DIR

Listens on 127.0.0.1 at the first free X display port from 6100 on and
writes the display ("127.0.0.1:N") to STATE_DIR/display. For each client it
writes STATE_DIR/held once the client has sent its set-up request, and
forwards that request to SERVER_SOCKET, and everything after it both ways,
once STATE_DIR/release exists.
"""
import os
import socket
import sys
import threading


def listen():
    for display in range(100, 900):
        server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            server.bind(("127.0.0.1", 6000 + display))
        except OSError:
            server.close()
            continue
        server.listen(8)
        return server, display
    sys.exit("handshake_relay: no free display port")


def hold(client, state_dir):
    """Reads the set-up request and keeps it until the release; returns the
    bytes read, or None when the client went away first."""
    held = b""
    while not os.path.exists(os.path.join(state_dir, "release")):
        client.settimeout(0.05)
        try:
            data = client.recv(65536)
        except socket.timeout:
            continue
        if not data:
            return None
        if not held:
            with open(os.path.join(state_dir, "held.tmp"), "w") as marker:
                marker.write("held\n")
            os.rename(os.path.join(state_dir, "held.tmp"), os.path.join(state_dir, "held"))
        held += data
    return held


def pump(source, target):
    """Forwards one direction until either end closes."""
    try:
        while data := source.recv(65536):
            target.sendall(data)
    except OSError:
        pass
    for end in (source, target):
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def relay(client, server_socket, first):
    upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    upstream.connect(server_socket)
    upstream.sendall(first)
    client.settimeout(None)
    # One thread per direction: neither waits for the other to drain.
    back = threading.Thread(target=pump, args=(upstream, client), daemon=True)
    back.start()
    pump(client, upstream)
    back.join()
    client.close()
    upstream.close()


def main():
    server_socket, state_dir = sys.argv[1], sys.argv[2]
    server, display = listen()
    with open(os.path.join(state_dir, "display.tmp"), "w") as out:
        out.write(f"127.0.0.1:{display}\n")
    os.rename(os.path.join(state_dir, "display.tmp"), os.path.join(state_dir, "display"))
    while True:
        client, _ = server.accept()
        threading.Thread(target=serve, args=(client, server_socket, state_dir), daemon=True).start()


def serve(client, server_socket, state_dir):
    first = hold(client, state_dir)
    if first is None:
        client.close()
        return
    try:
        relay(client, server_socket, first)
    except OSError:
        client.close()


if __name__ == "__main__":
    main()
