/*
 * Checks parsing, writing and file reading of JSON, with failures observed through the log. Bad
 * input has to give an empty result and one logged error, so tests look at both. The fixtures
 * build on one another: the base one captures the log with the console muted, and the others add a
 * table of malformed texts or a temporary folder.
 */
#include "platform/json/json.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

class ParseJsonTest : public ::testing::Test {
protected:
    void SetUp() override { log::SetConsoleEnabled(false); }
    void TearDown() override { log::SetConsoleEnabled(true); }
    log::Capture capture;
};

TEST_F(ParseJsonTest, KeepsMemberOrderAndWritesCompactly) {
    const std::string text = R"({"zeta":1,"alpha":[true,null,"x"],"mid":{"b":2.5,"a":-3}})";
    const auto json = ParseJson(text, "order.json");
    ASSERT_TRUE(json);
    EXPECT_EQ(DumpJson(*json), text);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(ParseJsonTest, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    // A 0xFF byte never occurs in UTF-8. nlohmann's dump throws on it by default; DumpJson is to
    // write U+FFFD, the bytes EF BF BD, in its place.
    const Json json = std::string("bad \xff byte");
    EXPECT_EQ(DumpJson(json), "\"bad \xEF\xBF\xBD byte\"");
}

struct Malformed {
    const char* name;
    std::string text;
    const char* where;   // expected "line L, column C"
    const char* detail;  // a word from the explanation
};

void PrintTo(const Malformed& c, std::ostream* out) { *out << c.name; }

class MalformedJsonTest : public ParseJsonTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedJsonTest, LogsSourceAndPositionAndReturnsNothing) {
    const Malformed& c = GetParam();
    EXPECT_FALSE(ParseJson(c.text, "Scenes/Level1.json"));
    const auto errors = capture.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Scenes/Level1.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.detail), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("json.exception"), std::string::npos) << errors[0];
}

// Positions count from 1. In MissingValue the comma follows two spaces, "a", a colon and a space,
// so it is at column 8; Truncated points one past its last character; TooDeep fails at the first
// bracket over 256, column 257.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedJsonTest,
    ::testing::Values(Malformed{"MissingValue", "{\n  \"a\": ,\n}", "line 2, column 8", "unexpected ','"},
                      Malformed{"Truncated", "[1,\n2", "line 2, column 2", "end of input"},
                      Malformed{"Empty", "", "line 1, column 1", "end of input"},
                      Malformed{"TrailingText", "{\"a\":1}\n\n  x", "line 3, column 3", "expected end of input"},
                      Malformed{"BadUtf8", "[\"ok\",\n\"\xff\"]", "line 2, column 2", "UTF-8"},
                      Malformed{"NumberOverflow", "[0,\n -1e999]", "line 2, column 2", "number overflow"},
                      Malformed{"TooDeep", std::string(300, '['), "line 1, column 257", "deeper than 256"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ParseJsonTest, NestingUpToTheLimitParsesAndBracketsInStringsDoNotCount) {
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(ParseJson(deepest, "deep"));
    // If the escaped quote ended the string, the braces after it would count as nesting.
    const std::string brackets = "{\"s\":\"" + std::string(1000, '[') + "\\\"{{{\"}";
    EXPECT_TRUE(ParseJson(brackets, "strings"));
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(ParseJsonTest, PathologicalNestingIsRejectedWithoutCrashing) {
    EXPECT_FALSE(ParseJson(std::string(1'000'000, '['), "bomb"));
    // A second { is already a syntax error, but the depth message is expected, so depth has to be
    // judged before grammar.
    EXPECT_FALSE(ParseJson(std::string(500'000, '{') , "bomb"));
    EXPECT_EQ(capture.Count("nested deeper"), 2u);
}

class ReadJsonFileTest : public ParseJsonTest {
protected:
    void SetUp() override {
        ParseJsonTest::SetUp();
        // The process id keeps test runs at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("json-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ParseJsonTest::TearDown();
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before it is read.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(ReadJsonFileTest, ReadsAFile) {
    // The three leading bytes are a UTF-8 byte order mark, which has to be skipped.
    const auto json = ReadJsonFile(Write("ok.json", "\xEF\xBB\xBF{\"b\":1,\"a\":2}"));
    ASSERT_TRUE(json);
    EXPECT_EQ(DumpJson(*json), R"({"b":1,"a":2})");
}

TEST_F(ReadJsonFileTest, ErrorsNameThePath) {
    const auto malformed = Write("bad.json", "{\n\"a\" 1}");
    EXPECT_FALSE(ReadJsonFile(malformed));
    EXPECT_FALSE(ReadJsonFile(dir / "missing.json"));
    EXPECT_FALSE(ReadJsonFile(dir));
    const auto errors = capture.Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find(malformed.string() + "' at line 2, column 5"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find((dir / "missing.json").string()), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("No such file"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("folder"), std::string::npos) << errors[2];
}

}  // namespace
}  // namespace engine
