#pragma once
// A world with the UI installed on an 800 × 600 screen, a root canvas and
// helpers to build elements and to play frames of pointer samples.

#include "platform/log/log.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace engine::testing {

struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
};

inline constexpr int kScreenWidth = 800, kScreenHeight = 600;

// Samples at a point given in UI space (y up); samples are top-left pixels.
inline PointerSample Finger(int id, Vec2 uiPoint, bool down = true) {
    return {id, {uiPoint.x, kScreenHeight - uiPoint.y}, down};
}
inline PointerSample Mouse(Vec2 uiPoint, bool down = false) { return Finger(kMousePointerId, uiPoint, down); }

class UiFixture : public ::testing::Test {
protected:

    UiFixture() {
        log::SetConsoleEnabled(false);
        Screen::SetSize(kScreenWidth, kScreenHeight);
        ui = InstallUi(world);
        canvas = MakeCanvas("Canvas", 0);
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject* go = world.CreateObject(name);
        Canvas* c = go->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        return c;
    }

    // A UI object under `parent` (the canvas when null), placed as given.
    GameObject* Element(const std::string& name, const Place& p = {}, GameObject* parent = nullptr) {
        GameObject* go = world.CreateObject(name, &(parent ? parent : &canvas->gameObject())->transform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(p.anchorMin, p.anchorMax);
        rt->SetPivot(p.pivot);
        rt->SetSizeDelta(p.size);
        rt->SetAnchoredPosition(p.position);
        return go;
    }

    // An element with an Image: a raycast target.
    GameObject* Box(const std::string& name, const Place& p = {}, GameObject* parent = nullptr) {
        GameObject* go = Element(name, p, parent);
        go->AddComponent<Image>();
        return go;
    }

    void Frame(std::initializer_list<PointerSample> samples = {}) {
        ui->FeedPointers(std::span<const PointerSample>(samples.begin(), samples.size()));
        world.Step(1.0f / 60);
    }

    World world;
    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
