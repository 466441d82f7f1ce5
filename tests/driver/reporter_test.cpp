// The envelope of every command-line report, in its text and XML forms.
#include "driver/reporter.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <sstream>
#include <string>

#include "report_test_support.h"

namespace {

using yb::test::xmlDeclaration;

// Reporter::xml_output and Reporter::status_prefix are static and shared by every test, so
// TearDown puts back text form and an empty prefix; otherwise a test that switched to XML would
// change the output of the tests after it.
class ReporterTest : public ::testing::Test {
protected:
    void TearDown() override {
        Reporter::xml_output = false;
        Reporter::status_prefix.clear();
    }

    // The report on the given stream and what went to standard error.
    static std::pair<std::string, std::string> written(const Reporter& reporter) {
        // Standard error is captured around put so that a test can check the report stream and the
        // error stream separately; the capture is read back right after put so no other capture
        // overlaps it.
        std::ostringstream out;
        ::testing::internal::CaptureStderr();
        reporter.put(out);
        const std::string err = ::testing::internal::GetCapturedStderr();
        return {out.str(), err};
    }
};

TEST_F(ReporterTest, TextFormWritesTheStatusLineOnTheGivenStreamOnly) {
    struct Case {
        int status;
        std::string message;
        std::string expected;
    };
    // In text form status 1 prefixes "ERROR: " and status 2 "BUSY: ", while 0 and an unknown
    // status such as 5 write the message bare. Every line is preceded by an empty line, so an
    // empty message gives "\n\n".
    const Case cases[] = {
        {0, "", "\n\n"},
        {0, "done", "\ndone\n"},
        {1, "it broke", "\nERROR: it broke\n"},
        {2, "wait", "\nBUSY: wait\n"},
        {5, "odd", "\nodd\n"},
    };
    for (const Case& c : cases) {
        const auto [out, err] = written(Reporter(c.status, c.message, "user"));
        EXPECT_EQ(out, c.expected) << c.status;
        // The text form never writes to standard error, not even for status 1.
        EXPECT_EQ(err, "") << c.status;
    }
}

TEST_F(ReporterTest, XmlFormWritesTheEnvelopeAndAFailureAlsoOnStandardError) {
    Reporter::xml_output = true;
    {
        // In XML form status 1 also echoes "ERROR: m" to standard error, while the busy case below
        // leaves it empty.
        const auto [out, err] = written(Reporter(1, "m", "user"));
        EXPECT_EQ(out, xmlDeclaration +
                           R"(<yarrowby status="error" error_message="m" error_class="user" />)"
                           "\n");
        EXPECT_EQ(err, "ERROR: m\n");
    }
    {
        const auto [out, err] = written(Reporter(2, "held", "system"));
        EXPECT_EQ(out, xmlDeclaration +
                           R"(<yarrowby status="busy" error_message="held" error_class="system" />)"
                           "\n");
        EXPECT_EQ(err, "");
    }
    {
        // A class without a message is not written.
        const auto [out, err] = written(Reporter(0, "", "user"));
        // The class "user" is dropped here because the message is empty.
        EXPECT_EQ(out, xmlDeclaration + R"(<yarrowby status="ok" />)"
                                        "\n");
    }
}

TEST_F(ReporterTest, StatusValuesCarryThePrefix) {
    Reporter::xml_output = true;
    struct Case {
        std::string prefix;
        int status;
        std::string value;
    };
    // The status attribute is the prefix followed by ok, error or busy; for example "query_" with
    // 1 gives "query_error". Status 9 maps to no word, so only the prefix is left, and with no
    // prefix the value is empty.
    const Case cases[] = {
        {"query_", 0, "query_ok"},     {"query_", 1, "query_error"}, {"query_", 2, "query_busy"},
        {"install_", 0, "install_ok"}, {"query_", 9, "query_"},      {"", 9, ""},
    };
    for (const Case& c : cases) {
        Reporter::status_prefix = c.prefix;
        const auto [out, err] = written(Reporter(c.status, "", ""));
        EXPECT_EQ(out, xmlDeclaration + "<yarrowby status=\"" + c.value + "\" />\n") << c.value;
    }
}

TEST_F(ReporterTest, DataElementBecomesTheOnlyChildOfTheRoot) {
    std::ostringstream out;
    TiXmlElement data("data");
    // putXml is called directly, and xml_output is still false. A given element is nested under
    // the root, and nullptr leaves the root self-closing.
    Reporter(0, "", "").putXml(out, &data);
    EXPECT_EQ(out.str(), xmlDeclaration + R"(<yarrowby status="ok"><data /></yarrowby>)"
                                          "\n");

    std::ostringstream none;
    Reporter(0, "", "").putXml(none, nullptr);
    EXPECT_EQ(none.str(), xmlDeclaration + R"(<yarrowby status="ok" />)"
                                           "\n");
}

TEST_F(ReporterTest, MessageTextIsEscapedAndReadsBackUnchanged) {
    Reporter::xml_output = true;
    // The message holds characters that XML must escape inside an attribute value.
    const std::string message = "a<b & \"c\" 'd'\x01";
    std::ostringstream out;
    ::testing::internal::CaptureStderr();
    Reporter(1, message, "user").put(out);
    ::testing::internal::GetCapturedStderr();

    TiXmlDocument document;
    // Parsing the output back and comparing the attribute with the original shows that escaping
    // loses nothing.
    document.Parse(out.str().c_str());
    ASSERT_FALSE(document.Error()) << out.str();
    const TiXmlElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "yarrowby");
    EXPECT_EQ(*root->Attribute(std::string("error_message")), message);
    // The raw "a<b" must not appear, so the '<' was written as an entity.
    EXPECT_EQ(out.str().find("a<b"), std::string::npos);
}

}  // namespace
