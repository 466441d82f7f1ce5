/*
 * Tests the web server's session handling, which works on shared global state: checkSession
 * reading a Cookie header and creating, adopting or refusing sessions; expiry; eviction from a
 * full table; id drawing and renewal; the Set-Cookie value; and form-variable decoding by
 * shttpd_get_var. The Sessions fixture clears the globals sessionTable, currentSession, webSecret
 * and adoptableSessionId around each test, and add() plants a session straight into the table
 * instead of going through checkSession.
 */
#include "web/server/sessions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "web/server/shttpd.h"

namespace {

class Sessions : public ::testing::Test {
protected:
    void SetUp() override {
        sessionTable.clear();
        currentSession = nullptr;
        webSecret.clear();
        adoptableSessionId.clear();
    }
    // Clearing again after the test keeps its sessions and adoptable id from reaching tests
    // outside this fixture.
    void TearDown() override { SetUp(); }

    // A known session with the given id and state.
    WebSession& add(const std::string& id, bool loggedIn, long expirySeconds = 0) {
        // operator[] creates the entry in place, so the returned reference points into the table
        // itself, and later changes by the test are seen by checkSession.
        WebSession& session = sessionTable[id];
        session.cookies = {{"sessionID", id}};
        session.loggedIn = loggedIn;
        stampSession(session);
        // The shift is applied after stampSession has set the expiry, so a negative value moves it
        // into the past; ExpiredSessionIsLoggedOutButKept passes -sessionLifetimeSeconds - 1 to
        // put a session one second beyond its lifetime.
        session.expiry.tv_sec += expirySeconds;
        return session;
    }
};

// Accepts exactly 24 characters, each from 'a' to 'z'; 23 a's or an id with a digit is rejected.
bool isSessionId(const std::string& id) {
    if (id.size() != 24) return false;
    for (const char c : id)
        if (c < 'a' || c > 'z') return false;
    return true;
}

TEST_F(Sessions, NoCookieMakesANewSessionNotLoggedIn) {
    WebSession* session = nullptr;
    // A missing header and an empty header each create a fresh session, so the table grows to 1
    // and then to 2 instead of reusing the first.
    EXPECT_EQ(checkSession(nullptr, session), SessionNotLoggedIn);
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->loggedIn);
    EXPECT_EQ(sessionTable.size(), 1u);
    EXPECT_TRUE(isSessionId(session->cookies.at("sessionID")));
    EXPECT_EQ(checkSession("", session), SessionNotLoggedIn);
    EXPECT_EQ(sessionTable.size(), 2u);
}

// The cases pin the cookie rules. The name must match case exactly. A later sessionID still counts
// after an unknown one. A space before ';' becomes part of the id, giving Unknown. A pair without
// '=' makes the whole header bad, while an empty name does not. A value of 5000 characters passes
// and 5001 fails. CR LF ends the header.
TEST_F(Sessions, CookieHeaderParsing) {
    add("aaaaaaaaaaaaaaaaaaaaaaaa", true);
    const std::string longValue(5000, 'v');
    struct Case {
        std::string header;
        int expected;
    } cases[] = {
        {"sessionID=aaaaaaaaaaaaaaaaaaaaaaaa", SessionLoggedIn},
        {"theme=dark; sessionID=aaaaaaaaaaaaaaaaaaaaaaaa", SessionLoggedIn},
        {"sessionID=other; sessionID=aaaaaaaaaaaaaaaaaaaaaaaa", SessionLoggedIn},
        {"sessionID=aaaaaaaaaaaaaaaaaaaaaaaa ; theme=dark", SessionUnknown},
        {"sessionID=zzzzzzzzzzzzzzzzzzzzzzzz", SessionUnknown},
        {"SessionID=aaaaaaaaaaaaaaaaaaaaaaaa", SessionBadCookie},
        {"theme; sessionID=aaaaaaaaaaaaaaaaaaaaaaaa", SessionBadCookie},
        {"theme=dark", SessionBadCookie},
        {"=x; sessionID=aaaaaaaaaaaaaaaaaaaaaaaa", SessionLoggedIn},
        {"big=" + longValue + "; sessionID=aaaaaaaaaaaaaaaaaaaaaaaa", SessionLoggedIn},
        {"big=" + longValue + "v; sessionID=aaaaaaaaaaaaaaaaaaaaaaaa", SessionBadCookie},
        {"sessionID=aaaaaaaaaaaaaaaaaaaaaaaa\r\nX: y", SessionLoggedIn},
    };
    for (const Case& c : cases) {
        WebSession* session = nullptr;
        EXPECT_EQ(checkSession(c.header.c_str(), session), c.expected) << c.header.substr(0, 60);
        // Only the logged-in outcome hands a session back; unknown and bad cookies leave it null.
        EXPECT_EQ(session != nullptr, c.expected == SessionLoggedIn);
    }
    // None of the cases adds a session, so only the one planted by add() remains.
    EXPECT_EQ(sessionTable.size(), 1u);
}

