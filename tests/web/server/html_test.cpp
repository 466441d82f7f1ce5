/*
 * Checks that Html values come only from string literals or its named factories, never from a
 * std::string or a char pointer, and that each factory escapes its input for the place it will be
 * used. The static_asserts hold at compile time; the test then compares each factory's markup with
 * the exact expected text.
 */
#include "web/server/html.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "core/messages.h"

namespace {

// Markup comes only from literals, the catalog and the escapes: a text of
// another kind does not become Html by accident.
static_assert(std::is_constructible_v<Html, const char (&)[4]>);
// A run-time string, owned or borrowed, cannot be wrapped, because its contents are not known to
// be markup.
static_assert(!std::is_constructible_v<Html, std::string>);
static_assert(!std::is_constructible_v<Html, const char*>);
// Nor can it be passed where Html is expected and converted silently.
static_assert(!std::is_convertible_v<std::string, Html>);

TEST(Html, EachWayInEscapesForItsPlace) {
    Messages::setLocale("en_US");
    const std::string hostile = "<b a='1'>\"&</b>";
    struct Case {
        Html made;
        const char* markup;
    } cases[] = {
        {Html::text(hostile), "&lt;b a=&#39;1&#39;&gt;&quot;&amp;&lt;/b&gt;"},
        {Html::scriptString("it's </script>"), "it\\'s \\u003c/script\\u003e"},
        {Html::urlValue("a b&c"), "a%20b%26c"},
        {Html::href("javascript:alert(1)"), "#"},
        {Html::href("https://x.example/?a=1&b=2"), "https://x.example/?a=1&amp;b=2"},
        {Html::message("web_caption"), "Vellomark Products Installer"},
        {"<td>" + Html::text("1<2") + "</td>", "<td>1&lt;2</td>"},
    };
    // Html joined with a literal and an escaped text stays Html, so the last case shows that only
    // the inserted part is escaped.
    for (const Case& c : cases) EXPECT_EQ(c.made.str(), c.markup);
}

}  // namespace
