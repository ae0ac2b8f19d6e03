#!/usr/bin/env python3
"""Writes the text mode's translations as a C++ table, from the catalogues.

Usage: catalogue_table.py OUTPUT CONTEXT CATALOGUE...

Each CATALOGUE is a Qt Linguist file, plorex_LANG.ts. The table holds, per
language, every message of CONTEXT that has a translation, sorted by its
source text: the source as the program's sources spell it (UTF-8), the
translation in Windows-1251 (the character set the text mode converts from). A text the catalogue keeps for a text the program no
longer has ("vanished", "obsolete") is left out, as lrelease leaves it out of
the compiled catalogue; so is an empty translation. The build runs this
whenever a catalogue changes, so the text mode says what the window says.
"""
import os
import re
import sys
import xml.etree.ElementTree as tree


def literal(text, encoding):
    """A C++ string literal of the text's bytes in the encoding."""
    pieces = []
    for byte in text.encode(encoding):
        char = chr(byte)
        if char == "\\" or char == '"':
            pieces.append("\\" + char)
        elif 0x20 <= byte < 0x7F:
            pieces.append(char)
        else:
            # Octal, three digits: a following digit cannot extend it.
            pieces.append(f"\\{byte:03o}")
    return '"' + "".join(pieces) + '"'


def messages(path, context_name):
    for context in tree.parse(path).getroot().iter("context"):
        if context.findtext("name") != context_name:
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("vanished", "obsolete"):
                continue
            text = translation.text or ""
            if not text:
                continue
            yield message.findtext("source") or "", text


def main():
    output, context_name, *catalogues = sys.argv[1:]
    languages = []
    for path in sorted(catalogues):
        match = re.fullmatch(r"plorex_([A-Za-z_]+)\.ts", os.path.basename(path))
        if not match:
            sys.exit(f"{path}: not named plorex_LANG.ts")
        entries = sorted(messages(path, context_name), key=lambda entry: entry[0].encode("utf-8"))
        languages.append((match.group(1), entries))

    lines = [
        "// Written by translations/catalogue_table.py from the catalogues; do not edit.",
        '#include "text/catalogue.h"',
        "",
        "namespace text::catalogue {",
        "namespace {",
        "",
    ]
    for language, entries in languages:
        lines.append(f"constexpr Message k_{language}[] = {{")
        for source, translation in entries:
            lines.append(f"    {{{literal(source, 'utf-8')},\n     {literal(translation, 'cp1251')}}},")
        lines.append("};")
        lines.append("")
    if languages:
        lines.append("constexpr Language kLanguages[] = {")
        for language, _ in languages:
            lines.append(f'    {{"{language}", k_{language}}},')
        lines.append("};")
        table = "kLanguages"
    else:
        table = "{}"
    lines += ["", "}  // namespace", "", "std::span<const Language> Languages() {",
              f"    return {table};", "}", "", "}  // namespace text::catalogue", ""]
    text = "\n".join(lines)
    with open(output, "w", encoding="ascii") as out:
        out.write(text)


if __name__ == "__main__":
    main()
