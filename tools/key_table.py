"""Makes what the keys' table (common/key_table.tsv) gives each front-end:

    key_table.py cpp TABLE OUT       the C++ rows for common/key_table.cpp
    key_table.py buttons TABLE       the page's buttons, one a line
    key_table.py help TABLE          the page's help items, one a line

The table's first column names each key; "-" leaves a column out."""

import sys

import tsv_table

CHARACTERS = {"Space": " ", "Comma": ",", "Period": ".", "Minus": "-", "Plus": "+",
              "Question": "?", "BracketLeft": "[", "BracketRight": "]"}
# Keys the toolkit reports as special keys, by their names in
# common/toolkit_codes.h and the page's SPECIAL_KEYS (viewer/shared.js).
SPECIALS = {"PageUp": "toolkit::keyPageUp", "PageDown": "toolkit::keyPageDown",
            "Home": "toolkit::keyHome"}
USAGE_KEYS_WIDTH = 17  # --help's key column, after two spaces, with the space after it


def rows(path):
    for row in tsv_table.rows(path):
        yield {name: (None if cell == "-" else cell) for name, cell in row.items()}


def character(row):
    name = row["key"]
    return CHARACTERS.get(name, name)


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def usage(row):
    if row["usage_keys"] is None:
        return None
    first, *more = row["usage_words"].split("|")
    text = "  " + row["usage_keys"].ljust(USAGE_KEYS_WIDTH) + first + "\n"
    for words in more:
        text += " " * (2 + USAGE_KEYS_WIDTH) + words + "\n"
    return text


def cpp(path, out):
    lines = ["// Made by tools/key_table.py from common/key_table.tsv: do not edit."]
    for row in rows(path):
        key = character(row)
        special = SPECIALS.get(row["key"])
        fields = ["0" if special else "'%s'" % ("\\'" if key == "'" else key),
                  special or "0", "KeyAction::" + row["action"],
                  c_string(row["help"]) if row["help"] else "nullptr",
                  c_string(usage(row)) if usage(row) else "nullptr"]
        lines.append("{" + ", ".join(fields) + "},")
    with open(out, "w", encoding="utf-8") as made:
        made.write("\n".join(lines) + "\n")


def html(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def buttons(path):
    for row in rows(path):
        if row["button"] is None:
            continue
        pressed = ' aria-pressed="false" data-flag="%s"' % row["flag"] if row["flag"] else ""
        key = ('data-special="%s"' % row["key"] if row["key"] in SPECIALS
               else 'data-key="%s"' % html(character(row)))
        print('<button id="%s" type="button"%s %s>%s</button>'
              % (row["button"], pressed, key, row["label"]))


def help_items(path):
    for row in rows(path):
        if row["page_help"] is not None:
            print("<li>%s</li>" % row["page_help"])


if __name__ == "__main__":
    command, table = sys.argv[1], sys.argv[2]
    if command == "cpp":
        cpp(table, sys.argv[3])
    elif command == "buttons":
        buttons(table)
    elif command == "help":
        help_items(table)
    else:
        raise SystemExit(__doc__)
