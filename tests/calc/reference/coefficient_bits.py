#!/usr/bin/env python3
"""Prints the bit patterns of the 36 stored coefficients, worked out with exact
rational arithmetic: each extended-precision step rounds the exact result to a
64-bit mantissa (ties to even), each stored value rounds it to a 53-bit one.
Its output is the expected table in coefficients_test.cpp; the test itself
never runs this script."""
import struct
from fractions import Fraction

PERCENTS = [50, 80, 70, 90, 100, 40]


def round_to_bits(x: Fraction, bits: int) -> Fraction:
    """Rounds a non-negative rational to `bits` significant bits, ties to even."""
    assert x >= 0
    if x == 0:
        return x
    e = x.numerator.bit_length() - x.denominator.bit_length()
    while x >= Fraction(2) ** (e + 1):
        e += 1
    while x < Fraction(2) ** e:
        e -= 1
    scale = Fraction(2) ** (bits - 1 - e)
    scaled = x * scale
    whole = scaled.numerator // scaled.denominator
    rest = scaled - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return whole / scale


def ext(x):
    return round_to_bits(Fraction(x), 64)


def dbl(x):
    return round_to_bits(Fraction(x), 53)


def bits(x: Fraction) -> str:
    return "0x%016X" % struct.unpack("<Q", struct.pack("<d", float(x)))[0]


C41, C49, C157 = ext(Fraction(41, 10)), ext(Fraction(49, 10)), ext(Fraction(157, 100))
for group, percent in enumerate(PERCENTS, start=1):
    p = ext(Fraction(percent, 100))
    q = ext(1 - p)
    tt1 = dbl(ext(ext(q * C41) + C49))
    tt2 = dbl(ext(ext(q * 104) + 14))
    fraction = dbl(p)
    ta1 = dbl(ext(tt1 + tt2))
    ta2 = dbl(ext(tt1 * tt2))
    t0 = dbl(ext(C157 * tt1))
    row = ", ".join(bits(v) for v in (tt1, tt2, fraction, ta1, ta2, t0))
    print("    {%d, {%s}}," % (group, row))
