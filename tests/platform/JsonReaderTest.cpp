// The one JSON reader: a fault names the path, the line and the column of the value as its
// author sees the file, repeated keys and deep nesting are refused, and nothing quoted from
// the input runs past 200 characters.
#include <gtest/gtest.h>

#include <string>

#include "platform/JsonReader.h"

namespace {

using Json = JsonReader::Json;

// Every kind of value, in the places where finding its start is hard: after an escaped quote,
// before a comma, a space, a brace or the end of a line.
const std::string kDocument = R"({
  "name": "say \"hi\" \\",
  "speed": 0.25 ,
  "list": [1, -2.5e3,true, null,
           {"deep": [false]}],
  "odd key.x": 7,
  "empty": {}
})";

TEST(JsonReader, AFaultNamesTheLineAndColumnOfItsValue) {
    struct Case {
        std::string path;
        std::string place;
    };
    const Case cases[] = {
        {"$", "line 1, column 1"},
        {"$.name", "line 2, column 11"},
        {"$.speed", "line 3, column 12"},
        {"$.list", "line 4, column 11"},
        {"$.list[0]", "line 4, column 12"},
        {"$.list[1]", "line 4, column 15"},
        {"$.list[2]", "line 4, column 22"},
        {"$.list[3]", "line 4, column 28"},
        {"$.list[4].deep[0]", "line 5, column 22"},
        {JsonReader::Member("$", "odd key.x"), "line 6, column 16"},
        // What is missing is placed at the object that lacks it.
        {"$.empty.absent", "line 7, column 12"},
        {"$.list[4].nothing[3]", "line 5, column 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        JsonReader r("doc.json");
        Json doc;
        ASSERT_TRUE(r.Parse(kDocument, doc)) << r.error();
        r.Fail(c.path, "something");
        EXPECT_EQ(r.error(), "doc.json: " + c.path + ": expected something (" + c.place + ")");
    }
}

TEST(JsonReader, TypedReadsSayWhatWasThereAndKeepTheFirstFault) {
    JsonReader r;
    Json doc;
    ASSERT_TRUE(r.Parse(kDocument, doc));
    std::string name;
    float speed = 0;
    EXPECT_TRUE(r.String(doc, "$", "name", 1, 64, name));
    EXPECT_EQ(name, "say \"hi\" \\");
    EXPECT_FALSE(r.Float(doc, "$", "speed", 0.5f, 2, speed));
    EXPECT_FALSE(r.String(doc, "$", "list", 1, 64, name)) << "a later fault is not kept";
    EXPECT_EQ(r.error(), "$.speed: expected a number of at least 0.5 and at most 2, found 0.25 (line 3, column 12)");
}

TEST(JsonReader, RefusesRepeatedKeysButNotTheSameKeyInTwoObjects) {
    struct Case {
        const char* text;
        std::string error;  // "" when it parses
    };
    const Case cases[] = {
        {R"({"a": {"k": 1}, "b": {"k": 2}})", ""},
        {R"([{"k": 1}, {"k": 2}])", ""},
        {R"({"a": 1, "b": 2, "a": 3})", "$.a: expected each key once in an object, found \"a\" again (line 1, column 18)"},
        {"{\"a\": [{\"k\": 1,\n  \"k\": 2}]}", "$.a[0].k: expected each key once in an object, found \"k\" again (line 2, column 3)"},
        {R"({"\u0061": 1, "a": 2})", "$.a: expected each key once in an object, found \"a\" again (line 1, column 15)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonReader r;
        Json doc;
        EXPECT_EQ(r.Parse(c.text, doc), c.error.empty());
        EXPECT_EQ(r.error(), c.error);
    }
}

// Fault pinned: a value nested 100000 deep overflowed the stack of whatever wrote it out.
TEST(JsonReader, RefusesDeepNestingAtItsPlaceWithoutRecursing) {
    for (const char* open : {"[", "{\"k\":"}) {
        SCOPED_TRACE(open);
        std::string text;
        for (int i = 0; i < 100000; ++i) text += open;
        JsonReader r;
        Json doc;
        EXPECT_FALSE(r.Parse(text, doc));
        EXPECT_NE(r.error().find(": expected arrays and objects nested at most 64 deep (line 1, column "), std::string::npos)
            << r.error().substr(0, 400);
        EXPECT_LE(r.error().size(), 300u);
        EXPECT_TRUE(doc.is_null());
    }
    JsonReader r;
    Json doc;
    EXPECT_TRUE(r.Parse("[[[1]]]", doc, 3));
    EXPECT_FALSE(r.Parse("[[[[1]]]]", doc, 3));
    EXPECT_EQ(r.error(), "$[0][0][0]: expected arrays and objects nested at most 3 deep (line 1, column 4)");
}

TEST(JsonReader, TextThatIsNotJsonIsAPlacedErrorWithAShortQuote) {
    struct Case {
        std::string text;
        std::string place;
    };
    // The place is where reading stopped: the character that cannot go on, or one past the end.
    const Case cases[] = {
        {"", "(line 1, column 1)"},
        {"{\"a\": 1,\n \"b\": tru}", "(line 2, column 10)"},
        {"[1, 2", "(line 1, column 6)"},
        {"{\"a\": 1} trailing", "(line 1, column 12)"},
        {"\"" + std::string(100000, 'x'), "(line 1, column 100002)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        JsonReader r("f.json");
        Json doc;
        EXPECT_FALSE(r.Parse(c.text, doc));
        EXPECT_EQ(r.error().rfind("f.json: not valid JSON: ", 0), 0u) << r.error().substr(0, 400);
        EXPECT_NE(r.error().find(c.place), std::string::npos) << r.error().substr(0, 400);
        EXPECT_LE(r.error().size(), 260u);
    }
}

TEST(JsonReader, QuotesAreCappedOnACharacterBoundary) {
    const std::string e_acute = "\xc3\xa9";
    std::string text;
    while (text.size() < 300) text += e_acute;
    const std::string cut = JsonReader::Cap(text);
    EXPECT_LE(cut.size(), JsonReader::kMaxQuote);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_EQ((cut.size() - 3) % 2, 0u) << "no half character before the dots";
    EXPECT_EQ(JsonReader::Quote(Json::array({1, 2})), "[1,2]");
    Json nested = 1;
    for (int i = 0; i < 40; ++i) nested = Json::array({nested});
    EXPECT_EQ(JsonReader::Quote(nested), "an array of 1 element");
}

}  // namespace
