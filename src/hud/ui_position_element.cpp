/*
 * Moves and resizes touch controls by their handles, and saves or loads their rectangles as one
 * document. Controls find one another through a registry local to the current world, which also
 * holds the shared style. Awake records the template's place and joins the registry; OnEnable then
 * hooks up the handles and loads the stored layout for the whole set. In a drag, OnStartDrag keeps
 * the pivot, the side moves shift it and hand the change to ResizeSide, and OnEndDrag puts it
 * back. Loading goes through Apply, and a layout that fails its check ends in DropStoredLayout.
 */
#include "hud/ui_position_element.h"

#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"

#include <algorithm>

using engine::Prefs;
using engine::Vec2;
using engine::log::Error;

// The controls belong to the world they were made in: a second world (a
// test) starts with none.
struct UiPositionElement::Registry {
    std::vector<engine::Ref<UiPositionElement>> elements;
    TouchControlsStyle style;
};

namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
Vec2 WithAxis(Vec2 v, int axis, float value) { return axis == 0 ? Vec2{value, v.y} : Vec2{v.x, value}; }

}  // namespace

void UiPositionElement::Reflect(engine::Fields<UiPositionElement>& f) {
    f("Name", &UiPositionElement::Name)("Rect", &UiPositionElement::Rect);
    f("BottomButton", &UiPositionElement::BottomButton)("TopButton", &UiPositionElement::TopButton);
    f("RightButton", &UiPositionElement::RightButton)("LeftButton", &UiPositionElement::LeftButton);
    f("CenterButton", &UiPositionElement::CenterButton);
}

std::vector<UiPositionElement*> UiPositionElement::AllPositionElements() {
    auto& all = engine::World::Current().Local<Registry>().elements;
    // Controls that are gone are swept out here, on the next request, rather than when they are
    // destroyed. The raw pointers returned hold only while the controls live, so ask again instead
    // of keeping the list.
    std::erase_if(all, [](const engine::Ref<UiPositionElement>& e) { return !e; });
    std::vector<UiPositionElement*> live;
    for (auto& e : all) live.push_back(e.get());
    return live;
}

TouchControlsStyle& UiPositionElement::Style() { return engine::World::Current().Local<Registry>().style; }

void UiPositionElement::Awake() {
    if (!Rect) Rect = &engine::RequireRectTransform(gameObject());
    templatePosition_ = Rect->anchoredPosition();
    templateSize_ = Rect->sizeDelta();
    // Joins the registry only after the template is recorded. Otherwise a layout applied by
    // another control could move this one first, and ResetToTemplate would return to the stored
    // place.
    engine::World::Current().Local<Registry>().elements.emplace_back(this);
}

void UiPositionElement::OnEnable() {
    SetActive(false);
    Subscribe(true);
    LoadPositions();
}

void UiPositionElement::OnDisable() { Subscribe(false); }

void UiPositionElement::Subscribe(bool on) {
    // Pairs each handle with the move it drives, as pointers to members, so hooking up and
    // clearing share one loop. A control may lack some handles; those are skipped.
    const std::pair<Handle, void (UiPositionElement::*)(Vec2)> moves[] = {
        {&UiPositionElement::BottomButton, &UiPositionElement::MoveBottomSide},
        {&UiPositionElement::TopButton, &UiPositionElement::MoveTopSide},
        {&UiPositionElement::RightButton, &UiPositionElement::MoveRightSide},
        {&UiPositionElement::LeftButton, &UiPositionElement::MoveLeftSide},
        {&UiPositionElement::CenterButton, &UiPositionElement::MoveCenter},
    };
    for (auto [handle, move] : moves) {
        LongPressButton* b = (this->*handle).get();
        if (!b) continue;
        // One slot each: enabling again replaces, never adds.
        b->OnDragActionMouseDelta = on ? std::function<void(Vec2)>([this, move](Vec2 d) { (this->*move)(d); })
                                       : std::function<void(Vec2)>();
        b->OnEndDragAction = on ? std::function<void()>([this] { OnEndDrag(); }) : std::function<void()>();
        b->OnDragStartAction = on ? std::function<void()>([this] { OnStartDrag(); }) : std::function<void()>();
    }
}

void UiPositionElement::SetActive(bool enable) {
    Error("> Set enable > {}", enable ? "True" : "False");
    for (Handle h : {&UiPositionElement::BottomButton, &UiPositionElement::TopButton, &UiPositionElement::RightButton,
                     &UiPositionElement::LeftButton, &UiPositionElement::CenterButton}) {
        if (LongPressButton* b = (this->*h).get()) b->gameObject().SetActive(enable);
    }
    IsEnable = enable;
}

// --- the layout document -----------------------------------------------------

