#!/usr/bin/env python3
"""Prints the tables of raster/show_math.cpp, worked out to 400 bits (2/pi to 1400).

Each entry is the double-double nearest to its value: hi the double nearest
to it, lo the double nearest to what is left. With --check FILE it exits 1
unless every table it prints stands in FILE exactly as printed.
"""
import sys

from mpmath import mp, mpf

mp.prec = 400


def nearest(v):
    """The double nearest to v (ties to even, as mpmath rounds)."""
    return float(v)


def dd(v):
    hi = nearest(v)
    return hi, nearest(v - hi)


def leading26(v):
    """v rounded to 26 significant bits."""
    if v == 0:
        return 0.0
    e = int(mp.floor(mp.log(abs(v), 2)))
    unit = mpf(2) ** (e - 25)
    return nearest(mp.nint(v / unit) * unit)


def hexes(*values):
    return ", ".join(float(x).hex() for x in values)


def pair(v):
    return "{" + hexes(*dd(v)) + "}"


def tables():
    out = []
    out.append("constexpr DD kSinCosTable[kSinCosEntries][2] = {")
    for i in range(203):
        x = mpf(i) / 256
        out.append("    {" + pair(mp.sin(x)) + ", " + pair(mp.cos(x)) + "},")
    out.append("};")
    out.append("")
    out.append("constexpr DD kAtanTable[kAtanEntries] = {")
    for i in range(129):
        out.append("    " + pair(mp.atan(mpf(i) / 128)) + ",")
    out.append("};")
    out.append("")
    out.append("constexpr DD kExp2Table[kExp2Entries] = {")
    for i in range(64):
        out.append("    " + pair(mpf(2) ** (mpf(i) / 64)) + ",")
    out.append("};")
    out.append("")
    with mp.workprec(1400):  # all 1280 bits of the words, and more
        bits = int(mp.floor(2 / mp.pi * mpf(2) ** 1280))
    words = [(bits >> (32 * (39 - k))) & 0xFFFFFFFF for k in range(40)]
    out.append("constexpr std::uint32_t kTwoOverPiWords[40] = {")
    for row in range(0, 40, 6):
        line = "    " + ", ".join("0x%08x" % w for w in words[row:row + 6])
        out.append(line + ("};" if row + 6 >= 40 else ","))
    out.append("")
    out.append("constexpr QuarterSine kQuarterSine[kQuarterSteps + 1] = {")
    for j in range(513):
        v = mp.sin(mpf(j) * mp.pi / 1024)
        hi, lo = dd(v)
        hi26 = leading26(v)
        out.append("    {" + hexes(hi, lo, hi26, nearest(v - mpf(hi26))) + "},")
    out.append("};")
    return "\n".join(out) + "\n"


def main(argv):
    text = tables()
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2]) as f:
            source = f.read()
        missing = [block.splitlines()[0] for block in text.split("\n\n") if block not in source]
        for first in missing:
            print(f"{argv[2]}: differs from what tools/show_math_tables.py prints: {first}", file=sys.stderr)
        return 1 if missing else 0
    if len(argv) != 1:
        print("usage: show_math_tables.py [--check raster/show_math.cpp]", file=sys.stderr)
        return 2
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
