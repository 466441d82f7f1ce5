// libxml2's SAX push parser over a (gzip-compressed) yum metadata document.
#include "sources/xml_subtree_reader.h"

#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

#include "core/error.h"
#include "core/tinybind.h"

namespace {

// How much decompressed data the parser gets at a time.
constexpr int chunkSize = 64 * 1024;

// libxml2 strings are UTF-8 bytes, so a plain cast is enough to use them as `char` text.
const char* text(const xmlChar* value) { return reinterpret_cast<const char*>(value); }

// Whether the element is named `name` as written, with its prefix.
bool writtenAs(const xmlChar* prefix, const xmlChar* local, std::string_view name) {
    // With prefix "rpm" and local "entry", only "rpm:entry" matches, not "entry". The `name.size()
    // > n` test guarantees that `name[n]` exists.
    if (!prefix) return name == text(local);
    const std::size_t n = std::strlen(text(prefix));
    return name.size() > n && name.compare(0, n, text(prefix)) == 0 && name[n] == ':' &&
           name.substr(n + 1) == text(local);
}

}  // namespace

// Only the input is opened here; the parser context is made in read.
XmlSubtreeReader::XmlSubtreeReader(const std::string& path) : input(path) {}

// The document that libxml2's default SAX2 handlers build for the document type is freed here,
// before the context.
XmlSubtreeReader::~XmlSubtreeReader() {
    if (!ctxt) return;
    if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);
    ctxt->myDoc = nullptr;
    xmlFreeParserCtxt(ctxt);
}

// This also returns null once a handler has thrown, so nothing more is built after the parser was
// stopped.
XmlSubtreeReader* XmlSubtreeReader::owner(void* context) {
    // Entities are parsed with contexts of their own, which share the
    // handlers; only the document's own context builds the tree.
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    auto* self = static_cast<XmlSubtreeReader*>(parser->_private);
    return self && self->ctxt == parser && !self->thrown ? self : nullptr;
}

// The line libxml2 counts for its current input; 0 when there is none.
long XmlSubtreeReader::line() const { return ctxt->input ? ctxt->input->line : 0; }

// Exceptions must not cross libxml2's C frames. The exception is therefore stored and the parser
// stopped, and parse rethrows it once xmlParseChunk has returned.
template <typename Call>
void XmlSubtreeReader::guarded(Call&& call) {
    try {
        call();
    } catch (...) {
        thrown = std::current_exception();
        xmlStopParser(ctxt);
    }
}

// `depth` counts the open elements of the whole document. At depth 0 the root's written name goes
// to the root handler. A wanted element at depth 1 starts a new tree, and deeper elements enter
// only while that tree is open. Example: in `<metadata><package><name/></package></metadata>`
// asking for "package", `<name>` is added at depth 2.
void XmlSubtreeReader::startElement(void* context, const xmlChar* local, const xmlChar* prefix,
                                    const xmlChar*, int, const xmlChar**, int attributeCount,
                                    int defaultedCount, const xmlChar** attributes) {
    XmlSubtreeReader* self = owner(context);
    if (!self) return;
    const int depth = self->depth++;
    XmlSubtree& tree = self->tree;
    if (depth == 0) {
        self->guarded([&] {
            (*self->rootHandler)(prefix ? text(prefix) + (":" + std::string(text(local)))
                                        : std::string(text(local)));
        });
        return;
    }
    if (!tree.building()) {
        if (depth != 1 || !writtenAs(prefix, local, self->wanted)) return;
        tree.clear();
    }
    self->guarded([&] {
        tree.startElement(text(prefix), text(local), self->line());
        // Attributes given by a DTD's defaults are not the document's.
        const int count = attributeCount - defaultedCount;
        // libxml2 passes five pointers per attribute: local name, prefix, URI, value start and
        // value end. The attributes defaulted by a DTD come last, so they are left out by
        // counting.
        for (int i = 0; i < count; ++i) {
            const xmlChar** a = attributes + std::ptrdiff_t{5} * i;
            if (a[1]) continue;  // prefixed: never asked for
            const xmlChar* value = a[3];
            const xmlChar* end = a[4];
            const int size = static_cast<int>(end - value);
            if (*end != 0) {
                // Taken from the document as it stands.
                tree.addAttribute(text(a[0]), {text(value), static_cast<std::size_t>(size)});
                continue;
            }
            // A copy made by the parser: references in it are still to be
            // resolved, as libxml2's own tree resolves them.
            xmlNodePtr list = xmlStringLenGetNodeList(self->ctxt->myDoc, value, size);
            xmlChar* joined = xmlNodeListGetString(self->ctxt->myDoc, list, 1);
            xmlFreeNodeList(list);
            std::unique_ptr<xmlChar, void (*)(void*)> owned(joined, xmlFree);
            tree.addAttribute(text(a[0]), joined ? std::string_view(text(joined)) : "");
        }
    });
}

// The depth goes down for every element. The handler runs when the tree's own root closes. The
// next wanted element clears the tree, so the handler must not keep references into it.
void XmlSubtreeReader::endElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    XmlSubtreeReader* self = owner(context);
    if (!self) return;
    --self->depth;
    XmlSubtree& tree = self->tree;
    if (!tree.building()) return;
    tree.endElement();
    if (!tree.building()) self->guarded([&] { (*self->elementHandler)(tree); });
}

