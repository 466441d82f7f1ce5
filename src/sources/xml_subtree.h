// One element of an XML document with everything inside it, as a streaming
// reader hands it over: names as written ("rpm:entry"), attributes, texts and
// the other nodes in document order, and the line each node was read on.
// The nodes live in a few flat arrays that clear() empties without letting
// their storage go, so reading element after element of a large document
// allocates next to nothing once the largest element has been seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class XmlSubtree {
public:
    using Index = std::uint32_t;
    static constexpr Index none = UINT32_MAX;

    enum class Kind : std::uint8_t { element, text, cdata, comment, instruction, reference };

    // ---- Building, in document order --------------------------------------

    // Forgets every node; the storage stays for the next element.
    void clear();
    // Whether an element is still open (the root's end not seen yet).
    bool building() const { return !open.empty(); }
    // Starts an element inside the innermost open one (the first is the
    // root). `prefix` (null when none) and `local` must stay valid as long as
    // the tree is read: the parser's dictionary keeps them. `line` as the
    // parser counts it.
    void startElement(const char* prefix, const char* local, long line);
    // An attribute of the element just started; only attributes without a
    // prefix are kept, as only those are asked for.
    void addAttribute(const char* name, std::string_view value);
    void endElement();
    // A piece of character data. Pieces of plain text that follow each other
    // make one text node; CDATA sections that follow each other make one
    // CDATA node. `line`: where the parser stands after the piece.
    void addText(Kind kind, std::string_view data, long line);
    // A comment, processing instruction or entity reference.
    void addOther(Kind kind, long line);

    // ---- Reading ----------------------------------------------------------

    static constexpr Index root() { return 0; }
    // The element's name as written, with its prefix.
    std::string name(Index element) const;
    // The first child element of that name, or none.
    Index child(Index element, std::string_view name) const;
    // The next sibling element of that name, or none.
    Index nextSibling(Index element, std::string_view name) const;
    // The attribute's value; empty when absent.
    std::string_view attribute(Index element, std::string_view name) const;
    // The element's only text (CDATA counts as text), with its white space
    // condensed: leading and trailing blanks dropped, inner runs made one
    // blank. `found` tells whether there was a text at all; `single` whether
    // there was only one (texts split by a comment or an element are two).
    std::string text(Index element, bool& found, bool& single) const;
    // The node's line as libxml2's tree reports it: lines from 65535 on are
    // kept as 65535, and such a node borrows the line of a node near it.
    long line(Index node) const { return lineOf(node, 0); }

private:
    struct Node {
        Kind kind;
        std::uint16_t line;
        Index parent = none;
        Index next = none;
        Index prev = none;
        Index first = none;  // first child
        Index last = none;   // last child
        // element: its name; others: the text in `chars`
        std::string_view prefix;  // empty when none
        std::string_view local;
        std::size_t offset = 0;
        std::size_t size = 0;
        Index attributes = 0;  // first attribute in `attrs`
        Index attributeCount = 0;
    };
    struct Attribute {
        std::string_view name;
        std::size_t offset;
        std::size_t size;
    };

    Index append(Kind kind, long line);
    bool named(const Node& node, std::string_view name) const;
    std::string_view textOf(const Node& node) const {
        return {chars.data() + node.offset, node.size};
    }
    long lineOf(Index node, int depth) const;

    std::vector<Node> nodes;
    std::vector<Attribute> attrs;
    std::string chars;
    std::vector<Index> open;  // the open elements, innermost last
};
