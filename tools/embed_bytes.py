"""Writes a file's bytes as C++ source, for data the programs carry inside:

    embed_bytes.py INPUT OUTPUT NAME

OUTPUT defines `extern const unsigned char NAME[]` and
`extern const unsigned long NAME_size`. The bytes go out as a plain list of
numbers, many to a line, which compilers read quickly and -Wpedantic accepts
(a string literal this long would be over its limit)."""

import sys


def main(source, target, name):
    with open(source, "rb") as data:
        data = data.read()
    lines = []
    for start in range(0, len(data), 32):
        lines.append(",".join(str(byte) for byte in data[start:start + 32]))
    text = ("// Made by tools/embed_bytes.py from %s.\n" % source.replace("\\", "/").split("/")[-1]
            + "extern const unsigned char %s[];\n" % name
            + "extern const unsigned long %s_size;\n" % name
            + "const unsigned char %s[] = {\n" % name
            + ",\n".join(lines)
            + "\n};\n"
            + "const unsigned long %s_size = %d;\n" % (name, len(data)))
    with open(target, "w", encoding="ascii", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
