// The nesting guard against TinyXML itself: on any text, the depth the scan
// finds is never below the depth of the tree the library builds (texts the
// guard refuses are not handed to the library). A lower scan would let a
// deep document through to the library's recursion.
#include "core/xml_nesting.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/tinybind.h"
#include "fuzz_support.h"

namespace {

std::size_t treeDepth(const TiXmlNode& document) {
    std::size_t deepest = 0;
    std::vector<std::pair<const TiXmlNode*, std::size_t>> todo = {{&document, 0}};
    while (!todo.empty()) {
        auto [node, depth] = todo.back();
        todo.pop_back();
        if (depth > deepest) deepest = depth;
        for (const TiXmlElement* child = node->FirstChildElement(); child;
             child = child->NextSiblingElement())
            todo.emplace_back(child, depth + 1);
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    yb::fuzz::quietLog();
    // Padding: a UTF-8 lead byte at the very end makes the library step a
    // few bytes past the text's terminating NUL.
    std::string text = yb::fuzz::text(data, size);
    const std::size_t limit = 64;
    const XmlNesting scan =
        xmlNesting((text + std::string(4, '\0')).c_str(), TIXML_DEFAULT_ENCODING, limit);
    if (scan.depth > limit) return 0;
    TiXmlDocument document;
    tinybind::parse(document, text + std::string(4, '\0'));
    const std::size_t tree = treeDepth(document);
    if (tree > scan.depth) {
        std::fprintf(stderr, "the scan found depth %zu, the library built %zu\n", scan.depth, tree);
        std::abort();
    }
    return 0;
}
