// How deeply the XML library would nest the elements of a text, found without
// recursion. TinyXML reads nested elements by recursion, so a document nested
// some hundred thousand levels deep (which a hostile server can send in a few
// hundred kilobytes) overflows the stack. The readers measure a document with
// this scan first and refuse one nested deeper than any real one could be.
//
// The scan follows TinyXML's own reading step by step (it uses the library's
// own character, name, text and entity readers), so that no construct can
// hide an element from it: a comment, a CDATA section, a quoted attribute, an
// entity or a UTF-8 sequence consumes exactly what it consumes in the library,
// and the scan stops where the library stops with an error.
#pragma once

#include <tinyxml.h>

#include <cstddef>

struct XmlNesting {
    // The deepest nesting of elements met: 1 for a lone root element. The
    // scan stops early once it exceeds the limit it was given.
    std::size_t depth = 0;
    // Where an element first went past the limit (1-based); 0 when none did.
    int row = 0;
    int col = 0;
};

// Scans the NUL-terminated `text` as TiXmlDocument::Parse would read it with
// `encoding`, up to the first element nested deeper than `limit`.
XmlNesting xmlNesting(const char* text, TiXmlEncoding encoding, std::size_t limit);