TEST_F(Sessions, ExpiredSessionIsLoggedOutButKept) {
    add("bbbbbbbbbbbbbbbbbbbbbbbb", true, -sessionLifetimeSeconds - 1);
    WebSession* session = nullptr;
    EXPECT_EQ(checkSession("sessionID=bbbbbbbbbbbbbbbbbbbbbbbb", session), SessionNotLoggedIn);
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->loggedIn);
    EXPECT_EQ(sessionTable.size(), 1u);
}

TEST_F(Sessions, LoggingInLogsEveryOtherSessionOut) {
    WebSession& first = add("cccccccccccccccccccccccc", true);
    WebSession& second = add("dddddddddddddddddddddddd", false);
    // At most one session stays logged in: activating the second clears loggedIn on the first.
    activateSession(second);
    EXPECT_FALSE(first.loggedIn);
    EXPECT_TRUE(second.loggedIn);
}

TEST_F(Sessions, AFullTableEvictsTheNotLoggedInSessionThatExpiresFirst) {
    add("aaaaaaaaaaaaaaaaaaaaaaaa", true, -100);                     // logged in: never evicted
    WebSession& last = add("zzzzzzzzzzzzzzzzzzzzzzzz", false, -50);  // earliest of the others
    add("yyyyyyyyyyyyyyyyyyyyyyyy", false).expiry = last.expiry;     // a tie: the smaller id goes
    // Fills the table to 32 with ids such as 23 'm's then 'd3' for i = 3; the trailing number
    // keeps them distinct, and their unshifted expiry is later than the -50 pair.
    for (int i = 3; i < 32; ++i)
        add(std::string(23, 'm') + static_cast<char>('a' + i % 26) + std::to_string(i), false);
    ASSERT_EQ(sessionTable.size(), 32u);

    WebSession* session = nullptr;
    // With the table full, one session gives way: not the logged-in one, although it expires
    // earliest, but the smaller id of the tied pair, "yyyy..." before "zzzz...".
    EXPECT_EQ(newSession(session), 0);
    EXPECT_EQ(sessionTable.size(), 32u);
    EXPECT_EQ(sessionTable.count("yyyyyyyyyyyyyyyyyyyyyyyy"), 0u);
    EXPECT_EQ(sessionTable.count("zzzzzzzzzzzzzzzzzzzzzzzz"), 1u);
    EXPECT_EQ(sessionTable.count("aaaaaaaaaaaaaaaaaaaaaaaa"), 1u);
}

// The adoptable id is taken over on first sight with SessionAdopted and logged in; the second
// check finds it in the table as an ordinary session.
TEST_F(Sessions, TheAdoptedIdIsTakenOverOnce) {
    adoptableSessionId = "eeeeeeeeeeeeeeeeeeeeeeee";
    WebSession* session = nullptr;
    EXPECT_EQ(checkSession("sessionID=eeeeeeeeeeeeeeeeeeeeeeee", session), SessionAdopted);
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->loggedIn);
    EXPECT_EQ(checkSession("sessionID=eeeeeeeeeeeeeeeeeeeeeeee", session), SessionLoggedIn);

    // Once the adopted session has gone, the old id no longer logs anyone in.
    sessionTable.clear();
    // Adoption is used up, so after the table is emptied the same id is only unknown.
    EXPECT_EQ(checkSession("sessionID=eeeeeeeeeeeeeeeeeeeeeeee", session), SessionUnknown);
}

