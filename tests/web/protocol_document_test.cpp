/*
 * Checks the protocol's command names and the documents that carry them. Each WebCommand is
 * expected to have a unique name that `commandNamed` maps back to it, and a near miss is expected
 * to map to nothing. A request and an answer are built, printed with their XML declaration, and
 * the request is parsed back to show the attribute survived escaping.
 */
#include "web/protocol/protocol_document.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <set>
#include <string>

#include "core/error.h"
#include "web/protocol/web_command.h"

namespace {

TEST(WebCommands, EveryCommandHasItsOwnNameAndIsFoundByIt) {
    std::set<std::string> names;
    // Walks every value from 0 to AnotherCommand, which relies on the enum being contiguous and
    // ending there.
    for (int i = 0; i <= static_cast<int>(WebCommand::AnotherCommand); ++i) {
        const auto command = static_cast<WebCommand>(i);
        const std::string name = commandName(command);
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(commandNamed(name), command) << name;
    }
    EXPECT_EQ(commandName(WebCommand::GetProgressDelta), std::string("get_progress_delta"));
    // The lookup is exact: no case folding, no trimming and no prefix match.
    for (const char* none : {"", "frobnicate", "GET_LOG", "get_log ", "get_progress_"})
        EXPECT_FALSE(commandNamed(none).has_value()) << none;
}

TEST(ProtocolDocuments, RequestsAndAnswersAsTheyTravel) {
    ProtocolDocument request = ProtocolDocument::request(WebCommand::GetReleasesList);
    // A value is an attribute: the printer escapes it, whatever it holds.
    request.command().SetAttribute("session_id", "a\"<b>&");
    appendTextElement(request.root(), "note", "x<y");
    EXPECT_EQ(request.text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><request><command "
              "value=\"get_releases_list\" session_id='a&quot;&lt;b&gt;&amp;' /><note>x&lt;y"
              "</note></request>\n");

    ProtocolDocument answer = ProtocolDocument::answer();
    EXPECT_EQ(answer.text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><yarrowby "
              "status=\"ok\" />\n");
    // An answer has no command element, so asking for it throws.
    EXPECT_THROW(answer.command(), error);

    // What one side writes, the other reads back as it was.
    TiXmlDocument read;
    read.Parse(request.text().c_str());
    ASSERT_NE(read.RootElement(), nullptr);
    EXPECT_STREQ(read.RootElement()->FirstChildElement("command")->Attribute("session_id"),
                 "a\"<b>&");
}

}  // namespace
