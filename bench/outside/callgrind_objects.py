"""Sums a callgrind dump's instructions by the file they ran in.

Usage: callgrind_objects.py DUMP
Prints the total, then one line per executable or library, "INSTRUCTIONS
NAME", largest first: the self cost of every function in it (a call's cost
counts where the called function runs, not where the call was made).
"""
import collections
import re
import sys

NAME = re.compile(r"(c?ob|c?fn|c?fl|fi|fe)=(?:\((\d+)\))? ?(.*)")


def main():
    names = {}
    objects = collections.Counter()
    current = None
    after_calls = False
    with open(sys.argv[1]) as dump:
        for line in dump:
            first = line[:1]
            if first.isdigit() or first in "+-*":
                if after_calls:  # the inclusive cost of a call
                    after_calls = False
                    continue
                fields = line.split()
                if len(fields) >= 2:
                    objects[current] += int(fields[1])
                continue
            if line.startswith("calls="):
                after_calls = True
                continue
            match = NAME.match(line.rstrip("\n"))
            if not match or not match.group(1).endswith("ob"):
                continue
            key, number, name = match.groups()
            if number is not None and name:
                names[number] = name
            if key == "ob":
                current = names.get(number, name) if number is not None else name
    print(f"{sum(objects.values())} total")
    for name, count in objects.most_common():
        print(f"{count} {name.rsplit('/', 1)[-1] if name else '?'}")


main()
