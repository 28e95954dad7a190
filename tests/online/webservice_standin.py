#!/usr/bin/env python3
"""A stand-in for the online client's web service, for tests and for trying the client locally.

It speaks the service's protocol over HTTP/1.1: a request's "b" parameter holds the request text in the keyless
6-bit encoding (A-Z a-z 0-9 - _, least significant bit first); the reply body is the pipe-separated reply text.
Only the Python standard library is used.

    webservice_standin.py --address 127.0.0.1 --port 80 --game-id 1042 [--scenario FILE] [--log FILE] [--control]

prints "ready" once it listens, exits with status 3 (and the reason) when it cannot bind, and ends on SIGTERM.
With --control it reads commands from standard input, one a line: "reset [FILE]" puts the data back to the defaults
(updated by FILE's scenario when given), empties the log and leaves the requests of connections made before unanswered
and unlogged; it prints "ready" again once done. A test program keeps one service for many tests that way.
A JSON scenario holds the service's data (accounts, terms, trophies, messages, friends, avatars, attention text,
advertisement, games; "user_games" maps a user name to that user's game list, "game_trophies" a game id to its
trophies, "user_trophies" a user name to the trophy ids held per game id) and faults per function number: {"faults": {"15": {"error": 12}}}. Fault keys: error (a code),
silent (never answer), close (close without answering), byte_every_ms (send the reply a byte at a time),
no_content_length, nul (a zero byte in the body), more_than_announced, wide (an over-wide first field),
bytes (a body of N bytes), no_grammar (a body that is not a reply text).
"""

import argparse
import base64
import json
import signal
import socket
import struct
import sys
import threading
import time
import zlib

ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
INDEX = {c: i for i, c in enumerate(ALPHABET)}


def decode_blob(blob):
    """The bytes a request's encoded text stands for; None when a symbol is outside the alphabet."""
    bits = 0
    count = 0
    out = bytearray()
    for c in blob:
        if c not in INDEX:
            return None
        bits |= INDEX[c] << count
        count += 6
        if count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    return bytes(out)


def png_avatar(seed):
    """A 64 x 64 RGBA picture in one colour from the seed, written as PNG with zlib."""
    r, g, b = (seed * 67) % 256, (seed * 151) % 256, (seed * 31) % 256
    row = b"\x00" + bytes([r, g, b, 255]) * 64
    raw = row * 64

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", 64, 64, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


DEFAULT_DATA = {
    "accounts": [
        {"name": "alice", "password": "secret", "uid": "77", "number": 1234, "email": "alice@example.test",
         "country": "DE", "avatar": "", "stamp": ""},
    ],
    "terms": {"version": "", "text": "These are the terms of the stand-in service."},
    "trophies": [[i, "Trophy %d" % i, "Earned in the game", 10 * (i + 1), ""] for i in range(14)],
    "messages": [],
    "sent": [],
    "friends": [],
    "attention": "Welcome to the stand-in service.",
    "advertisement": "",
    "games": [["1042", "Garvo4", 14]],
    "user_games": {},
    "game_trophies": {},
    "user_trophies": {},
    "avatars": [["c1", "", 0], ["c2", "", 0]],
}


def load_data(scenario):
    """The defaults, updated by a scenario file's data when one is given."""
    data = json.loads(json.dumps(DEFAULT_DATA))
    if scenario:
        with open(scenario) as f:
            data.update(json.load(f))
    return data


