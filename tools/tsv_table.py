"""The project's tables: tab-separated rows after a line of column names,
with '#' lines and blank lines passed over."""


def rows(path):
    """Each row of the table at `path` as a dict of its columns."""
    with open(path, encoding="utf-8") as table:
        lines = [line.rstrip("\n") for line in table if line.strip() and not line.startswith("#")]
    names = lines[0].split("\t")
    for line in lines[1:]:
        cells = line.split("\t")
        if len(cells) != len(names):
            raise SystemExit("%s: %d columns, not %d: %s" % (path, len(cells), len(names), line))
        yield dict(zip(names, cells))
