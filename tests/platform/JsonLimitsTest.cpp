// JSON read without exceptions (the browser build has none): the error a player or an author
// sees is the parser's own, naming what is wrong and where.
#include <gtest/gtest.h>

#include <string>

#include "platform/JsonLimits.h"

namespace {

TEST(JsonLimitsParse, ReadsJson) {
    nlohmann::json out;
    EXPECT_EQ(JsonLimits::Parse(R"({"a": [1, 2.5, "x", true, null]})", out), "");
    EXPECT_EQ(out["a"][1], 2.5);
    EXPECT_EQ(JsonLimits::Parse("  7 ", out), "");
    EXPECT_EQ(out, 7);
}

// The message is the one the throwing parser carries, so what the loaders report is unchanged.
TEST(JsonLimitsParse, BadTextGetsTheParsersOwnMessage) {
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"", "line 1, column 1"},
        {R"({"a": tru})", "line 1, column 10"},
        {"{\"a\": 1,\n \"b\": }", "line 2, column 7"},
        {R"([1, 2] 3)", "line 1, column 8"},  // something after the value
        {"\"\xC3\x28\"", "line 1, column 3"},  // a string that is not UTF-8
        {R"({"a": 1e99999})", "number overflow"},
    };
    for (const auto& c : cases) {
        nlohmann::json out = 5;
        const std::string error = JsonLimits::Parse(c.text, out);
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
        EXPECT_TRUE(out.is_null()) << c.text;
        std::string thrown;
        try {
            thrown = nlohmann::json::parse(c.text).dump();  // not reached: each case is bad
        } catch (const nlohmann::json::exception& e) {
            thrown = e.what();
        }
        EXPECT_EQ(error, thrown) << c.text;
    }
}

}  // namespace
