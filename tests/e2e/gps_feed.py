#!/usr/bin/env python3
"""A GPS receiver on a serial line for the end-to-end scenarios: a pseudo-terminal whose far end
a Wine prefix maps to a COM port, fed the sentences of a recorded NMEA file.

    gps_feed.py RECORDING CONTROL PTYFILE

The recording's stretches are separated by blank lines (the first: a fix, the next: none...).
The feed writes the far end's path (/dev/pts/N) to PTYFILE once it is open, then sends one
second of the stretch that CONTROL names (its number, 1 first) every half second, round and
round, so that every poll tick of the program finds fresh sentences. CONTROL holding "stop", or
the feed being killed, closes the line: the port is gone for the program.
"""
import os
import sys
import time
import tty


def stretches(path):
    with open(path, "rb") as recording:
        text = recording.read()
    result = []
    for block in text.split(b"\r\n\r\n"):
        lines = [line + b"\r\n" for line in block.split(b"\r\n") if line]
        # One second of the receiver: the sentences from one GGA to the next.
        seconds = []
        for line in lines:
            if line[3:6] == b"GGA" or not seconds:
                seconds.append(b"")
            seconds[-1] += line
        result.append(seconds)
    return result


def main():
    recording, control, pty_file = sys.argv[1:4]
    parts = stretches(recording)
    master, slave = os.openpty()
    # Raw: the bytes go as they are, no echo, no line discipline changing CR LF.
    tty.setraw(slave)
    tty.setraw(master)
    # A program that reads nothing must not hold the feed up: what does not fit is dropped.
    os.set_blocking(master, False)
    name = os.ttyname(slave)
    with open(pty_file + ".tmp", "w") as out:
        out.write(name + "\n")
    os.replace(pty_file + ".tmp", pty_file)
    sent = 0
    while True:
        try:
            with open(control) as c:
                wanted = c.read().strip()
        except OSError:
            wanted = "1"
        if wanted == "stop":
            break
        index = int(wanted) - 1 if wanted.isdigit() else 0
        seconds = parts[min(max(index, 0), len(parts) - 1)]
        try:
            os.write(master, seconds[sent % len(seconds)])
        except OSError:
            pass
        sent += 1
        time.sleep(0.5)
    os.close(master)
    os.close(slave)


if __name__ == "__main__":
    main()
