#!/usr/bin/env python3
"""Memory of a process from its start: samples /proc/PID/status every few milliseconds and reads
/proc/PID/smaps at each new high of the resident set, then prints the resident set over time, when
it peaked, and what it held then, grouped by mapping.

    memory_timeline.py SECONDS COMMAND...

A mapping without a file is "[anon]"; the textures a software GL driver keeps and images larger
than the allocator's mmap threshold each live in one. The driver's libraries show by file name.
"""
import collections
import os
import subprocess
import sys
import time

FIELDS = ("VmRSS", "RssAnon", "RssFile", "RssShmem", "VmHWM")
STEP = 0.002  # seconds between samples
SNAPSHOT_RISE = 256  # KiB the resident set rises by before smaps is read again


def status(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in FIELDS:
                values[key] = int(rest.split()[0])
    return values


def mappings(pid):
    """Resident KiB by mapping name, and the resident KiB of each anonymous mapping."""
    by_name = collections.Counter()
    anon = []
    name = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            parts = line.split()
            if not parts[0].endswith(":"):
                path = parts[5] if len(parts) > 5 else "[anon]"
                name = os.path.basename(path) if path.startswith("/") else path
            elif parts[0] == "Rss:":
                by_name[name] += int(parts[1])
                if name == "[anon]":
                    anon.append(int(parts[1]))
    return by_name, anon


def mib(kib):
    return f"{kib / 1024:6.1f}"


def main():
    seconds = float(sys.argv[1])
    child = subprocess.Popen(sys.argv[2:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start = time.monotonic()
    samples, high, snapshot = [], 0, None
    while child.poll() is None and time.monotonic() - start < seconds:
        try:
            now = status(child.pid)
            t = time.monotonic() - start
            if now.get("VmRSS", 0) > high + SNAPSHOT_RISE:
                high = now["VmRSS"]
                snapshot = (t, now, *mappings(child.pid))
        except (FileNotFoundError, ProcessLookupError):
            break
        samples.append((t, now))
        time.sleep(STEP)
    child.terminate()
    child.wait()
    if not samples or snapshot is None:
        sys.exit("the process ended before it could be measured")

    print(f"{'ms':>6} {'RSS':>6} {'anon':>6} {'file':>6} {'shmem':>6} {'HWM':>6}  (MiB)")
    shown = -1.0
    for t, s in samples:
        if t - shown >= 0.1:
            print(f"{t * 1000:6.0f} " + " ".join(mib(s.get(k, 0)) for k in FIELDS))
            shown = t
    peak_t, peak = max(samples, key=lambda sample: sample[1]["VmRSS"])
    last = samples[-1][1]
    print(f"highest sampled RSS {mib(peak['VmRSS'])} MiB at {peak_t * 1000:.0f} ms; "
          f"VmHWM at the end {mib(last['VmHWM'])} MiB, RSS at the end {mib(last['VmRSS'])} MiB")
    t, s, by_name, anon = snapshot
    print(f"mappings at {t * 1000:.0f} ms (RSS {mib(s['VmRSS'])} MiB):")
    for name, kib in by_name.most_common(12):
        print(f"  {mib(kib)}  {name}")
    print("  anonymous mappings of 256 KiB or more (MiB): " +
          ", ".join(mib(k).strip() for k in sorted((k for k in anon if k >= 256), reverse=True)))


if __name__ == "__main__":
    main()
