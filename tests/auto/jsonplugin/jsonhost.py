#!/usr/bin/env python3
"""A JSON host built on Python's json module alone, as an independent peer of the client: it
announces one MIXED device, answers reads with json.dumps (ensure_ascii, the module's default)
and keeps what is written. What it is sent must be strict UTF-8 JSON; it says on its output what
it was written, with non-ASCII as escapes, and what it refused."""
import json
import socket
import sys


def main():
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    print("listening on %d" % server.getsockname()[1], flush=True)
    conn, _ = server.accept()
    values = {"s": json.loads(sys.argv[1]) if len(sys.argv) > 1 else "", "u": 0, "i": 0, "f": 0.0}

    def send(obj):
        conn.sendall(json.dumps(obj, separators=(",", ":")).encode("ascii"))

    send({"CMD": "SET", "DEVICE": {"TYPE": "MIXED", "NUM": 4, "EXIST": 1}})
    decoder = json.JSONDecoder()
    pending = b""
    while True:
        data = conn.recv(65536)
        if not data:
            return
        pending += data
        try:
            text = pending.decode("utf-8")
        except UnicodeDecodeError:
            print("refused: not UTF-8 %r" % pending, flush=True)
            pending = b""
            continue
        while True:
            text = text.lstrip()
            if not text:
                break
            try:
                message, end = decoder.raw_decode(text)
            except ValueError:
                break  # the rest comes with the next block
            text = text[end:]
            handle(message, values, send)
        pending = text.encode("utf-8")


def handle(message, values, send):
    command = message.get("CMD")
    for key, device in message.items():
        if key == "CMD" or not isinstance(device, dict):
            continue
        answer = {"TYPE": device.get("TYPE"), "NUM": device.get("NUM")}
        for name, value in device.items():
            if name in ("TYPE", "NUM") or name not in values:
                continue
            if command == "SET":
                values[name] = value
                print("written %s=%s" % (name, ascii(value)), flush=True)
            else:
                answer[name] = values[name]
        if command == "ASK":
            send({"CMD": "ANS", "DEVICE": answer})


if __name__ == "__main__":
    main()
