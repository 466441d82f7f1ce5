// The protocol documents of the web backend: the envelope and status answers,
// the request readers with their error texts, the preferences both ways, the
// progress, log and icon answers.
#include "web/backend_protocol.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "installers/bsd_ports_configurator.h"
#include "support/caught.h"
#include "sys/options.h"

using yb::test::caught;

namespace {

std::string printed(const TiXmlNode& node) {
    std::ostringstream text;
    text << node;
    return text.str();
}

// The answer's root as compact text.
std::string answer(BackendProtocol& protocol) { return printed(*protocol.answerRoot().node); }

// A request document to read from.
class Request {
public:
    // Wraps the body in a request element, so every reader sees a root named "request"; that is
    // the tag the readers' error texts name. A parse error is only reported, and the test goes on.
    explicit Request(const std::string& body) {
        document.Parse(("<request>" + body + "</request>").c_str());
        EXPECT_FALSE(document.Error()) << document.ErrorDesc();
    }
    // Builds the element from this document's root pointer, so it is used only while its Request
    // is alive.
    tinybind::element root() { return tinybind::element(document.RootElement()); }

private:
    TiXmlDocument document;
};

// The message of whatever a reader throws: tinybind::err or error.
template <class Action>
std::string failure(Action action) {
    // Maps each of the two thrown kinds to a text whose prefix tells them apart: "user: " for
    // tinybind::err, the class name for error. The tables below compare against these prefixes.
    // When the action throws nothing, the sentinel "nothing thrown" shows up as a plain mismatch
    // rather than a crash.
    try {
        action();
    } catch (const tinybind::err& e) {
        return "user: " + e.message;
    } catch (const error& e) {
        return std::string(e.get_class_name()) + ": " + e.get_messages();
    }
    return "nothing thrown";
}

}  // namespace

