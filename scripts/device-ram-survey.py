#!/usr/bin/env python3
"""Compares the RAM each generated device file claims with the storage gpsim models.

For every P<DEV>.INF in an INC folder whose part gpsim simulates, a program writes a value of
its own to each claimed address in ascending order, and gpsim reads every claimed address back.
An address that no longer holds its own value shares its storage with a later one (a mirror) or
is no storage at all; the addresses that keep their values are the distinct bytes the part has.

    scripts/device-ram-survey.py build-test/INC [DEVICE ...]

Prints one line per device: claimed bytes, distinct bytes, and the claimed addresses that are
not distinct storage: those overwritten by a write to a later address (copies), and those gpsim
refuses to write (no memory in its model of the part, which may itself lag behind the data sheet).
Exits 1 when any simulated device claims more RAM than gpsim gives it.
"""
import os
import re
import subprocess
import sys
import tempfile


def read_inf(path):
    values = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line == "** HARDWARE REGISTERS **":
                break
            word, _, value = line.partition("=")
            value = value.strip()
            values.append((word.strip(), int(value[1:], 16) if value.startswith("$") else int(value)))
    return values


def claimed_ranges(values):
    named = dict(values)
    core = named["CORE"]
    ranges = []
    if core == 18:
        count = named["RAM_BANKS"]
        pairs = [v for w, v in values if re.fullmatch(r"BANK\d+_(START|END)", w)]
        ranges = [(pairs[2 * k], pairs[2 * k + 1]) for k in range(count)]
    else:
        for k in range(4):
            start, end = named["BANK%d_START" % k], named["BANK%d_END" % k]
            if start or end:
                ranges.append((start, end))
    return core, named["AVAILABLE_RAM"], ranges


def tag(address):
    # Differs between addresses 0x20, 0x40, 0x80, 0x100 and 0x180 apart, the mirror distances
    # of the 12- and 14-bit cores, and is never 0 (what unimplemented memory reads as).
    value = (address + (address >> 8) * 0x35 + 1) & 0xFF
    return value or 0x5A


def program(device, core, ranges):
    lines = ["\tLIST p=%s, r=dec" % device, "\tORG 0"]
    for start, end in ranges:
        if core == 18:
            # Banked direct writes, as the compiler reaches its variables (an FSR walk started
            # with lfsr did not land on the loaded address in gpsim 0.31).
            for a in range(start, end + 1):
                if a == start or a & 0xFF == 0:
                    lines.append("\tmovlb %d" % (a >> 8))
                lines += ["\tmovlw %d" % tag(a), "\tmovwf %d, 1" % (a & 0xFF)]
            continue
        if core == 14:
            lines.append("\t%s 3, 7" % ("bsf" if start & 0x100 else "bcf"))  # IRP
        lines += ["\tmovlw %d" % (start & 0xFF), "\tmovwf 4"]
        for a in range(start, end + 1):
            lines += ["\tmovlw %d" % tag(a), "\tmovwf 0", "\tincf 4, F"]
    lines += ["Finish\tgoto Finish", "\tEND"]
    return "\n".join(lines) + "\n"


def simulate(device, core, ranges, folder):
    base = os.path.join(folder, device.lower())
    with open(base + ".asm", "w") as f:
        f.write(program(device, core, ranges))
    result = subprocess.run(["gpasm", "-w", "2", base + ".asm"], capture_output=True, text=True)
    if result.returncode != 0:
        return None, "gpasm failed: " + (result.stdout + result.stderr).strip().splitlines()[0]
    addresses = [a for s, e in ranges for a in range(s, e + 1)]
    script = ["load %s.cod" % base, "break c 2000000", "break e Finish"]
    # A write to an address gpsim does not implement stops the run; each further run resumes it.
    script += ["run"] * (len(addresses) + 1)
    script += ["ramData[%d]" % a for a in addresses] + ["quit"]
    with open(base + ".stc", "w") as f:
        f.write("\n".join(script) + "\n")
    out = subprocess.run(["timeout", "120", "gpsim", "-i", "-I", base + ".stc"], stdin=subprocess.DEVNULL,
                         capture_output=True).stdout.decode("latin-1").replace("\0", "")
    read = {int(a, 16): int(v, 16) for a, v in re.findall(r"ramData\[\$([0-9a-f]+)\] = \$([0-9a-f]+)", out)}
    if len(read) != len(addresses):
        return None, "gpsim answered %d of %d reads" % (len(read), len(addresses))
    invalid = {int(a, 16) for a in re.findall(r"invalid file register\s+address (0x[0-9a-fA-F]+)", out)}
    shared = [a for a in addresses if read[a] != tag(a)]
    return [a for a in shared if a not in invalid], [a for a in shared if a in invalid]


def as_ranges(addresses):
    spans = []
    for a in addresses:
        if spans and spans[-1][1] == a - 1:
            spans[-1][1] = a
        else:
            spans.append([a, a])
    return " ".join("%X-%X" % (s, e) if s != e else "%X" % s for s, e in spans)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    inc = sys.argv[1]
    wanted = {d.upper() for d in sys.argv[2:]}
    listing = subprocess.run(["gpsim", "-i", "-c", "/dev/stdin"], input=b"processor list\nquit\n",
                             capture_output=True).stdout.decode("latin-1")
    simulated = {name[3:].upper() for name in re.findall(r"\bpic\w+", listing)}
    wrong = 0
    with tempfile.TemporaryDirectory() as folder:
        for file in sorted(os.listdir(inc)):
            if not file.endswith(".INF"):
                continue
            device = file[1:-4] if file.startswith("P") else file[:-4]
            if (wanted and device not in wanted) or device not in simulated:
                continue
            core, available, ranges = claimed_ranges(read_inf(os.path.join(inc, file)))
            claimed = sum(e - s + 1 for s, e in ranges)
            copies, unmodelled = simulate(device, core, ranges, folder)
            if copies is None:
                print("%-10s core %2d  %s" % (device, core, unmodelled))
                continue
            mark = "  WRONG" if copies or unmodelled else ""
            wrong += 1 if mark else 0
            print("%-10s core %2d  AVAILABLE_RAM %4d  claimed %4d  distinct %4d%s%s%s" %
                  (device, core, available, claimed, claimed - len(copies) - len(unmodelled), mark,
                   "  overwritten by a later write: " + as_ranges(copies) if copies else "",
                   "  not implemented in gpsim: " + as_ranges(unmodelled) if unmodelled else ""))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