void UiPositionElement::SavePositions() {
    Prefs& prefs = Prefs::Get();
    prefs.DeleteKey(kPrefsKey);
    prefs.Flush();
    HudLayout layout;
    layout.style = Style();
    for (UiPositionElement* e : AllPositionElements()) {
        const Vec2 at = e->Rect->anchoredPosition();
        // The depth is written to the document, but SetupSave applies only x and y.
        layout.items.push_back({e->Name, {at.x, at.y, e->Rect->transform().position().z}, e->Rect->sizeDelta()});
    }
    prefs.SetString(kPrefsKey, WriteHudLayout(layout));
    prefs.Flush();
    Error("> Saved positions");
}

void UiPositionElement::LoadPositions() {
    Prefs& prefs = Prefs::Get();
    // With nothing stored the controls stay where they are, and the style is left alone.
    if (!prefs.HasKey(kPrefsKey)) return;
    HudLayoutRead read = ReadHudLayout(prefs.GetString(kPrefsKey));
    if (!read.layout) return DropStoredLayout("the stored layout is unreadable: " + read.error);
    Apply(*read.layout, true);
}

void UiPositionElement::LoadPositions(std::string_view save) {
    HudLayoutRead read = ReadHudLayout(save);
    if (!read.layout) {
        // A given document that cannot be read is only logged; the stored layout and the controls
        // are untouched.
        Error("Error > {}", read.error);
        return;
    }
    Apply(*read.layout, false);
}

// Works in two passes: first it places the controls the document names, then it checks those same
// controls. The style is taken over last, so a layout dropped by the check does not leave its
// style behind.
void UiPositionElement::Apply(const HudLayout& layout, bool logRecords) {
    const std::vector<UiPositionElement*> all = AllPositionElements();
    std::vector<UiPositionElement*> placed;
    for (const UiPositionSave& save : layout.items) {
        if (logRecords) Error("> try to set position to {}", save.Name);
        auto it = std::find_if(all.begin(), all.end(), [&](UiPositionElement* e) { return e->Name == save.Name; });
        if (it == all.end()) {
            // Unknown names are passed over in the stored layout, since OnEnable of one control
            // can load it before the others have registered.
            if (logRecords) Error("> Cant find element");
            else return Error("Error > no control is named '{}'", save.Name);
            continue;
        }
        (*it)->SetupSave(save);
        placed.push_back(*it);
        if (logRecords) Error("> Setup succesful");
    }
    for (UiPositionElement* e : placed) {
        const engine::Rect r = e->Rect->rect();
        if (!e->OnScreen() || r.width < HudLayout::kMinSide || r.height < HudLayout::kMinSide) {
            return DropStoredLayout("the stored layout leaves '" + e->Name + "' out of reach");
        }
    }
    Style() = layout.style;
}

void UiPositionElement::DropStoredLayout(const std::string& why) {
    Error("HUD layout: {}; the touch controls go back to their default places", why);
    // The key goes too, otherwise the next control enabled would load the same layout again.
    Prefs::Get().DeleteKey(kPrefsKey);
    for (UiPositionElement* e : AllPositionElements()) e->ResetToTemplate();
    Style() = {};
}

void UiPositionElement::SetupSave(const UiPositionSave& save) {
    Rect->SetSizeDelta(save.Scale);
    Rect->SetAnchoredPosition({save.Position.x, save.Position.y});
}

void UiPositionElement::ResetToTemplate() {
    Rect->SetSizeDelta(templateSize_);
    Rect->SetAnchoredPosition(templatePosition_);
}

void UiPositionElement::SetControlsSize(float size) {
    size = std::clamp(size, TouchControlsStyle::kMinSize, TouchControlsStyle::kMaxSize);
    // Sizes are relative to the current style, so its size must not be zero. Going from 0.8 to 1.2
    // multiplies each sizeDelta by 1.5, and going back divides it again.
    const float factor = size / Style().size;
    for (UiPositionElement* e : AllPositionElements()) {
        engine::RectTransform& r = *e->Rect;
        // Areas that stretch with the screen keep their size; controls of their own size follow the setting.
        if (r.anchorMin() != r.anchorMax()) continue;
        const Vec2 centre = r.worldCenter();
        r.SetSizeDelta(r.sizeDelta() * factor);
        // The size change works around the pivot, which need not be the middle, so the centre is
        // put back afterwards.
        r.SetWorldCenter(centre);
        e->MoveCenter({});  // back inside the screen if it grew past an edge
    }
    Style().size = size;
}

// --- handles -----------------------------------------------------------------

float UiPositionElement::CanvasScale() const {
    // Falls back to 1 without a canvas or with a scale that is not positive, because callers
    // divide by the result.
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    const float s = canvas ? canvas->scaleFactor() : 1;
    return s > 0 ? s : 1;
}