// Before prepareAnswer there is no answer document, and asking for one throws an error whose
// messages name BackendProtocol. After prepareAnswer, the bare answer already carries the XML
// declaration and status "ok".
TEST(BackendProtocolAnswers, EnvelopeAndGenericAnswers) {
    BackendProtocol protocol;
    EXPECT_NE(caught([&] { protocol.answerDocument(); }).get_messages().find("BackendProtocol"),
              std::string::npos);
    protocol.prepareAnswer();
    EXPECT_EQ(printed(protocol.answerDocument()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>"
              "<yarrowby status=\"ok\" />");

    // Every case runs on the same protocol object, each after a fresh prepareAnswer. So each
    // expected root also shows that prepareAnswer drops whatever the previous case wrote.
    struct Case {
        const char* name;
        std::function<void(BackendProtocol&)> write;
        std::string root;
    } cases[] = {
        {"ok", [](BackendProtocol& p) { p.sendOk(); }, "<yarrowby status=\"ok\" />"},
        {"page", [](BackendProtocol& p) { p.sendPage("releases"); },
         "<yarrowby status=\"ok\"><page id=\"releases\" /></yarrowby>"},
        {"bad page without history", [](BackendProtocol& p) { p.sendBadPage(""); },
         "<yarrowby status=\"bad_page\"><page id=\"\" /></yarrowby>"},
        {"error keeps what was written",
         [](BackendProtocol& p) {
             // The error keeps the page element written before it; only the status and the two
             // attributes are added. Newlines in the message come out as &#x0A; inside the
             // attribute.
             p.sendPage("params");
             p.sendError("broken\nline\n", "internal");
         },
         "<yarrowby status=\"error\" error_message=\"broken&#x0A;line&#x0A;\" "
         "error_class=\"internal\"><page id=\"params\" /></yarrowby>"},
        {"warning after other elements",
         [](BackendProtocol& p) {
             // The warning is appended after children already present, and its text is escaped, so
             // "a <b> & c" stays readable as text.
             appendElement(*p.answerRoot().node, "products");
             p.sendWarning("a <b> & c");
         },
         "<yarrowby status=\"warning\"><products /><warning>a &lt;b&gt; &amp; c</warning>"
         "</yarrowby>"},
        {"self-upgrade running", [](BackendProtocol& p) { p.sendPrepareSelfUpgrade(); },
         "<yarrowby status=\"prepare_self_upgrade\" />"},
        {"self-upgrade ready", [](BackendProtocol& p) { p.sendStartSelfUpgrade(); },
         "<yarrowby status=\"start_self_upgrade\" />"},
        {"empty best-with list", [](BackendProtocol& p) { p.sendBestwithInfo({}); },
         "<yarrowby status=\"warning\"><bestwith_info /></yarrowby>"},
        {"best-with list in order",
         [](BackendProtocol& p) {
             // Products and their best-with entries come out in the order given. A product with an
             // empty list prints as a self-closing element, and even an empty list answers with
             // status "warning".
             p.sendBestwithInfo(
                 {{"webloom",
                   "Webloom",
                   "4.1.0",
                   {{"tavik", "Tavik", "9.5.4", "10.0.0"}, {"ozrin", "Ozrin", "2.1.0", "2.0.0"}}},
                  {"tavik", "Tavik", "10.0.0", {}}});
         },
         "<yarrowby status=\"warning\"><bestwith_info>"
         "<product id=\"webloom\" description=\"Webloom\" version=\"4.1.0\">"
         "<bestwith id=\"tavik\" description=\"Tavik\" version=\"9.5.4\" instead_of=\"10.0.0\" />"
         "<bestwith id=\"ozrin\" description=\"Ozrin\" version=\"2.1.0\" instead_of=\"2.0.0\" />"
         "</product><product id=\"tavik\" description=\"Tavik\" version=\"10.0.0\" />"
         "</bestwith_info></yarrowby>"},
    };
    // Each case name is streamed with its failure so a mismatch says which writer broke.
    for (const Case& c : cases) {
        protocol.prepareAnswer();
        c.write(protocol);
        EXPECT_EQ(answer(protocol), c.root) << c.name;
    }
}

TEST(BackendProtocolReaders, RequestDataAndItsErrors) {
    {
        // A locale element without a name reads as "". Only a missing locale element is refused,
        // and that is an internal error whose message ends in a newline.
        Request request("<command value=\"set_locale\"/><locale name=\"de_DE\"/>");
        EXPECT_EQ(BackendProtocol::parseSetLocale(request.root()), "de_DE");
        Request noName("<command value=\"set_locale\"/><locale/>");
        EXPECT_EQ(BackendProtocol::parseSetLocale(noName.root()), "");
        Request missing("<command value=\"set_locale\"/>");
        EXPECT_EQ(failure([&] { BackendProtocol::parseSetLocale(missing.root()); }),
                  "internal: Invalid 'set_locale' request: not found child element locale in "
                  "element request\n");
    }
    {
        // Attributes left out default: installation_type to "" and customize to false, as the
        // second product shows.
        Request request(
            "<command value=\"product_selection\"/><products>"
            "<product id=\"tavik\" release_id=\"r10\" installation_type=\"typical\" "
            "customize=\"yes\"/><product id=\"webloom\" release_id=\"w4\"/></products>");
        const auto list = BackendProtocol::parseProductSelection(request.root());
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].id, "tavik");
        EXPECT_EQ(list[0].release_id, "r10");
        EXPECT_EQ(list[0].installation_type, "typical");
        EXPECT_TRUE(list[0].customize);
        EXPECT_EQ(list[1].installation_type, "");
        EXPECT_FALSE(list[1].customize);
        // An empty products element yields an empty list, not an error.
        Request empty("<command/><products/>");
        EXPECT_TRUE(BackendProtocol::parseProductSelection(empty.root()).empty());
    }
    {
        Request request(
            "<command/><products><product id=\"tavik\"><components><component id=\"core\"/>"
            "<component id=\"mail\"/></components></product></products>");
        // Component ids come back in document order.
        const auto list = BackendProtocol::parseComponentSelection(request.root());
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].components, (std::vector<std::string>{"core", "mail"}));
    }
    // enabled="false" reads as false; the refusal table shows that leaving the attribute out
    // throws instead.
    Request icon("<command value=\"get_product_icon\" prod_id=\"tavik\" enabled=\"false\"/>");
    EXPECT_EQ(BackendProtocol::parseProductIconRequest(icon.root()).prod_id, "tavik");
    EXPECT_FALSE(BackendProtocol::parseProductIconRequest(icon.root()).enabled);

    struct Refusal {
        const char* body;
        std::function<void(tinybind::element)> read;
        std::string message;
    } refusals[] = {
        {"<command/>\n<products>\n<product id=\"t\" customize=\"1\"/></products>",
         [](tinybind::element r) { BackendProtocol::parseProductSelection(r); },
         "user: There is incorrect boolean attribute 'customize' in element product (row:3 "
         "col:1). Must be 'true' or 'false'."},
        {"<command/>", [](tinybind::element r) { BackendProtocol::parseProductSelection(r); },
         "user: There is no child element 'products' in tag 'request'"},
        {"<command/><products><product id=\"t\"/></products>",
         [](tinybind::element r) { BackendProtocol::parseComponentSelection(r); },
         "user: There is no child element 'components' in tag 'product'"},
        {"<command prod_id=\"t\"/>",
         [](tinybind::element r) { BackendProtocol::parseProductIconRequest(r); },
         "user: There is no attribute 'enabled' in element command (row:1 col:10)"},
        {"<command/>", [](tinybind::element r) { BackendProtocol::parseLogSize(r); },
         "internal: An internal error occured in yarrowby"},
    };
    // Only a prefix of each message is compared, so text a reader adds after it, such as the tail
    // of the internal error, does not matter.
    for (const Refusal& r : refusals) {
        Request request(r.body);
        const std::string message = failure([&] { r.read(request.root()); });
        EXPECT_EQ(message.substr(0, r.message.size()), r.message) << r.body;
    }
    // "12a" is refused as an error, while a large value and a negative one are both read as
    // numbers.
    Request letters("<command size=\"12a\"/>");
    EXPECT_THROW(BackendProtocol::parseLogSize(letters.root()), error);
    for (const auto& [text, value] :
         std::vector<std::pair<std::string, long>>{{"1000000", 1000000}, {"-5", -5}}) {
        Request request("<command size=\"" + text + "\"/>");
        EXPECT_EQ(BackendProtocol::parseLogSize(request.root()), value);
    }
}