class Service:
    def __init__(self, game_id, data, log):
        self.game_id = game_id
        self.lock = threading.Lock()
        self.log = log
        # Counts the resets: a connection accepted before the last one belongs to an earlier test.
        self.generation = 0
        self.start_over(data)

    def start_over(self, data):
        self.data = data
        self.faults = {int(k): v for k, v in data.get("faults", {}).items()}
        self.sessions = {}
        self.stamp = 5000

    def reset(self, data):
        with self.lock:
            self.start_over(data)
            self.generation += 1
            if self.log:
                self.log.seek(0)
                self.log.truncate()
                self.log.flush()

    def account_by_name(self, name):
        for a in self.data["accounts"]:
            if a["name"].lower() == name.lower():
                return a
        return None

    def account_by_uid(self, uid):
        for a in self.data["accounts"]:
            if a["uid"] == uid:
                return a
        return None

    def run(self, fields):
        """The reply text of a request's fields (key, value pairs after f and the function number)."""
        fn = int(fields[1])
        pairs = {}
        for i in range(2, len(fields) - 1, 2):
            pairs.setdefault(fields[i], fields[i + 1])
        fault = self.faults.get(fn, {})
        if "error" in fault:
            return "f|%d|r|e|%d|" % (fn, fault["error"])
        user = pairs.get("u", "")
        me = self.account_by_uid(user)
        handler = getattr(self, "op_%d" % fn, None)
        if handler is None:
            return "f|%d|r|s|" % fn
        return handler(fn, pairs, me)

    def ok(self, fn, payload=""):
        return "f|%d|r|s|%s" % (fn, payload)

    def err(self, fn, code):
        return "f|%d|r|e|%d|" % (fn, code)

    def op_11(self, fn, p, me):
        if self.account_by_name(p.get("u", "")):
            return self.err(fn, 48) + "u|%s2" % p["u"]
        number = 2000 + len(self.data["accounts"])
        self.data["accounts"].append({"name": p["u"], "password": p.get("p", ""), "uid": str(number),
                                      "number": number, "email": p.get("e", ""), "country": p.get("c", "US"),
                                      "avatar": "", "stamp": ""})
        return self.ok(fn)

    def op_15(self, fn, p, me):
        a = self.account_by_name(p.get("u", ""))
        if not a or a["password"] != p.get("p"):
            return self.err(fn, 49)
        self.stamp += 1
        payload = "u|%s|t|%d|" % (a["uid"], self.stamp)
        if self.data["terms"].get("version"):
            payload += "gct|%s|" % self.data["terms"]["version"]
        payload += "un|%d" % a["number"]
        return self.ok(fn, payload)

    def op_16(self, fn, p, me):
        self.stamp += 1
        return self.ok(fn, "t|%d|" % self.stamp)

    def op_52(self, fn, p, me):
        return self.ok(fn) if self.account_by_name(p.get("u", "")) else self.err(fn, 60)

    def op_50(self, fn, p, me):
        a = self.account_by_name(p.get("u", ""))
        if not a or a["password"] != p.get("p"):
            return self.err(fn, 49)
        a["password"] = p.get("np", "")
        return self.ok(fn)

    def op_61(self, fn, p, me):
        entries = ["^".join(str(x) for x in f) for f in self.data["friends"]]
        return self.ok(fn, "x|%d|y|%s" % (len(entries), "|".join(entries)))

    def op_73(self, fn, p, me):
        return self.ok(fn, "%d" % len(self.data["friends"]))

    def games_of(self, name):
        if name is None:
            return self.data["games"]
        return self.data["user_games"].get(name.lower(), [])

    def op_63(self, fn, p, me):
        games = "|".join("^".join(str(x) for x in g) for g in self.games_of(p.get("n")))
        return self.ok(fn, ("n|%s|" % p["n"] if "n" in p else "") + games)

    def trophies_of_game(self, game):
        return self.data["game_trophies"].get(str(game), self.data["trophies"])

    @staticmethod
    def trophy_list(trophies):
        return "|".join("^".join(str(x) for x in t) for t in trophies)

    def op_59(self, fn, p, me):
        target = self.account_by_name(p.get("n", ""))
        if not target:
            return self.err(fn, 63)
        self.data["friends"].append(["", target["name"], target["country"], "3,0,0", 0, 1, "", 0, "EN",
                                     target["avatar"], target["stamp"]])
        return self.ok(fn)

    def op_60(self, fn, p, me):
        self.data["friends"] = [f for f in self.data["friends"] if str(f[1]).lower() != p.get("n", "").lower()]
        return self.ok(fn)

    def op_68(self, fn, p, me):
        return self.ok(fn)

    def op_77(self, fn, p, me):
        self.data["sent"].append([len(self.data["sent"]) + 1, p.get("l", ""), "", p.get("n", ""), "", 1])
        return self.ok(fn)

    def op_14(self, fn, p, me):
        a = self.account_by_name(p.get("u", ""))
        if not a or a["password"] != p.get("p"):
            return self.err(fn, 49)
        if self.account_by_name(p.get("nu", "")):
            return self.err(fn, 48)
        a["name"] = p.get("nu", a["name"])
        return self.ok(fn)

    def op_82(self, fn, p, me):
        if me:
            me["email"] = p.get("email", me["email"])
            me["country"] = p.get("country", me["country"])
        return self.ok(fn)

    def op_71(self, fn, p, me):
        data = p.get("d", "")
        if data.startswith('"'):
            self.data["avatars"].append(["c%d" % (100 + len(self.data["avatars"])), "", 0])
        elif me:
            me["avatar"] = data
        return self.ok(fn)

    def op_84(self, fn, p, me):
        return self.ok(fn, base64.b64encode(png_avatar(int(p.get("t", "0")) + 500)).decode("ascii"))

    def op_90(self, fn, p, me):
        picture = base64.b64encode(png_avatar(int(p.get("p", "0")) + 900)).decode("ascii")
        return self.ok(fn, "d|%s|t|png" % picture)

    def op_102(self, fn, p, me):
        self.data["avatars"] = [a for a in self.data["avatars"] if a[0] != p.get("d")]
        return self.ok(fn)

    def op_67(self, fn, p, me):
        return self.ok(fn, "4.5,1,9")

    def op_70(self, fn, p, me):
        target = self.account_by_name(p["n"]) if "n" in p else me
        avatar = target["avatar"] if target else ""
        stamp = target["stamp"] if target else ""
        if "n" in p:
            return self.ok(fn, "n|%s|a|%s|s|%s" % (p["n"], avatar, stamp))
        return self.ok(fn, "a|%s|s|%s" % (avatar, stamp))

    def op_74(self, fn, p, me):
        unread = sum(1 for m in self.data["messages"] if not m[6])
        fields = ["x^%d^%d^%d" % (len(self.data["messages"]), unread, 0)] + ["x^0^0^0"] * 5
        return self.ok(fn, "|".join(fields))

    def message_list(self, fn, messages):
        entries = ["^".join(str(x) for x in m) for m in messages]
        return self.ok(fn, "x|%d|y|%s" % (len(entries), "|".join(entries)))

    def op_75(self, fn, p, me):
        return self.message_list(fn, self.data["messages"])

    def op_92(self, fn, p, me):
        return self.message_list(fn, self.data["sent"])

    def op_76(self, fn, p, me):
        for m in self.data["messages"]:
            if str(m[0]) == p.get("m"):
                return self.ok(fn, m[7] if len(m) > 7 else "")
        return self.err(fn, 62)

    op_93 = op_76

    def op_81(self, fn, p, me):
        target = self.account_by_name(p["n"]) if "n" in p else me
        if not target:
            return self.err(fn, 63)
        fields = ["un", target["number"], "n", target["name"], "e", target["email"], "ef", 0, "c",
                  target["country"], "a", target["avatar"], "as", target["stamp"], "r", 4, "fn", "", "ln", "",
                  "sx", 0, "b", "", "x", 0, "tt", 0]
        prefix = "n|%s|" % p["n"] if "n" in p else ""
        return self.ok(fn, prefix + "|".join(str(x) for x in fields))

    def op_86(self, fn, p, me):
        return self.ok(fn, self.trophy_list(self.trophies_of_game(p.get("p", ""))))

    def op_87(self, fn, p, me):
        name = p.get("n", me["name"] if me else "").lower()
        held = self.data["user_trophies"].get(name, {}).get(str(p.get("p", "")), [])
        return self.ok(fn, self.trophy_list(t for t in self.trophies_of_game(p.get("p", "")) if t[0] in held))

    def op_88(self, fn, p, me):
        return self.ok(fn, self.data.get("advertisement", ""))

    def op_98(self, fn, p, me):
        return self.ok(fn, "t|%s|g|%s" % (self.data["terms"]["text"], self.data["terms"]["version"]))

    def op_99(self, fn, p, me):
        return self.ok(fn, self.data.get("attention", ""))

    def op_101(self, fn, p, me):
        seed = sum(p.get("d", "").encode())
        return self.ok(fn, "x" + base64.b64encode(png_avatar(seed)).decode("ascii"))

    def op_103(self, fn, p, me):
        return self.ok(fn, "|".join("^".join(str(x) for x in a) for a in self.data["avatars"]))


