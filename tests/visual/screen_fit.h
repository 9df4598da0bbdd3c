#pragma once
// Whether a screen fits the screen it is shown on: every label's text fits
// its box (laid out, not cut, on at most `maxLines` lines and no wider than
// the box) and every label and button stays on the screen. Hidden and faded
// parts are woken first, so all of them are judged.

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace visualtest {

// The shapes of screen every screen must fit: three landscape, and a phone held upright.
struct Device {
    const char* name;
    int width, height;
};
inline constexpr Device kDevices[] = {{"desktop 16:9", 1280, 720},
                                      {"tablet 4:3", 1024, 768},
                                      {"phone 19.5:9", 2340, 1080},
                                      {"phone upright", 720, 1560}};
inline constexpr const char* kLanguages[] = {"English", "German", "Japan", "Russian", "China", "Espan", "Port"};

inline void WakeAll(engine::Transform& t) {
    t.gameObject().SetActive(true);
    if (auto* group = t.gameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
    for (engine::Transform* c : t.children()) WakeAll(*c);
}

inline std::vector<std::string> Misfits(engine::GameObject& screen, int width, int height, int maxLines = 1) {
    std::vector<std::string> out;
    const engine::Rect onScreen{-1, -1, static_cast<float>(width) + 2, static_cast<float>(height) + 2};
    auto inside = [&](const engine::Rect& r) { return onScreen.Contains(r.min()) && onScreen.Contains(r.max()); };
    for (engine::Text* t : screen.GetComponentsInChildren<engine::Text>()) {
        const engine::Rect box = t->gameObject().GetComponent<engine::RectTransform>()->worldRect();
        const engine::TextMetrics& m = t->layout().metrics;
        if (!t->text().empty() && m.lineCount == 0) out.push_back(fmt::format("'{}' was never laid out", t->text()));
        if (t->layout().truncated || m.lineCount > maxLines || m.width > box.width + 1)
            out.push_back(fmt::format("'{}' ({} wide, {} lines) does not fit its {} x {} box", t->text(), m.width,
                                      m.lineCount, box.width, box.height));
        if (!t->text().empty() && !inside(box)) out.push_back(fmt::format("'{}' leaves the screen", t->text()));
    }
    for (engine::Button* b : screen.GetComponentsInChildren<engine::Button>()) {
        if (!inside(b->gameObject().GetComponent<engine::RectTransform>()->worldRect()))
            out.push_back(fmt::format("button {} leaves the screen", b->gameObject().name()));
    }
    return out;
}

}  // namespace visualtest
