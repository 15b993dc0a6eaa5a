#!/usr/bin/env python3
"""The usage into a pipe whose reader has gone before the program starts:
the write fails, and the reason names the pipe.

  reader_gone_case.py EXPECTED_STDERR COMMAND...
"""
import os
import subprocess
import sys

expected, command = sys.argv[1], sys.argv[2:]
read_end, write_end = os.pipe()
os.close(read_end)
run = subprocess.run(command + ["--help"], stdin=subprocess.DEVNULL, stdout=write_end,
                     stderr=subprocess.PIPE, timeout=60)
os.close(write_end)
stderr = run.stderr.decode(errors="replace").replace("\r\n", "\n")
failures = []
if run.returncode != 1:
    failures.append(f"exit status {run.returncode}, expected 1")
if stderr != expected + "\n":
    failures.append(f"standard error holds [{stderr}], expected [{expected}]")
for failure in failures:
    print("FAIL: " + failure, file=sys.stderr)
if failures:
    sys.exit(1)
print("ok: the usage into a pipe whose reader has gone")
