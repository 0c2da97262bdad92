/*
 * Checks SHA-256 digests against known values, then the making and parsing of GUID text. Generated
 * GUIDs are tested for shape and for being distinct, and the parser for what it accepts, what it
 * refuses and what it leaves in its output argument.
 */
#include "platform/crypto/Guid.h"
#include "platform/crypto/Sha256.h"

#include <gtest/gtest.h>
#include <set>

using namespace platform;

TEST(Sha256, StandardVectors) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // The byte overload must agree with the text one; the array has no terminating zero, so
    // exactly three bytes are hashed.
    const std::uint8_t bytes[] = {'a', 'b', 'c'};
    EXPECT_EQ(Sha256Hex(std::span<const std::uint8_t>(bytes)), Sha256Hex("abc"));
}

TEST(Guid, NewGuidsAreVersionFourLowerCaseAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string g = NewGuid();
        ASSERT_EQ(g.size(), 36u);
        EXPECT_EQ(g[14], '4');
        EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos) << g;
        for (char c : g)
            EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << g;
        EXPECT_TRUE(IsValidGuid(g));
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(Guid, ParseAcceptsBracesAndCaseAndRejectsMalformedText) {
    Guid g;
    ASSERT_TRUE(Guid::TryParse("{0F8FAD5B-D9CB-469F-A165-70867728950E}", g));
    EXPECT_EQ(g.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    // In turn: empty, one digit short, a dash one place late, a non-hex letter, an unclosed brace
    // and one digit too many.
    const char* bad[] = {"",
                         "0f8fad5b-d9cb-469f-a165-70867728950",
                         "0f8fad5bd-9cb-469f-a165-70867728950e",
                         "0f8fad5b-d9cb-469f-a165-70867728950g",
                         "{0f8fad5b-d9cb-469f-a165-70867728950e",
                         "0f8fad5b-d9cb-469f-a165-70867728950e0"};
    for (const char* text : bad) {
        // Starts from a non-empty value, so a failed parse that wrote even part of its result
        // would show.
        Guid untouched = g;
        EXPECT_FALSE(Guid::TryParse(text, untouched)) << text;
        EXPECT_EQ(untouched, g);
    }
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
}
