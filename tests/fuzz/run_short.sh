#!/usr/bin/env bash
# One short fixed run of a fuzz target, as the test suite does it:
#   run_short.sh <target binary> <work folder> <corpus folder>...
# New inputs go into the work folder, which starts empty; the corpus folders
# (the generated seeds and the kept regression inputs) are only read.
set -euo pipefail
target=$1
work=$2
shift 2
rm -rf "$work"
mkdir -p "$work/artifacts"
corpora=()
for dir in "$@"; do
  [ -d "$dir" ] && corpora+=("$dir")
done
exec "$target" -runs="${KOBRIX_FUZZ_RUNS:-20000}" -rss_limit_mb=2048 -timeout=5 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work" "${corpora[@]}"
