// The level-authoring tool on small levels of its own, and the test level's
// document as the build wrote it.

#include "persistence/unit_save.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code;
    std::string output;
};

// Runs the tool as a separate process through the shell. Its error stream is joined to its output,
// so one string holds both for the checks and the failure messages.
Result LevelUnits(const fs::path& assets, const fs::path& out) {
    const std::string cmd = std::string(LEVELUNITS_EXE) + " --assets " + assets.string() + " --out " + out.string() + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    // The pipe is read to its end before this wait; a tool with more output than the pipe holds
    // would otherwise block.
    const int status = pclose(p);
    // A tool killed by a signal gives -1, so a crash cannot pass for the expected exit code 1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::optional<UnitSave> ReadDocument(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return ReadUnitSave(text, file.string());
}

TEST(LevelUnitsTool, WritesEachLevelsDocumentAndFailsOnBrokenWiring) {
    const fs::path out = fs::path(SHOOTER_BINARY_DIR) / "test-data" / "levelunits";
    // Documents left by an earlier run would make the existence checks below meaningless.
    fs::remove_all(out);
    Result r = LevelUnits(fs::path(SHOOTER_TEST_DATA_DIR) / "content", out);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("Scenes/Broken.json: units 'First' and 'Second' share the id 3"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Scenes/Broken.json: unit 'Second' names id 40"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(out / "Resources/Levels/Broken.txt"));
    EXPECT_FALSE(fs::exists(out / "Resources/Levels/None.txt"));

    // The run failed as a whole, yet the sound level's document must still have been written.
    std::optional<UnitSave> good = ReadDocument(out / "Resources/Levels/Good.txt");
    ASSERT_TRUE(good);
    // Stops here on a wrong count, before the lookups by id are dereferenced.
    ASSERT_EQ(good->allUnitsToSave.size(), 2u);  // the prop is not saved
    EXPECT_EQ(good->GetUnitById(7)->position, (engine::Vec3{1, 0, 2}));
    EXPECT_EQ(good->GetUnitById(8)->OnDestroy, std::vector<int>{7});
    EXPECT_TRUE(good->playerData.pistolStat.have);
}

TEST(LevelUnitsTool, TheTestLevelsDocumentIsTheToolsOwn) {
    const fs::path out = fs::path(SHOOTER_BINARY_DIR) / "test-data" / "levelunits-game";
    fs::remove_all(out);
    Result r = LevelUnits(SHOOTER_ASSETS_DIR, out);
    ASSERT_EQ(r.code, 0) << r.output;
    std::optional<UnitSave> fresh = ReadDocument(out / "Resources/Levels/TestLevel.txt");
    std::optional<UnitSave> built = ReadDocument(fs::path(SHOOTER_GENERATED_DIR) / "Resources/Levels/TestLevel.txt");
    ASSERT_TRUE(fresh && built);
    EXPECT_EQ(*fresh, *built);
    // Counts saved units, so adding one to or removing one from the test level means changing this
    // number.
    EXPECT_EQ(fresh->allUnitsToSave.size(), 32u);
}

}  // namespace
