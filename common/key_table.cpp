/*
 * Holds the key table and searches it row by row, by character or by special code; the first match
 * wins.
 */
#include "key_table.h"

#include "toolkit_codes.h"

namespace {

// Made at build time from common/key_table.tsv.
const KeyRow rows[] = {
#include <key_table.inc>
};

}  // namespace

const KeyRow* keyRowsBegin()
{
    return rows;
}

const KeyRow* keyRowsEnd()
{
    return rows + sizeof rows / sizeof rows[0];
}

const KeyRow* keyRow(unsigned char key)
{
    // Rows of special keys hold 0 in `key`, so 0 is kept from matching one of them.
    for (const KeyRow* row = keyRowsBegin(); row != keyRowsEnd(); ++row)
        if (key != 0 && row->key == key)
            return row;
    return nullptr;
}

const KeyRow* specialKeyRow(int code)
{
    for (const KeyRow* row = keyRowsBegin(); row != keyRowsEnd(); ++row)
        if (row->special != 0 && row->special == code)
            return row;
    return nullptr;
}