// The source decides the type. The default source gives "tavik" with no source path, and a path
// gives "local" with a source path element. A URL, and also the empty string, give "mirror" with
// src. An empty proxy host gives use="false". Only the case with user and password set gets an
// auth child.
TEST(BackendProtocolPreferences, AnswerBySourceProxyAndPorts) {
    struct Case {
        std::string source;
        Downloader::Proxy proxy;
        std::string expected;
    } cases[] = {
        {Options::defaultSource,
         {},
         "<source type=\"tavik\"><target path=\"/tmp/t\" /></source>"
         "<proxy use=\"false\" />"},
        {"/srv/products",
         {},
         "<source type=\"local\"><source path=\"/srv/products\" />"
         "<target path=\"/tmp/t\" /></source><proxy use=\"false\" />"},
        {"",
         {"proxy.lan", 3128, "", ""},
         "<source type=\"mirror\"><mirror src=\"\" /><target path=\"/tmp/t\" /></source>"
         "<proxy use=\"true\" host=\"proxy.lan\" port=\"3128\" />"},
        {"http://mirror/p.inf3",
         {"proxy.lan", 8080, "ann", "pw"},
         "<source type=\"mirror\"><mirror src=\"http://mirror/p.inf3\" /><target "
         "path=\"/tmp/t\" /></source><proxy use=\"true\" host=\"proxy.lan\" port=\"8080\">"
         "<auth user=\"ann\" password=\"pw\" /></proxy>"},
    };
    BackendProtocol protocol;
    for (const Case& c : cases) {
        protocol.prepareAnswer();
        // With no ports override, the preferences hold no ports element.
        protocol.sendPreferences(c.source, "/tmp/t", c.proxy, nullptr);
        EXPECT_EQ(answer(protocol), "<yarrowby status=\"ok\"><preferences>" + c.expected +
                                        "</preferences></yarrowby>")
            << c.source;
    }
    // The override maps as follows: source_kind 1 gives use="custom", and portsdir "/" gives a
    // read-only target. A cvsup host gives use="true" with from. The distfiles text "a 'b c'" is
    // split with its quotes honoured into "a" and "b c", joined by a newline that prints as
    // &#x0A;.
    PortsOverride ports;
    ports.source_kind = 1;
    ports.ports_tarball = "/srv/ports.tgz";
    ports.distfiles = "a 'b c'";
    ports.cvsup_host = "cvsup.lan";
    ports.portsdir = "/";
    protocol.prepareAnswer();
    protocol.sendPreferences("/srv", "/tmp/t", {}, &ports);
    const std::string text = answer(protocol);
    EXPECT_NE(
        text.find("<ports use=\"custom\"><tarball src=\"/srv/ports.tgz\" /><target path=\"/\" "
                  "read-only=\"true\" /><cvsup use=\"true\" from=\"cvsup.lan\" />"
                  "<master_site_override>a&#x0A;b c</master_site_override></ports>"),
        std::string::npos)
        << text;
}