def http_reply(status, body, headers=True, announced=None):
    head = "HTTP/1.1 %s\r\nServer: stand-in\r\nConnection: close\r\n" % status
    if headers:
        head += "Content-Length: %d\r\n" % (len(body) if announced is None else announced)
    return head.encode("ascii") + b"\r\n" + body


BAD_REQUEST = b"HTTP/1.1 400 Bad Request\r\nServer: stand-in\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(4096)
        if not chunk:
            return None
        data += chunk
        if len(data) > 16384:
            return None
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    headers = {}
    for line in lines[1:]:
        key, _, value = line.partition(":")
        headers[key.strip().lower()] = value.strip()
    if lines[0].startswith("POST ") and "content-length" in headers:
        try:
            wanted = int(headers["content-length"])
        except ValueError:
            return lines, headers, body, head
        while len(body) < wanted:
            chunk = conn.recv(4096)
            if not chunk:
                break
            body += chunk
    return lines, headers, body, head


def request_text(service, address, parsed, raw_length):
    """The decoded request text of a valid request, or None."""
    lines, headers, body, head = parsed
    parts = lines[0].split(" ")
    if len(parts) != 3 or parts[2] != "HTTP/1.1" or parts[0] not in ("GET", "POST"):
        return None
    target = parts[1]
    if not target.startswith("http://"):
        return None
    host = target[len("http://"):].split("/", 1)[0]
    if host != headers.get("host") or host != address:
        return None
    if parts[0] == "GET":
        if raw_length > 1024 or "?" not in target:
            return None
        query = target.split("?", 1)[1]
    else:
        if "content-length" not in headers:
            return None
        try:
            if int(headers["content-length"]) != len(body):
                return None
        except ValueError:
            return None
        query = body.decode("latin-1")
    params = dict(p.partition("=")[::2] for p in query.split("&"))
    if "b" not in params or "v" not in params:
        return None
    text = decode_blob(params["b"])
    if text is None:
        return None
    fields = text.decode("latin-1").split("|")
    if len(fields) < 6 or fields[0] != "f" or fields[2] != "i" or fields[4] != "u":
        return None
    try:
        int(fields[1])
        if int(fields[3]) != service.game_id:
            return None
    except ValueError:
        return None
    return text.decode("latin-1")


