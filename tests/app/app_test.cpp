// Runs the real executable the way a player or CI would.

#include "app_run.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(AppTest, HeadlessRunExitsCleanlyAndCreatesTheStore) {
    // FreshDir deletes the folder without making it again, so the executable has to create both
    // the folder and the store in it.
    fs::path data = FreshDir("headless");
    Result r = Shooter("--headless --frames 300 --seed 7 --data-dir " + data.string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite3"));
}

TEST(AppTest, CommandLinesEndWithTheRightCodeAndMessage) {
    fs::path data = FreshDir("command-line");
    // FreshDir leaves no folder behind, and the plain file written below needs one to stand in.
    fs::create_directories(data);
    const std::string run = "--headless --data-dir " + data.string() + " ";
    const std::string shot = (data / "shot.png").string();
    // A file where a folder should be makes a path no one can write to.
    std::ofstream(data / "file") << "not a folder";
    // This path runs through that plain file, so the screenshot cannot be written whatever the
    // user's rights.
    const std::string unwritable = (data / "file" / "shot.png").string();
    // Each message is a part of the output to look for, with stdout and stderr merged. A refused
    // command line ends with 2, a screenshot that cannot be written with 1, and a finished run
    // with 0. Frames count from 0, so with --frames 3 the last is frame 2 and --at-frame 3 never
    // comes. The larger seed, 18446744073709551616, is one past the highest 64-bit unsigned value.
    // A camera given without a pitch reports pitch 0.
    struct Case {
        std::string args;
        int code;
        std::string message;
    } cases[] = {
        {"--bogus", 2, "--bogus"},
        {run + "--frames 5 --scene NoSuchScene", 2, "Scene 'NoSuchScene' not found"},
        {run, 2, "--headless: needs --frames N"},
        {run + "--frames -3", 2, "--frames: expected a whole number from 0 to 2147483647, got '-3'"},
        {run + "--frames abc", 2, "--frames: expected a whole number from 0 to 2147483647, got 'abc'"},
        {run + "--frames 0", 0, "> finished after 0 frames"},
        {run + "--frames 3 --seed -1", 2, "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
        {run + "--frames 3 --seed 18446744073709551616", 2, "--seed: expected a whole number"},
        {run + "--frames 3 --scene ../project", 2, "--scene: '../project' is not a name"},
        {run + "--frames 3 --scene Scenes/MainScene", 2, "--scene: 'Scenes/MainScene' is not a name"},
        {run + "--frames 3 --screenshot " + shot + " --at-frame 0", 0, "> screenshot " + shot},
        {run + "--frames 3 --screenshot " + shot + " --at-frame 3", 2, "--at-frame: frame 3 never comes"},
        {run + "--frames 3 --screenshot " + shot + " --at-frame 9", 2, "--at-frame: frame 9 never comes"},
        {run + "--frames 3 --at-frame 1", 2, "--at-frame requires --screenshot"},
        {run + "--frames 0 --screenshot " + shot, 2, "--screenshot: --frames 0 draws no frame"},
        {run + "--frames 3 --screenshot " + unwritable, 1, "Screenshot " + unwritable + ": cannot write the file"},
        {run + "--frames 3 --camera 1,2,3", 2, "--camera: expected x,y,z,yaw[,pitch], got '1,2,3' (3 values)"},
        {run + "--frames 3 --camera 1,2,3,4,100", 2, "--camera: pitch 100 is past straight up or down"},
        // With no game in the scene the camera goes at once; with one, the player once in play.
        {run + "--frames 3 --scene RenderCheck --camera -2,3,-6,20,-10", 0, "> camera placed at -2, 3, -6, yaw 20, pitch -10"},
        {run + "--frames 60 --scene ProcMap --camera 1.6,2.9,2,45", 0, "> camera placed at 1.6, 2.9, 2, yaw 45, pitch 0"},
        {run + "--frames 3 --camera 0,0,0,0", 0, "> --camera: the run ended before play started; nothing was placed"},
    };
    // Every case starts a new process on the same data folder. The checks are EXPECTs, so one bad
    // command line does not hide the results of the rest.
    for (auto& c : cases) {
        Result r = Shooter(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(AppTest, HelpListsTheRunModes) {
    Result r = Shooter("--help");
    EXPECT_EQ(r.code, 0);
    // Looks for each option's name only, so the help text can be reworded freely as long as it
    // still names these options.
    for (const char* opt : {"--headless", "--frames", "--seed", "--input", "--screenshot", "--at-frame",
                            "--data-dir", "--scene", "--camera"}) {
        EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
    }
}

}  // namespace
