#pragma once
// A content folder of its own, into which a fuzz target writes the file it
// was given, and a headless engine that starts on it and plays a frame, as
// the game does with its own content. The game's real templates stay
// reachable beside it, so an input can place them.
//
//   <sandbox>/project.json           a copy of the game's, until rewritten
//   <sandbox>/Scenes/Fuzz.json       the scene the engine starts
//   <sandbox>/Resources/...          templates that win over the game's
//
// Each run builds a fresh engine and resets the resource cache, so nothing
// grows from one input to the next.

#include <filesystem>
#include <string_view>

namespace fuzz {

class ContentSandbox {
public:
    // The scene every run starts.
    static constexpr std::string_view kScene = "Scenes/Fuzz.json";

    ContentSandbox();
    ~ContentSandbox();
    ContentSandbox(const ContentSandbox&) = delete;
    ContentSandbox& operator=(const ContentSandbox&) = delete;

    // Replaces a file under the sandbox (a path like "Resources/Fuzz.json").
    void Write(std::string_view relative, std::string_view text);
    // Starts a headless engine on the scene and plays one frame.
    void Play();

private:
    std::filesystem::path root_;
};

}  // namespace fuzz
