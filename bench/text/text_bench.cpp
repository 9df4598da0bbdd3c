// Laying out a frame's worth of short UI labels from scratch, the case the UI
// hits when many labels change at once (it caches unchanged ones itself), and
// reading the default fonts, the part of start-up the first label pays.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/text/font.h"
#include "platform/text/font_files.h"
#include "platform/text/text_system.h"

namespace {

// Since i * 37 differs for each i, no two labels are equal. For example, i = 3 gives "Здоровье 111
// remaining" and i = 4 gives "体力 148 pts".
std::vector<std::string> Labels() {
    const char* words[] = {"Ammo", "Health", "Score", "Здоровье", "体力", "Resume", "Options", "ゲーム", "Level", "Quit"};
    std::vector<std::string> labels;
    for (int i = 0; i < 300; ++i) {
        labels.push_back(std::string(words[i % 10]) + " " + std::to_string(i * 37) + (i % 3 ? " pts" : " remaining"));
    }
    return labels;
}

// One iteration lays out the whole set, so the reported time is for 300 labels, not for one.
void BM_Layout300Labels(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    engine::TextSystem text;
    const std::vector<std::string> labels = Labels();
    engine::TextStyle style;
    style.size = 18;
    engine::TextLayout out;
    for (const std::string& label : labels) text.Layout(label, style, {0, 0, 200, 40}, out);  // warm the atlas
    for (auto _ : state) {
        for (const std::string& label : labels) {
            text.Layout(label, style, {0, 0, 200, 40}, out);
            // Keeps the compiler from dropping a layout whose result is never read.
            benchmark::DoNotOptimize(out.quads.data());
        }
    }
    // A fixed figure, to be changed together with the loop bound in Labels().
    state.counters["labels"] = 300;
}
BENCHMARK(BM_Layout300Labels)->Unit(benchmark::kMicrosecond);

// Paths are looked up before the timed loop, so only loading is measured. Fonts that aren't found
// are left out, so the time depends on what the machine has installed.
void BM_LoadDefaultFonts(benchmark::State& state) {
    std::vector<std::string> paths;
    const auto folders = engine::SystemFontFolders();
    for (const engine::FontFile& f : engine::kDefaultFonts) {
        if (auto path = engine::FindFontFile(f.fileName, folders)) paths.push_back(path->string());
    }
    // This doesn't return from the function; after it the loop below runs no iterations.
    if (paths.empty()) state.SkipWithError("no default font installed");
    for (auto _ : state) {
        for (const std::string& path : paths) benchmark::DoNotOptimize(engine::Font::Load(path, 0));
    }
}
BENCHMARK(BM_LoadDefaultFonts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Reporter : benchmark::ConsoleReporter {
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            // Keys must match the registered function names, or no line is printed for that
            // benchmark.
            static const std::map<std::string, const char*> keys{
                {"BM_Layout300Labels", "text_layout_300_labels_us"}, {"BM_LoadDefaultFonts", "font_load_ms"}};
            for (const Run& run : runs) {
                if (auto key = keys.find(run.run_name.function_name); key != keys.end()) {
                    // The time comes in the unit set at registration, so the _us and _ms suffixes
                    // must follow any change there.
                    std::printf("%s=%.1f\n", key->second, run.GetAdjustedRealTime());
                }
            }
        }
    } reporter;
    // This reporter replaces the default one, so the usual table appears only through its call to
    // the base class.
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