// Text and other nodes outside a wanted element are dropped.
void XmlSubtreeReader::addNode(void* context, XmlSubtree::Kind kind, const xmlChar* data,
                               int size) {
    XmlSubtreeReader* self = owner(context);
    if (!self || !self->tree.building()) return;
    self->guarded([&] {
        if (kind == XmlSubtree::Kind::text || kind == XmlSubtree::Kind::cdata)
            self->tree.addText(kind, {text(data), static_cast<std::size_t>(size)}, self->line());
        else
            self->tree.addOther(kind, self->line());
    });
}

void XmlSubtreeReader::characters(void* context, const xmlChar* data, int size) {
    addNode(context, XmlSubtree::Kind::text, data, size);
}

void XmlSubtreeReader::cdata(void* context, const xmlChar* data, int size) {
    addNode(context, XmlSubtree::Kind::cdata, data, size);
}

void XmlSubtreeReader::comment(void* context, const xmlChar*) {
    addNode(context, XmlSubtree::Kind::comment, nullptr, 0);
}

void XmlSubtreeReader::instruction(void* context, const xmlChar*, const xmlChar*) {
    addNode(context, XmlSubtree::Kind::instruction, nullptr, 0);
}

void XmlSubtreeReader::reference(void* context, const xmlChar*) {
    addNode(context, XmlSubtree::Kind::reference, nullptr, 0);
}

// This reads `_private` directly rather than going through owner, so problems are still kept after
// a handler has thrown. Only the first problem is kept, whatever its level, warnings included.
void XmlSubtreeReader::keepError(void* context, xmlErrorPtr problem) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    auto* self = parser ? static_cast<XmlSubtreeReader*>(parser->_private) : nullptr;
    if (!self || !self->message.empty() || !problem) return;
    self->code = problem->code;
    self->message = problem->message ? problem->message : "XML error";
    while (!self->message.empty() && self->message.back() == '\n') self->message.pop_back();
    self->row = problem->line;
    self->column = problem->int2;
}

// The printf-style callbacks print nothing; problems arrive structured through keepError.
void XmlSubtreeReader::ignoreMessage(void*, const char*, ...) {}

// The input is checked first; otherwise the first kept problem, or "XML error", is raised.
void XmlSubtreeReader::fail() const {
    input.check();
    throw tinybind::parse_err(code, message.empty() ? "XML error" : message, row, column);
}

// A handler's exception takes precedence over whatever the parser reports. A nonzero result or a
// document that is not well formed ends in fail.
void XmlSubtreeReader::parse(const char* data, int size, bool last) {
    const int result = xmlParseChunk(ctxt, data, size, last ? 1 : 0);
    if (thrown) std::rethrow_exception(thrown);
    if (result != 0 || !ctxt->wellFormed) fail();
}

void XmlSubtreeReader::read(std::string_view name, const RootHandler& onRoot,
                            const ElementHandler& onElement) {
    // `name` and both handlers are kept by reference or pointer, so they must outlive this call.
    wanted = name;
    rootHandler = &onRoot;
    elementHandler = &onElement;

    // xmlSAXVersion fills in libxml2's SAX2 defaults, and the assignments below then override
    // them. Ignorable white space goes to `characters`, like any other text.
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    // libxml2's own handlers keep the document type and its entities;
    // elements and their content are ours.
    xmlSAXVersion(&handler, 2);
    handler.startElementNs = &startElement;
    handler.endElementNs = &endElement;
    handler.characters = &characters;
    handler.ignorableWhitespace = &characters;
    handler.cdataBlock = &cdata;
    handler.comment = &comment;
    handler.processingInstruction = &instruction;
    handler.reference = &reference;
    handler.serror = &keepError;
    handler.warning = &ignoreMessage;
    handler.error = &ignoreMessage;
    handler.fatalError = &ignoreMessage;

    // The first four bytes tell the encoding.
    char head[4];
    // With fewer than four bytes, nothing goes to the context, and those bytes start the first
    // chunk instead.
    const std::size_t headSize = input.read(head, sizeof head);
    const bool whole = headSize == sizeof head;
    ctxt = xmlCreatePushParserCtxt(&handler, nullptr, whole ? head : nullptr, whole ? 4 : 0,
                                   input.path.c_str());
    if (!ctxt) throw tinybind::err(-1, "File " + input.path + " cannot be read");
    // Set before any chunk is parsed, so that owner and keepError find this object from the first
    // callback on.
    ctxt->_private = this;
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_HUGE);
    // Line numbers feed line(). Dictionary names stay valid as long as the context does, which the
    // prefix and local names in XmlSubtree need.
    ctxt->linenumbers = 1;
    ctxt->dictNames = 1;

    // Each piece is parsed once the next one is read, so that the last one
    // goes with the end of the document.
    std::unique_ptr<char[]> buffers(new char[std::size_t{2} * chunkSize]);
    char* current = buffers.get();
    char* next = current + chunkSize;
    // A 3-byte file gives headSize 3, so `size` is 3. The next read returns 0, and a single
    // parse(current, 3, true) ends the document. An empty file parses 0 bytes with `last` true.
    std::size_t size = whole ? 0 : headSize;
    std::memcpy(current, head, size);
    size += input.read(current + size, chunkSize - size);
    while (true) {
        std::size_t more = 0;
        if (size) {
            try {
                more = input.read(next, chunkSize);
            } catch (const error&) {
                // What came before the damage is read as far as it goes.
                parse(current, static_cast<int>(size), false);
                throw;
            }
        }
        // `more == 0` marks this as the last piece. Otherwise the buffers swap and the piece just
        // read is parsed next.
        parse(current, static_cast<int>(size), more == 0);
        if (more == 0) break;
        std::swap(current, next);
        size = more;
    }
    // A problem that did not stop parsing still makes the whole read fail at the end.
    if (!message.empty()) fail();
}
