#pragma once
// The UI's part of the frame. In LateUpdate, after the game's ticks, it lays
// out every canvas, routes the pointer samples fed since the last frame to
// the elements under them, lays out again (handlers move things) and builds
// the frame's quads: canvases by sortingOrder, each in hierarchy order
// (parents before children, siblings first to last). The batch goes to the
// sink the runtime connects to the renderer. All of this happens only in a
// frame after something shown changed (ui_changes.h); an unchanged frame
// routes its pointers to the last layout and sends the last batch again.

#include "platform/render/ui_batch.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/hit_targets.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_fonts.h"

#include <functional>
#include <span>
#include <vector>

namespace engine {

class Canvas;
class DrawContext;

class UiSystem final : public System {
public:
    using Sink = std::function<void(const UiBatch&)>;

    explicit UiSystem(World& world) : world_(world) {}

    // After the systems that move UI (tweens), so the frame shows where things ended up.
    int Order() const override { return 100; }
    void LateUpdate(float dt) override;

    // Pointers for the coming LateUpdate, in the input's top-left pixels: every
    // finger that is down or just lifted, and the mouse. A pointer that is
    // not fed in a frame counts as gone.
    void FeedPointers(std::span<const PointerSample> samples);
    void FeedPointer(const PointerSample& sample) { pending_.push_back(sample); }

    void SetSink(Sink sink) { sink_ = std::move(sink); }
    const UiBatch& batch() const { return batch_; }
    // Lays out and draws again at the coming LateUpdate.
    void MarkChanged() { changed_ = true; }
    // How many batches were built: an unchanged frame builds none.
    uint64_t buildCount() const { return builds_; }

    // Lays out every canvas and gathers the raycast targets now, for code
    // that needs rectangles before the frame ends.
    void Layout();
    // The topmost raycast target under a point in UI space (y up), or null;
    // as of the last layout.
    GameObject* Raycast(Vec2 uiPoint) const { return targets_.Topmost(uiPoint); }
    std::vector<GameObject*> RaycastAll(Vec2 uiPoint) const { return targets_.All(uiPoint); }
    // From the input's top-left pixels to UI space.
    static Vec2 ScreenToUi(Vec2 topLeftPixels);

    EventSystem& events() { return events_; }
    const EventSystem& events() const { return events_; }
    UiFonts& fonts() { return fonts_; }

    // Canvases register themselves while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    // A new screen size or new fonts change everything.
    void WatchScreenAndFonts();
    void Build();
    // Lays out the whole UI and gathers the raycast targets; with a context, draws too.
    void Pass(DrawContext* draw);
    void Visit(GameObject& go, const Rect& parentRect, GroupState group, DrawContext* draw);

    World& world_;
    std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
    std::vector<Canvas*> roots_;         // scratch: the frame's root canvases, sorted
    std::vector<PointerSample> pending_;
    EventSystem events_;
    HitTargets targets_;
    UiBatch batch_;
    UiFonts fonts_;
    Sink sink_;
    bool changed_ = true;
    uint64_t builds_ = 0;
    int shownWidth_ = 0, shownHeight_ = 0;
    uint64_t shownFonts_ = 0;
};

// Adds the UI system to a world (once; later calls return the same one).
UiSystem* InstallUi(World& world);

}  // namespace engine