// Each case starts from "keep" values and an old proxy, so the expectations show what a request
// changes. Proxy use="false" leaves the old host in place even when a host is sent. A ports-only
// body leaves src and target as they were. With use="system" the tarball becomes "" although /x
// was sent; only "custom" takes it.
TEST(BackendProtocolPreferences, RequestReadAndRefusedSourceMarked) {
    BackendProtocol protocol;
    const Downloader::Proxy before{"old", 1, "u", "p"};
    struct Case {
        std::string body;
        bool accepted;
        std::string src, target, proxyHost, portsUse, tarball, mark;
    } cases[] = {
        {"<source type=\"tavik\"><target path=\"/t\"/></source>", true, Options::defaultSource,
         "/t", "old", "", "", ""},
        {"<source type=\"mirror\"><mirror src=\"http://m/\"/><target path=\"/t\"/></source>"
         "<proxy use=\"false\" host=\"x\"/>",
         true, "http://m/", "/t", "old", "", "", ""},
        {"<source type=\"local\"><source path=\"/srv\"/><target path=\"/t\"/></source>"
         "<proxy use=\"true\" host=\"px\" port=\"3128\"><auth use=\"true\" user=\"a\" "
         "password=\"b\"/></proxy>",
         true, "/srv", "/t", "px", "", "", ""},
        {"<source type=\"\"><target path=\"/t\"/></source>", false, "keep", "/t", "old", "", "",
         "<error>Attribute &apos;type&apos; is empty</error>"},
        {"<source type=\"ftp\"><target path=\"/t\"/></source>", false, "keep", "/t", "old", "", "",
         "<error>Invalid source type: ftp</error>"},
        {"<ports use=\"system\"><tarball src=\"/x\"/><target path=\"/p\"/><cvsup use=\"false\"/>"
         "<master_site_override/></ports>",
         true, "keep", "keep", "old", "system", "", ""},
        {"<ports use=\"custom\"><tarball src=\"/x\"/><target path=\"/p\"/><cvsup use=\"false\"/>"
         "<master_site_override>m</master_site_override></ports>",
         true, "keep", "keep", "old", "custom", "/x", ""},
    };
    for (const Case& c : cases) {
        protocol.prepareAnswer();
        BackendProtocol::Preferences values;
        values.src = "keep";
        values.target = "keep";
        values.proxy = before;
        values.ports_tarball = "keep";
        Request request("<preferences>" + c.body + "</preferences>");
        // The readers get the preferences element, not the request root.
        const tinybind::element element = tinybind::getChild(request.root(), "preferences");
        EXPECT_EQ(protocol.parsePreferences(values, element), c.accepted) << c.body;
        EXPECT_EQ(values.src, c.src) << c.body;
        EXPECT_EQ(values.target, c.target) << c.body;
        EXPECT_EQ(values.proxy.host, c.proxyHost) << c.body;
        if (!c.portsUse.empty()) {
            EXPECT_EQ(values.ports_use, c.portsUse);
            EXPECT_EQ(values.ports_tarball, c.tarball);
        }
        // An accepted request answers only with status "ok". A refused one answers with status
        // "bad_values" and echoes the preferences, with the error mark placed in the source right
        // after its target.
        const std::string text = answer(protocol);
        if (c.accepted) {
            EXPECT_EQ(text, "<yarrowby status=\"ok\" />");
        } else {
            EXPECT_EQ(text.rfind("<yarrowby status=\"bad_values\"><preferences>", 0), 0u) << text;
            EXPECT_NE(text.find("<target path=\"/t\" />" + c.mark + "</source>"), std::string::npos)
                << text;
        }
    }
}

