"""The expected window contents of every group, read from groups.tsv beside
this file: ROW_LABELS (rows 1 to 6) and GROUPS, by number, as
(percent, [tt1, tt2, %, Ta1, Ta2, T0 texts with "."])."""

import os

ROW_LABELS = []
GROUPS = {}

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "groups.tsv"),
          encoding="utf-8") as table:
    for line in table:
        fields = line.rstrip("\n").split("\t")
        if fields[0] == "rows":
            ROW_LABELS = fields[1:7]
        elif fields[0] == "group":
            GROUPS[int(fields[1])] = (fields[2], fields[3:9])


def caption(group):
    """The label's caption of a group, as the window shows it."""
    return f"Группа №{group}   {GROUPS[group][0]}"
