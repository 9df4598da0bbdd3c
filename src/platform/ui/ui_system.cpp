/*
 * Runs the UI's frame around one flag, changed_. Layout and Build share Pass, which sorts the root
 * canvases and walks each tree through Visit, placing rectangles and gathering raycast targets;
 * only Build also draws. Layout leaves the flag set, so a Build still follows in LateUpdate, and
 * handlers that run between the two can set it as well.
 */
#include "platform/ui/ui_system.h"

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace engine {
namespace {

// RectTransform is final: an exact type test finds it without a full dynamic_cast.
RectTransform* FindRectTransform(const GameObject& go) {
    for (const auto& c : go.components()) {
        const Component& component = *c;
        if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

}  // namespace

UiSystem* InstallUi(World& world) {
    if (auto* ui = world.GetSystem<UiSystem>()) return ui;
    auto* ui = world.AddSystem(std::make_unique<UiSystem>(world));
    // Canvases enabled before the system existed.
    for (Canvas* c : world.FindObjectsOfType<Canvas>()) ui->AddCanvas(*c);
    return ui;
}

// On a screen 600 high, a point 100 below the top becomes y = 500.
Vec2 UiSystem::ScreenToUi(Vec2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }

void UiSystem::FeedPointers(std::span<const PointerSample> samples) {
    pending_.insert(pending_.end(), samples.begin(), samples.end());
}

void UiSystem::AddCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    // Adding a canvas twice keeps its first place in the list, which decides the order among equal
    // sortingOrder values.
    if (std::none_of(canvases_.begin(), canvases_.end(), [&](const Ref<Canvas>& c) { return c.get() == &canvas; })) {
        canvases_.emplace_back(&canvas);
    }
    changed_ = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
    changed_ = true;
}

void UiSystem::LateUpdate(float) {
    WatchScreenAndFonts();
    // Pointers must meet the current rectangles, so pending changes are laid out before routing.
    if (changed_) Layout();
    // Handlers may feed pointers for the next frame while these are routed.
    const std::vector<PointerSample> samples = std::exchange(pending_, {});
    events_.Process(samples, targets_, static_cast<float>(Screen::height()));
    if (changed_) Build();
    if (sink_) sink_(batch_);
}

void UiSystem::WatchScreenAndFonts() {
    const int width = Screen::width(), height = Screen::height();
    const uint64_t fonts = fonts_.generation();
    // The font generation starts at 1 and shownFonts_ at 0, so the first call always marks a
    // change.
    if (width == shownWidth_ && height == shownHeight_ && fonts == shownFonts_) return;
    shownWidth_ = width;
    shownHeight_ = height;
    shownFonts_ = fonts;
    changed_ = true;
}

void UiSystem::Build() {
    // Changes made while drawing (a fade under way, a layout settling) show next frame.
    changed_ = false;
    batch_.Clear();
    DrawContext draw(batch_, fonts_, static_cast<float>(Screen::height()), world_.time().unscaledTime);
    Pass(&draw);
    // An animation needs another build next frame even if nothing else changes.
    if (draw.animating()) changed_ = true;
    // Follows the pass because drawing labels can rasterise new glyphs, and comes before
    // LateUpdate hands the batch to the sink.
    fonts_.SyncTextures();
    ++builds_;
}

void UiSystem::Layout() { Pass(nullptr); }

void UiSystem::Pass(DrawContext* draw) {
    targets_.Clear();
    roots_.clear();
    for (const Ref<Canvas>& c : canvases_) {
        if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
            roots_.push_back(canvas);
        }
    }
    // The stable sort keeps canvases with equal sortingOrder in the order they were enabled.
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (Canvas* canvas : roots_) {
        canvas->FitScreen(Screen::width(), Screen::height());
        Visit(canvas->gameObject(), Rect{}, GroupState{}, draw);
    }
}

// Places one object, then its children inside the resulting rectangle. The group state is passed
// by value, so what a CanvasGroup changes reaches its descendants but not its siblings.
void UiSystem::Visit(GameObject& go, const Rect& parentRect, GroupState group, DrawContext* draw) {
    if (!go.activeInHierarchy()) return;
    RectTransform* rt = FindRectTransform(go);
    if (!rt) {
        // Children of an object without a rectangle have none to be placed in.
        for (Transform* child : go.transform().children()) Visit(child->gameObject(), Rect{}, group, draw);
        return;
    }
    // The layout comes before LocalToWorld below, so the matrix reflects the new placement.
    const Rect rect = rt->ApplyLayout(parentRect);
    const RectTransform::Parts& parts = rt->parts();
    for (CanvasGroup* g : parts.groups) {
        if (g->enabled()) group = group.Under(*g);
    }
    // Controls settle their state before their graphics draw.
    for (Selectable* s : parts.selectables) {
        if (s->enabled()) s->Refresh(group.interactable);
    }
    if (!parts.graphics.empty()) {
        const Mat4& toWorld = go.transform().LocalToWorld();
        for (Graphic* g : parts.graphics) {
            if (!g->enabled()) continue;
            if (draw) {
                draw->SetElement(rect, toWorld, group.alpha);
                g->Draw(*draw);
            }
            // Targets are gathered without a draw context too, so a plain Layout is enough for
            // Raycast. They are added in drawing order, parents before children.
            if (g->raycastTarget() && group.blocksRaycasts) targets_.Add(go, WorldCorners(rect, toWorld));
        }
    }
    for (Transform* child : go.transform().children()) Visit(child->gameObject(), rect, group, draw);
}

}  // namespace engine