def send_faulted(conn, fn, fault, body):
    if fault.get("close"):
        return
    if fault.get("silent"):
        while conn.recv(4096):
            pass
        return
    if "bytes" in fault:
        head = b"f|%d|r|s|" % fn
        body = head + b"x" * max(0, int(fault["bytes"]) - len(head))
    if fault.get("no_grammar"):
        body = b"this is no reply text"
    if fault.get("wide"):
        body = body.replace(b"|r|s|", b"|r|s|" + b"w" * 600, 1)
    if fault.get("nul"):
        body = body[:4] + b"\x00" + body[4:]
    announced = None
    if fault.get("more_than_announced"):
        announced = max(0, len(body) - 3)
    reply = http_reply("200 OK", body, headers=not fault.get("no_content_length"), announced=announced)
    delay = fault.get("byte_every_ms")
    if delay:
        for i in range(len(reply)):
            conn.sendall(reply[i:i + 1])
            time.sleep(delay / 1000.0)
    else:
        conn.sendall(reply)


def serve(conn, service, address, generation):
    try:
        conn.settimeout(30)
        parsed = read_request(conn)
        if parsed is None:
            conn.sendall(BAD_REQUEST)
            return
        raw_length = len(parsed[3]) + 4
        text = request_text(service, address, parsed, raw_length)
        if text is None:
            conn.sendall(BAD_REQUEST)
            return
        fields = text.split("|")
        with service.lock:
            if generation != service.generation:
                return
            if service.log:
                service.log.write(text + "\n")
                service.log.flush()
            reply = service.run(fields)
            fault = service.faults.get(int(fields[1]), {})
        send_faulted(conn, int(fields[1]), fault, reply.encode("ascii", "replace"))
    except OSError:
        pass
    finally:
        try:
            conn.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        conn.close()


def control(service):
    """Runs the commands of standard input until it ends."""
    for line in sys.stdin:
        words = line.split(None, 1)
        if not words:
            continue
        if words[0] == "reset":
            try:
                service.reset(load_data(words[1].strip() if len(words) > 1 else None))
            except (OSError, ValueError) as error:
                print("reset failed: %s" % error, flush=True)
                continue
            print("ready", flush=True)
        else:
            print("unknown command: %s" % words[0], flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--address", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--game-id", type=int, required=True)
    parser.add_argument("--scenario")
    parser.add_argument("--log")
    parser.add_argument("--control", action="store_true")
    args = parser.parse_args()

    log = open(args.log, "a") if args.log else None
    service = Service(args.game_id, load_data(args.scenario), log)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        listener.bind((args.address, args.port))
        listener.listen(16)
    except OSError as error:
        print("cannot listen on %s:%d: %s" % (args.address, args.port, error), flush=True)
        sys.exit(3)

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    if args.control:
        threading.Thread(target=control, args=(service,), daemon=True).start()
    print("ready", flush=True)
    while True:
        conn, _ = listener.accept()
        with service.lock:
            generation = service.generation
        threading.Thread(target=serve, args=(conn, service, args.address, generation), daemon=True).start()


if __name__ == "__main__":
    main()
