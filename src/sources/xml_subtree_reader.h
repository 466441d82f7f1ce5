// A yum metadata document, gzip-compressed or plain, read with libxml2's SAX
// push parser: the primary list runs to hundreds of megabytes, so only one
// element under the root is held at a time, as a light XmlSubtree, and no
// libxml2 tree is built.
#pragma once

#include <libxml/parser.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "sources/gzip_file.h"
#include "sources/xml_subtree.h"

class XmlSubtreeReader {
public:
    // Opens `path`. Raises `error` (4, 1, 1, 2) when it cannot be opened.
    explicit XmlSubtreeReader(const std::string& path);
    ~XmlSubtreeReader();
    XmlSubtreeReader(const XmlSubtreeReader&) = delete;
    XmlSubtreeReader& operator=(const XmlSubtreeReader&) = delete;

    // The root element's name as written, as soon as its start tag is read.
    using RootHandler = std::function<void(const std::string& name)>;
    // One element named as asked right under the root, with all inside it,
    // once its end tag is read; the tree is valid during the call only.
    using ElementHandler = std::function<void(const XmlSubtree& tree)>;

    // Reads the document to its end, handing over the root's name and every
    // element under the root that is named `name` (as written, with its
    // prefix). An exception out of a handler ends the reading and passes on.
    // Raises the decompression error; tinybind::err when the parser cannot
    // be made; tinybind::parse_err for a document that does not parse, and
    // at the end for one on which libxml2 reported any problem (the first
    // one reported, warnings included).
    void read(std::string_view name, const RootHandler& onRoot, const ElementHandler& onElement);

    GzipFile input;

private:
    static XmlSubtreeReader* owner(void* context);
    static void startElement(void* context, const xmlChar* local, const xmlChar* prefix,
                             const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                             int attributeCount, int defaultedCount, const xmlChar** attributes);
    static void endElement(void* context, const xmlChar* local, const xmlChar* prefix,
                           const xmlChar* uri);
    // A text or CDATA piece, or another node, inside the tree being built.
    static void addNode(void* context, XmlSubtree::Kind kind, const xmlChar* data, int size);
    static void characters(void* context, const xmlChar* text, int size);
    static void cdata(void* context, const xmlChar* text, int size);
    static void comment(void* context, const xmlChar* text);
    static void instruction(void* context, const xmlChar* target, const xmlChar* data);
    static void reference(void* context, const xmlChar* name);
    static void keepError(void* context, xmlErrorPtr problem);
    static void ignoreMessage(void* context, const char* format, ...);

    long line() const;
    // Runs a handler; an exception is kept and stops the parser.
    template <typename Call>
    void guarded(Call&& call);
    // Hands `size` bytes to the parser; raises what the handlers or the
    // parser met.
    void parse(const char* data, int size, bool last);
    [[noreturn]] void fail() const;

    xmlParserCtxtPtr ctxt = nullptr;
    std::string_view wanted;
    const RootHandler* rootHandler = nullptr;
    const ElementHandler* elementHandler = nullptr;
    XmlSubtree tree;
    int depth = 0;  // elements open
    std::exception_ptr thrown;
    int code = 0;
    std::string message;
    int row = 0;
    int column = 0;
};
