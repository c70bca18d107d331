#!/usr/bin/env python3
"""Runs store_peers_bench and prints one table: each case's time per system
and the ratio of the store's time to each peer's, then the memory of the
loaded records and what each system promises for a single write.

    bench/store_peers_table.py [path/to/store_peers_bench] [-- extra benchmark args]

Each case runs five times, the repetitions interleaved
(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true unless
other arguments are given), and the table shows the median, which keeps a
busy machine's outliers out of the ratios. Below it: the memory of the loaded
records against the file size, and the store's cost per record when bulk
loading and reopening 10,000, 100,000 and 1,000,000 records.
"""
import json
import os
import subprocess
import sys
import tempfile

PEERS = ["sqlite", "leveldb", "lmdb"]
SYSTEMS = ["store"] + PEERS
CASES = [
    ("a_bulk_load", "(a) bulk load 100,000"),
    ("b_single_puts", "(b) 10,000 single puts, default durability"),
    ("b2_single_puts_nosync", "(b2) 10,000 single puts, no fsync per write"),
    ("c_reopen_load", "(c) reopen + load all into memory"),
    ("d_compaction", "(d) compaction after overwriting half"),
    ("e_random_get", "(e) 100,000 random gets"),
]
# Ratios of store / peer time the store is meant to stay within.
TARGETS = {
    ("a_bulk_load", "lmdb"): 1.0,
    ("c_reopen_load", "sqlite"): 0.5,
    ("c_reopen_load", "lmdb"): 0.75,
    ("e_random_get", "sqlite"): 1.0,
    ("e_random_get", "leveldb"): 1.0,
    ("e_random_get", "lmdb"): 1.0,
}
# The store's heap after (c) against its file size, and how much the cost
# per record may grow from the smallest to the largest scaling case.
MEMORY_TARGET = 2.0
SCALE = ["10000", "100000", "1000000"]
SCALE_TARGET = 1.5


def run(binary, extra):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    try:
        subprocess.run([binary, "--benchmark_out=" + path, "--benchmark_out_format=json"] + extra,
                       check=True, stdout=sys.stderr)
        with open(path) as f:
            return json.load(f)
    finally:
        os.unlink(path)


def to_ms(bench):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[bench.get("time_unit", "ns")]
    return bench["real_time"] * scale


def main():
    args = sys.argv[1:]
    extra = []
    if "--" in args:
        cut = args.index("--")
        args, extra = args[:cut], args[cut + 1:]
    if not extra:
        extra = ["--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true"]
    here = os.path.dirname(os.path.abspath(__file__))
    binary = args[0] if args else os.path.join(here, "..", "build", "bench", "store_peers_bench")
    data = run(binary, extra)

    # The median of repeated runs where there is one, else the single run.
    results = {}
    for bench in data["benchmarks"]:
        if bench.get("error_occurred"):
            continue
        aggregate = bench.get("aggregate_name")
        if bench.get("run_type") == "aggregate" and aggregate != "median":
            continue
        parts = bench["run_name"].split("/")
        case, system = parts[0], parts[1]
        if case.startswith(("f_scale", "g_scale")):
            system = parts[2]  # the record count
        if aggregate == "median" or (case, system) not in results:
            results[(case, system)] = bench

    cores = data.get("context", {}).get("num_cpus", os.cpu_count())
    print(f"Machine: {cores} cores (nproc {os.cpu_count()}), "
          f"load average {data.get('context', {}).get('load_avg', '?')}")
    print()
    head = ["case"] + [f"{s} ms" for s in SYSTEMS] + [f"store/{p}" for p in PEERS]
    rows = []
    for case, title in CASES:
        if not any((case, s) in results for s in SYSTEMS):
            continue
        row = [title]
        for s in SYSTEMS:
            row.append(f"{to_ms(results[(case, s)]):.1f}" if (case, s) in results else "-")
        store = results.get((case, "store"))
        for p in PEERS:
            peer = results.get((case, p))
            if not store or not peer:
                row.append("-")
                continue
            ratio = to_ms(store) / to_ms(peer)
            cell = f"{ratio:.2f}"
            target = TARGETS.get((case, p))
            if target is not None:
                cell += " ok" if ratio <= target else f" >{target:g}!"
            row.append(cell)
        rows.append(row)
    print_table(head, rows)

    print()
    mem = [["system", "files MB", "heap held MB", "held / files", "peak RSS growth MB"]]
    for s in SYSTEMS:
        b = results.get(("c_reopen_load", s))
        if b:
            ratio = b["heap_MB"] / b["file_MB"]
            cell = f"{ratio:.2f}"
            if s == "store":
                cell += " ok" if ratio <= MEMORY_TARGET else f" >{MEMORY_TARGET:g}!"
            mem.append([s, f"{b['file_MB']:.1f}", f"{b['heap_MB']:.1f}", cell, f"{b['peak_MB']:.1f}"])
    if len(mem) > 1:
        print("Records held in memory after (c) (store: the open box; peers: a std::map of their bytes)")
        print_table(mem[0], mem[1:])

    scale = [["records", "bulk ms", "bulk us/record", "reopen ms", "reopen us/record"]]
    per = {}
    for count in SCALE:
        row = [f"{int(count):,}"]
        for case in ("f_scale_bulk", "g_scale_reopen"):
            b = results.get((case, count))
            if not b:
                row += ["-", "-"]
                continue
            ms = to_ms(b)
            per[(case, count)] = ms * 1000 / int(count)
            row += [f"{ms:.1f}", f"{per[(case, count)]:.2f}"]
        scale.append(row)
    if len(scale) > 1:
        print()
        print("The store alone at three sizes (cost per record from 10,000 to 1,000,000 records)")
        print_table(scale[0], scale[1:])
        for case, title in (("f_scale_bulk", "bulk load"), ("g_scale_reopen", "reopen")):
            small, large = per.get((case, SCALE[0])), per.get((case, SCALE[-1]))
            if small and large:
                growth = large / small
                verdict = "ok" if growth <= SCALE_TARGET else f">{SCALE_TARGET:g}!"
                print(f"  {title}: per record x{growth:.2f} from 10,000 to 1,000,000 {verdict}")

    print()
    print("Durability of a single write:")
    for case in ("b_single_puts", "b2_single_puts_nosync"):
        for s in SYSTEMS:
            b = results.get((case, s))
            if b:
                print(f"  {case:22} {s:8} {b.get('label', '')}")


def print_table(head, rows):
    widths = [max(len(str(r[i])) for r in [head] + rows) for i in range(len(head))]
    line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
    print(line(head))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    main()
