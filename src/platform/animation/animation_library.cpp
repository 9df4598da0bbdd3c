/*
 * Loads controllers and clips on request and caches each under the path of the file found.
 * Controller hands Clip to the controller reader as its clip source, so reading one controller
 * also fills the clip cache, and controllers naming the same clip share it.
 */
#include "platform/animation/animation_library.h"

#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"

namespace engine {

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view path,
                                                                       std::string_view requester) {
    auto file = Resources::FindFile(path, ".json");
    if (!file) {
        log::Error("Animator on '{}': no controller at '{}'", requester, path);
        return nullptr;
    }
    // The null entry goes in before the read, so a file that fails stays null and is not parsed
    // again.
    auto [it, fresh] = controllers_.try_emplace(file->string());
    if (!fresh) return it->second;
    if (auto json = ReadJsonFile(*file)) {
        LoadContext ctx(file->string(), nullptr);
        it->second = AnimatorController::Read(*json, ctx, [this](const std::string& clip, LoadContext& c) {
            return Clip(clip, c);
        });
    }
    return it->second;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view path, LoadContext& ctx) {
    auto file = Resources::FindFile(path, ".json");
    if (!file) {
        ctx.Fail("no clip at '" + std::string(path) + "'");
        return nullptr;
    }
    auto [it, fresh] = clips_.try_emplace(file->string());
    if (fresh) {
        if (auto json = ReadJsonFile(*file)) {
            LoadContext clipCtx(file->string(), nullptr);
            it->second = AnimationClip::Read(*json, clipCtx);
        }
    }
    // Checked on cached entries too, so each controller naming a bad clip is told.
    if (!it->second) ctx.Fail("the clip '" + std::string(path) + "' has errors of its own");
    return it->second;
}

}  // namespace engine
