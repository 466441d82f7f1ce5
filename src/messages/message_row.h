// A message table as data: the rows of (key, text) of one table of one
// language, in the order the catalogue assigns them.
#pragma once

struct MessageRow {
    const char* key;
    const char* text;
};