engine::Rect UiPositionElement::ParentRect() const {
    const engine::RectTransform* parent = Rect->parentRectTransform();
    // A parent that is itself the canvas counts as the whole screen, in pixels; any other parent
    // confines the control to its own world rectangle.
    if (parent && !parent->gameObject().GetComponent<engine::Canvas>()) return parent->worldRect();
    return {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

bool UiPositionElement::OnScreen() const {
    constexpr float kSlack = 0.5f;  // rounding of the layout
    const engine::Rect r = Rect->worldRect();
    const engine::Rect area = ParentRect();
    return r.xMin() >= area.xMin() - kSlack && r.yMin() >= area.yMin() - kSlack && r.xMax() <= area.xMax() + kSlack &&
           r.yMax() <= area.yMax() + kSlack;
}

// These two set the pivot without correcting the anchored position, unlike SetPivotKeepingRect.
void UiPositionElement::ChangePivot00() { Rect->SetPivot({0, 0}); }
void UiPositionElement::ChangePivot01() { Rect->SetPivot({0, 1}); }

void UiPositionElement::SetPivotKeepingRect(Vec2 pivot) {
    const Vec2 old = Rect->pivot();
    const Vec2 size = Rect->rect().size();
    Rect->SetPivot(pivot);
    // The anchored position places the pivot, so it shifts by the pivot's change times the size.
    // For a 200 by 100 rectangle going from pivot (0.5, 0.5) to (0, 0), that is (-100, -50).
    Rect->SetAnchoredPosition(Rect->anchoredPosition() + Vec2{(pivot.x - old.x) * size.x, (pivot.y - old.y) * size.y});
}

// The drag is in screen pixels and the rectangle in canvas units: the edge
// follows the finger.
void UiPositionElement::MoveBottomSide(Vec2 d) {
    SetPivotKeepingRect({0, 0});
    // Dragging down gives a negative y and must grow the control, hence the minus. At a canvas
    // scale of 2, a drag of -20 pixels grows it by 10 units and moves the bottom pivot down by 10.
    ResizeSide(1, -d.y / CanvasScale(), -1);
}

void UiPositionElement::MoveLeftSide(Vec2 d) {
    SetPivotKeepingRect({0, 0});
    ResizeSide(0, -d.x / CanvasScale(), -1);
}

void UiPositionElement::MoveTopSide(Vec2 d) {
    SetPivotKeepingRect({0, 1});
    ResizeSide(1, d.y / CanvasScale(), +1);
}

void UiPositionElement::MoveRightSide(Vec2 d) {
    // Only the x of this pivot matters to a horizontal resize; it has to be 1 to sit on the side
    // that moves.
    SetPivotKeepingRect({1, 1});
    ResizeSide(0, d.x / CanvasScale(), +1);
}

// The pivot sits on the side that moves (moveSign: +1 the far side, -1 the
// near one), so moving it by the change and growing by the change leaves the
// opposite side where it was.
void UiPositionElement::ResizeSide(int axis, float grow, float moveSign) {
    const float s = CanvasScale();
    const engine::Rect r = Rect->worldRect();
    const engine::Rect area = ParentRect();
    // Room for the moving side before the edge of the screen, in canvas units.
    const float room = moveSign > 0 ? (axis == 0 ? area.xMax() - r.xMax() : area.yMax() - r.yMax()) / s
                                    : (axis == 0 ? r.xMin() - area.xMin() : r.yMin() - area.yMin()) / s;
    const float size = Axis(Rect->rect().size(), axis);
    // A side 30 pixels from the edge at scale 2 has 15 units of room, so a growth of 20 becomes
    // 15. A side already past the edge has room 0: it cannot grow but may still shrink.
    grow = std::min(grow, std::max(room, 0.0f));
    // Limits shrinking to what is left above kMinSide: if that were 40, a side of 100 could lose
    // at most 60. The inner minimum keeps the limit at or below zero, so a control already too
    // small is not forced to grow past the room found above.
    grow = std::max(grow, std::min(0.0f, HudLayout::kMinSide - size));
    Rect->SetSizeDelta(WithAxis(Rect->sizeDelta(), axis, Axis(Rect->sizeDelta(), axis) + grow));
    const Vec2 at = Rect->anchoredPosition();
    Rect->SetAnchoredPosition(WithAxis(at, axis, Axis(at, axis) + moveSign * grow));
}

void UiPositionElement::MoveCenter(Vec2 d) {
    const engine::Rect r = Rect->worldRect();
    const engine::Rect area = ParentRect();
    // Kept on the screen: as far as the edge, no further.
    const auto keep = [](float move, float low, float high) { return low > high ? move : std::clamp(move, low, high); };
    d.x = keep(d.x, area.xMin() - r.xMin(), area.xMax() - r.xMax());
    d.y = keep(d.y, area.yMin() - r.yMin(), area.yMax() - r.yMax());
    // The limits are in screen pixels, so the scale is divided out only after clamping.
    Rect->SetAnchoredPosition(Rect->anchoredPosition() + d / CanvasScale());
}

// Must run before the first side move, which replaces the pivot; OnEndDrag restores this value
// without shifting the rectangle.
void UiPositionElement::OnStartDrag() { oldPivot = Rect->pivot(); }

void UiPositionElement::OnEndDrag() { SetPivotKeepingRect(oldPivot); }
