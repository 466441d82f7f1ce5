// One element of an XML document with everything inside it, in flat arrays.
#include "sources/xml_subtree.h"

namespace {

// libxml2 keeps a node's line in 16 bits: from 65535 on, the line is 65535.
constexpr long lineCap = 65535;

std::uint16_t capped(long line) {
    return static_cast<std::uint16_t>(line < 0 ? 0 : line < lineCap ? line : lineCap);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

void XmlSubtree::clear() {
    nodes.clear();
    attrs.clear();
    chars.clear();
    open.clear();
}

XmlSubtree::Index XmlSubtree::append(Kind kind, long line) {
    const Index index = static_cast<Index>(nodes.size());
    Node& node = nodes.emplace_back();
    node.kind = kind;
    node.line = capped(line);
    if (open.empty()) return index;
    Node& parent = nodes[open.back()];
    node.parent = open.back();
    node.prev = parent.last;
    if (parent.last == none)
        parent.first = index;
    else
        nodes[parent.last].next = index;
    parent.last = index;
    return index;
}

void XmlSubtree::startElement(const char* prefix, const char* local, long line) {
    const Index index = append(Kind::element, line);
    Node& node = nodes[index];
    if (prefix) node.prefix = prefix;
    node.local = local;
    node.attributes = static_cast<Index>(attrs.size());
    open.push_back(index);
}

void XmlSubtree::addAttribute(const char* name, std::string_view value) {
    attrs.push_back({name, chars.size(), value.size()});
    chars.append(value);
    ++nodes[open.back()].attributeCount;
}

void XmlSubtree::endElement() { open.pop_back(); }

void XmlSubtree::addText(Kind kind, std::string_view data, long line) {
    const Index last = nodes[open.back()].last;
    if (last != none && nodes[last].kind == kind) {
        Node& node = nodes[last];
        if (node.offset + node.size == chars.size()) {
            chars.append(data);
            node.size += data.size();
            return;
        }
        // Not the newest text (cannot happen while building in order):
        // move it to the end first.
        const std::string earlier(textOf(node));
        node.offset = chars.size();
        chars.append(earlier);
        chars.append(data);
        node.size += data.size();
        return;
    }
    // The line of a text is where the parser stood after its first piece.
    Node& node = nodes[append(kind, line)];
    node.offset = chars.size();
    node.size = data.size();
    chars.append(data);
}

void XmlSubtree::addOther(Kind kind, long line) { append(kind, line); }

std::string XmlSubtree::name(Index element) const {
    const Node& node = nodes[element];
    std::string written;
    if (!node.prefix.empty()) {
        written = node.prefix;
        written += ':';
    }
    written += node.local;
    return written;
}

bool XmlSubtree::named(const Node& node, std::string_view name) const {
    if (node.kind != Kind::element) return false;
    if (node.prefix.empty()) return name == node.local;
    const std::size_t n = node.prefix.size();
    return name.size() == n + 1 + node.local.size() && name.compare(0, n, node.prefix) == 0 &&
           name[n] == ':' && name.substr(n + 1) == node.local;
}

XmlSubtree::Index XmlSubtree::child(Index element, std::string_view name) const {
    for (Index i = nodes[element].first; i != none; i = nodes[i].next)
        if (named(nodes[i], name)) return i;
    return none;
}

XmlSubtree::Index XmlSubtree::nextSibling(Index element, std::string_view name) const {
    for (Index i = nodes[element].next; i != none; i = nodes[i].next)
        if (named(nodes[i], name)) return i;
    return none;
}

std::string_view XmlSubtree::attribute(Index element, std::string_view name) const {
    const Node& node = nodes[element];
    for (Index i = node.attributes; i < node.attributes + node.attributeCount; ++i)
        if (name == attrs[i].name) return {chars.data() + attrs[i].offset, attrs[i].size};
    return {};
}

std::string XmlSubtree::text(Index element, bool& found, bool& single) const {
    found = false;
    single = true;
    bool inText = false;  // text and CDATA next to each other make one text
    std::string out;
    bool blank = false;
    for (Index i = nodes[element].first; i != none; i = nodes[i].next) {
        const Node& node = nodes[i];
        if (node.kind != Kind::text && node.kind != Kind::cdata) {
            inText = false;
            continue;
        }
        const std::string_view content = textOf(node);
        if (node.kind == Kind::text && !inText) {
            // White space alone between elements is no text.
            std::size_t c = 0;
            while (c < content.size() && isBlank(content[c])) ++c;
            if (c == content.size()) continue;
        }
        if (found && !inText) single = false;
        found = true;
        inText = true;
        for (char c : content) {
            if (isBlank(c)) {
                blank = !out.empty();
                continue;
            }
            if (blank) out += ' ';
            blank = false;
            out += c;
        }
    }
    return out;
}

long XmlSubtree::lineOf(Index index, int depth) const {
    // libxml2's own rules: a node whose line is capped looks at its first
    // child, else its next, else its previous sibling, five nodes deep at
    // most; a node that keeps no line (CDATA, entity reference) takes the
    // line of the node before it or of its parent.
    if (depth >= 5 || index == none) return -1;
    const Node& node = nodes[index];
    auto lined = [](Kind kind) {
        return kind == Kind::element || kind == Kind::text || kind == Kind::comment ||
               kind == Kind::instruction;
    };
    long result = -1;
    if (lined(node.kind)) {
        if (node.line == lineCap) {
            if (node.kind == Kind::element && node.first != none)
                result = lineOf(node.first, depth + 1);
            else if (node.next != none)
                result = lineOf(node.next, depth + 1);
            else if (node.prev != none)
                result = lineOf(node.prev, depth + 1);
        }
        if (result == -1 || result == lineCap) result = node.line;
    } else if (node.prev != none && lined(nodes[node.prev].kind)) {
        result = lineOf(node.prev, depth + 1);
    } else if (node.parent != none) {
        result = lineOf(node.parent, depth + 1);
    }
    return result;
}