TEST_F(Sessions, UnknownIdIsNotAdoptedWithoutTheVariable) {
    adoptableSessionId = "ffffffffffffffffffffffff";
    WebSession* session = nullptr;
    // Only the exact adoptable id is taken over; any other unknown id adds nothing to the table.
    EXPECT_EQ(checkSession("sessionID=gggggggggggggggggggggggg", session), SessionUnknown);
    EXPECT_TRUE(sessionTable.empty());
}

TEST_F(Sessions, IdsAreRandomLetters) {
    const std::string first = drawSessionId();
    EXPECT_TRUE(isSessionId(first));
    // Two draws differing shows the ids are not fixed; with 26^24 possible ids a chance repeat is
    // negligible.
    EXPECT_NE(first, drawSessionId());
}

// shttpd_get_var returns the decoded length, turning %xx and '+' into characters. It returns 0 for
// an empty value and -1 for a name without '=' or a name that is only a prefix ("log" against
// "login"). It cuts to the buffer less its terminator, so 8 bytes hold "0123456".
TEST(FormVariables, DecodedAndCutToTheBuffer) {
    const std::string data = "login=ro%6Ft&password=a+b%20c&empty=&x";
    char value[8];
    EXPECT_EQ(
        shttpd_get_var("login", data.data(), static_cast<int>(data.size()), value, sizeof value),
        4);
    EXPECT_STREQ(value, "root");
    shttpd_get_var("password", data.data(), static_cast<int>(data.size()), value, sizeof value);
    EXPECT_STREQ(value, "a b c");
    EXPECT_EQ(
        shttpd_get_var("empty", data.data(), static_cast<int>(data.size()), value, sizeof value),
        0);
    EXPECT_EQ(shttpd_get_var("x", data.data(), static_cast<int>(data.size()), value, sizeof value),
              -1);
    EXPECT_EQ(
        shttpd_get_var("log", data.data(), static_cast<int>(data.size()), value, sizeof value), -1);
    const std::string longer = "v=0123456789abc";
    shttpd_get_var("v", longer.data(), static_cast<int>(longer.size()), value, sizeof value);
    EXPECT_STREQ(value, "0123456");
}

}  // namespace

namespace {

// renewSessionId moves the session under a fresh id while keeping its address, so currentSession
// still points at it. Other cookies survive, and the old id becomes unknown.
TEST_F(Sessions, ANewIdKeepsTheSessionWhereItIsAndForgetsTheOldOne) {
    WebSession& session = add("aaaaaaaaaaaaaaaaaaaaaaaa", false);
    session.cookies["theme"] = "dark";
    currentSession = &session;
    renewSessionId(session);
    const std::string id = session.cookies.at("sessionID");
    EXPECT_TRUE(isSessionId(id));
    EXPECT_NE(id, "aaaaaaaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(sessionTable.count("aaaaaaaaaaaaaaaaaaaaaaaa"), 0u);
    ASSERT_EQ(sessionTable.count(id), 1u);
    EXPECT_EQ(&sessionTable.at(id), currentSession) << "pointers to the session stay valid";
    EXPECT_EQ(session.cookies.at("theme"), "dark");
    WebSession* found = nullptr;
    EXPECT_EQ(checkSession("sessionID=aaaaaaaaaaaaaaaaaaaaaaaa", found), SessionUnknown);

    EXPECT_EQ(sessionCookie(session), id + "; Path=/; HttpOnly; SameSite=Strict");
    // secureCookies is a global the fixture does not reset, so the test sets it back to false
    // itself.
    secureCookies = true;
    EXPECT_EQ(sessionCookie(session), id + "; Path=/; HttpOnly; SameSite=Strict; Secure");
    secureCookies = false;
}

}  // namespace
