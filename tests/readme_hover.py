#!/usr/bin/env python3
"""The README's probe examples of the words under the mouse are what the probe prints.

Arguments: the probe and the README. Every indented pair of lines
    $ printf '<steps>' | kestrana-probe
    {"hover":...}
is played: the steps (with printf's \\n as line ends) go to the probe's stdin, and its output
must be the README's next line. Exits 1 on a difference or when no example is found.
"""
import re
import subprocess
import sys

probe, readme = sys.argv[1], sys.argv[2]
lines = [line.strip() for line in open(readme, encoding="utf-8")]
command = re.compile(r"^\$ printf '([^']*)' \| kestrana-probe$")
checked, faults = 0, []
for i, line in enumerate(lines[:-1]):
    match = command.match(line)
    if not match or not lines[i + 1].startswith('{"hover"'):
        continue
    steps = match.group(1).replace("\\n", "\n")
    out = subprocess.run([probe], input=steps, capture_output=True, text=True, check=True).stdout
    if out.strip() != lines[i + 1]:
        faults.append(f"README line {i + 2}:\n  README: {lines[i + 1]}\n  probe:  {out.strip()}")
    checked += 1
if faults or checked == 0:
    print("\n".join(faults) or "no hover example found")
    sys.exit(1)
print(f"{checked} hover examples agree")
