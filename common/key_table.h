// The keys for watching the figure change, from one table
// (common/key_table.tsv): what each does, its line in the window's help
// and in --help. The page's buttons and help items come from the same
// table at build time (tools/key_table.py).
#pragma once

#include <cstddef>

enum class KeyAction {
    followChanges,
    pause,
    stepBack,
    stepForward,
    pen,
    slower,
    faster,
    colour,
    numbers,
    help,
    stateLine,
    copies,
    zoomCopy,
    newParts,
    followPoint,
    pointBack,
    pointOn,
    pointTrail,
    record,
    fullScreen,
    lessonLine,
    nextStep,
    previousStep,
    firstStep,
};

struct KeyRow {
    unsigned char key;  // 0 for a special key
    int special;        // the toolkit's code of a special key (common/toolkit_codes.h), or 0
    KeyAction action;
    const char* helpLine;  // the window's help line, or null where the row above has it
    const char* usage;     // --help's lines, or null likewise
};

// The table's rows, in the order of the page's buttons.
const KeyRow* keyRowsBegin();
const KeyRow* keyRowsEnd();

// The row of `key`, or null for a key the table does not have.
const KeyRow* keyRow(unsigned char key);
// The row of the special key `code`, or null likewise.
const KeyRow* specialKeyRow(int code);
