#!/usr/bin/env bash
# Where a build's time went, from its ninja log: the seconds of every step summed by kind and folder (test objects,
# each library's objects, precompiled headers, links, the rest), then the slowest steps. Read it after a clean build:
# the log keeps the last run of each step, so after an incremental build it mixes old and new runs.
#   bash scripts/build-times.sh [BUILD_DIR] [SLOWEST]     (defaults: build/sanitize, 20)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/sanitize}
slowest=${2:-20}
log="$build/.ninja_log"
if [[ ! -f "$log" ]]; then
    echo "build-times: no ninja log at $log (build it first: see scripts/test.sh)" >&2
    exit 1
fi

# The build's outputs as its graph has them now: steps of files since dropped from the build are left out.
targets=$(mktemp)
trap 'rm -f "$targets"' EXIT
ninja -C "$build" -t targets all 2>/dev/null | sed 's/: .*//' >"$targets"

python3 - "$log" "$slowest" "$targets" "$(cd "$build" && pwd)" <<'PY'
import re
import sys

log, slowest, targets, build = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
current = set(line.strip() for line in open(targets)) if targets else set()
steps = {}  # output -> seconds; a later line for the same output replaces an earlier one
with open(log) as f:
    for line in f:
        if line.startswith("#"):
            continue
        fields = line.rstrip("\n").split("\t")
        if len(fields) < 4:
            continue
        output = fields[3]
        if output.startswith(build + "/"):
            output = output[len(build) + 1:]
        if current and output not in current:
            continue
        steps[output] = (int(fields[1]) - int(fields[0])) / 1000.0


def kind(output):
    if output.endswith(".gch") or output.endswith(".pch"):
        return "precompiled headers"
    if output.endswith(".o"):
        m = re.match(r"(.*?)/CMakeFiles/([^/]+)\.dir/", output)
        if not m:
            return "objects (other)"
        folder, target = m.group(1), m.group(2)
        if folder == "tests":
            return "test objects: " + target
        return "objects: " + folder
    if output.endswith(".a"):
        return "archives"
    if "/" in output and not output.endswith((".cmake", ".txt", ".ninja")) and "." not in output.rsplit("/", 1)[1]:
        folder = output.split("/", 1)[0]
        return "links: " + folder
    return "other steps"


sums = {}
counts = {}
for output, seconds in steps.items():
    k = kind(output)
    sums[k] = sums.get(k, 0.0) + seconds
    counts[k] = counts.get(k, 0) + 1

total = sum(steps.values())
tests = sum(v for k, v in sums.items() if k.startswith("test objects"))
print(f"{log}: {len(steps)} steps, {total:.0f} s of step time in all")
print(f"{'seconds':>9} {'steps':>6}  kind")
for k in sorted(sums, key=lambda k: -sums[k]):
    print(f"{sums[k]:9.1f} {counts[k]:6d}  {k}")
print(f"{tests:9.1f} {sum(c for k, c in counts.items() if k.startswith('test objects')):6d}  all test objects")
print(f"\nthe {slowest} slowest steps:")
for output, seconds in sorted(steps.items(), key=lambda kv: -kv[1])[:slowest]:
    print(f"{seconds:9.1f}  {output}")
PY
