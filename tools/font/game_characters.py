#!/usr/bin/env python3
"""Prints every character the game can show, one line of text: printable ASCII (numbers, scores,
English), every character in the strings of the content folder's JSON files, in the string
literals of the game's sources and in the translations' catalogues. The bundled font is cut down
to these glyphs.

    game_characters.py OUTPUT CONTENT_DIR SOURCE_DIR PO_DIR
"""
import json
import os
import re
import sys

# A C++ string literal, plain, u8 or raw R"(...)" (raw strings with a delimiter are read too).
LITERAL = re.compile(r'(?:u8)?R"([^(\s]*)\((.*?)\)\1"|(?:u8)?"((?:[^"\\\n]|\\.)*)"', re.S)
PO_TEXT = re.compile(r'^(?:msgid|msgstr(?:\[\d+\])?)?\s*"((?:[^"\\]|\\.)*)"', re.M)


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


def files(folder, suffixes):
    for top, _, names in os.walk(folder):
        for name in sorted(names):
            if name.endswith(suffixes):
                yield os.path.join(top, name)


def main():
    output, content, source, po = sys.argv[1:5]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in files(content, (".json",)):
        with open(path, encoding="utf-8") as f:
            for text in json_strings(json.load(f)):
                chars.update(text)
    for path in files(source, (".cpp", ".h")):
        with open(path, encoding="utf-8") as f:
            for raw, plain in ((m.group(2), m.group(3)) for m in LITERAL.finditer(f.read())):
                chars.update(raw if raw is not None else plain)
    if os.path.isdir(po):
        for path in files(po, (".po", ".pot")):
            with open(path, encoding="utf-8") as f:
                for m in PO_TEXT.finditer(f.read()):
                    chars.update(m.group(1))
    text = "".join(sorted(c for c in chars if c.isprintable() or c == " "))
    with open(output + ".new", "w", encoding="utf-8") as f:
        f.write(text + "\n")
    # Rewritten only when it changed, so the font is cut again only when a text needs it.
    if not os.path.exists(output) or open(output, encoding="utf-8").read() != text + "\n":
        os.replace(output + ".new", output)
    else:
        os.remove(output + ".new")


if __name__ == "__main__":
    main()
