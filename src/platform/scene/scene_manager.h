#pragma once
// Scenes by name from assets/Scenes/<Name>.json (any case): loaded now or at
// the end of the frame, replacing every loaded scene, or added and unloaded
// in the background with completion polled once per frame.

#include <memory>
#include <string_view>

namespace engine {

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0;
};

class SceneManager {
public:
    // True when a scene of that name exists in the content.
    static bool Exists(std::string_view name);
    // Replaces every loaded scene at the end of this frame.
    static void LoadScene(std::string_view name);
    // Loads now, replacing everything; false (logged) if the scene is missing or broken.
    static bool LoadSceneImmediate(std::string_view name);
    // Adds the scene on top; it is read now and built at the end of a later
    // frame, so callers that poll once per frame see it done after frames.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
};

}  // namespace engine