// Raised as an error, the port took the whole form with it: the page came back
// with defaults in place of what was typed and no row marked.
TEST(BackendProtocolPreferences, AProxyPortThatIsNoNumberIsMarkedSoThePageKeepsWhatWasTyped) {
    // In each of the three locales, a port of "abc" makes parsePreferences return false. The proxy
    // is echoed as typed, with auth, and the err_non_digit message in that locale follows inside
    // the proxy element.
    BackendProtocol protocol;
    for (const char* locale : {"en_US", "de_DE", "ja_JP"}) {
        Messages::setLocale(locale);
        protocol.prepareAnswer();
        BackendProtocol::Preferences values;
        values.proxy = {"old", 1, "", ""};
        Request request(
            "<preferences><source type=\"mirror\"><mirror src=\"http://m/\"/><target "
            "path=\"/t\"/></source><proxy use=\"true\" host=\"px\" port=\"abc\"><auth "
            "use=\"true\" user=\"a\" password=\"b\"/></proxy></preferences>");
        EXPECT_FALSE(
            protocol.parsePreferences(values, tinybind::getChild(request.root(), "preferences")));
        const std::string text = answer(protocol);
        EXPECT_EQ(text.rfind("<yarrowby status=\"bad_values\"><preferences>", 0), 0u) << text;
        EXPECT_NE(text.find("<proxy use=\"true\" host=\"px\" port=\"abc\"><auth use=\"true\" "
                            "user=\"a\" password=\"b\" /><error>" +
                            Messages::getMessage("err_non_digit") + "</error></proxy>"),
                  std::string::npos)
            << locale << " " << text;
    }
    // setLocale is a static call, so its choice carries into later tests. Going back to en_US
    // keeps the English texts that other expectations compare against.
    Messages::setLocale("en_US");
}

// The cases trace padding and line breaks. 1, 2 and 3 bytes each give 4 characters, ending "==",
// "=" and nothing. 57 bytes fill one 76-character line, and even that last line ends in "\r\n",
// making 78. 58 bytes give 76 + 2 + 4 = 82, the last group holding one byte and so ending "==".
TEST(BackendProtocolIcons, Base64LinesAndPadding) {
    struct Case {
        std::size_t size;
        std::string expectedEnd;
        std::size_t length;
    } cases[] = {
        {1, "==", 4}, {2, "=", 4}, {3, "", 4}, {57, "\r\n", 78}, {58, "==", 82},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes(c.size, 0xfb);
        std::string text;
        encodeBase64(bytes.data(), bytes.data() + bytes.size(), text);
        EXPECT_EQ(text.size(), c.length) << c.size;
        EXPECT_EQ(text.substr(text.size() - c.expectedEnd.size()), c.expectedEnd) << c.size;
        if (c.size == 58) {
            EXPECT_EQ(text.substr(76, 2), "\r\n");
        }
    }
    // Six bytes are two whole groups, so there is no padding and no line break.
    const std::string man = "Man is";
    std::string text;
    encodeBase64(reinterpret_cast<const unsigned char*>(man.data()),
                 reinterpret_cast<const unsigned char*>(man.data()) + man.size(), text);
    EXPECT_EQ(text, "TWFuIGlz");

    BackendProtocol protocol;
    protocol.prepareAnswer();
    // The three bytes 'G','I','F' make one group of four characters.
    protocol.sendProductIcon({'G', 'I', 'F'});
    EXPECT_EQ(answer(protocol),
              "<yarrowby status=\"ok\"><data encoding=\"base64\">R0lG</data></yarrowby>");
    // An icon without bytes is refused with an error.
    EXPECT_THROW(protocol.sendProductIcon({}), error);
    protocol.prepareAnswer();
    // Log text is escaped like any element text, and its newline prints as &#x0A;.
    protocol.sendLog("line <1>\n");
    EXPECT_EQ(answer(protocol),
              "<yarrowby status=\"ok\"><log>line &lt;1&gt;&#x0A;</log></yarrowby>");
}
