/*
 * Turns each frame's pointer samples into handler calls on UI objects. Process feeds the samples
 * to Step, which compares a sample's down flag with the stored one to choose press, release or
 * move; pointers left without a sample are then released and unhovered. The stored
 * PointerEventData carries a press across frames: Press fills pointerPress and pointerDrag, Drag
 * may take the press away, and Release uses both before clearing them.
 */
#include "platform/ui/event_system.h"

#include "platform/scene/callback_guard.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace engine {
namespace {

// Disabled components do not count, so the search in FindHandler passes over them to an ancestor
// with an enabled handler.
template <class H>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with an enabled H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        if (HasHandler<H>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Calls `method` on every enabled H of `go`; what a handler throws is logged
// and the next one still runs.
template <class H>
bool Execute(GameObject* go, void (H::*method)(PointerEventData&), const char* what, PointerEventData& e) {
    if (!go || !go->activeInHierarchy()) return false;
    Ref<GameObject> alive(go);
    bool handled = false;
    // A handler may add or remove components or destroy the object, so the size is read again on
    // each turn and the loop ends once the reference is empty.
    for (size_t i = 0; alive && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        auto* h = dynamic_cast<H*>(c);
        if (!h || !c->isActiveAndEnabled()) continue;
        handled = true;
        GuardCallback(c, what, [&] { (h->*method)(e); });
    }
    return handled;
}

template <class H>
GameObject* ExecuteHierarchy(GameObject* go, void (H::*method)(PointerEventData&), const char* what,
                             PointerEventData& e) {
    GameObject* target = FindHandler<H>(go);
    if (target) Execute(target, method, what, e);
    return target;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.get() == go; });
}

}  // namespace

const PointerEventData* EventSystem::FindPointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::Process(std::span<const PointerSample> samples, const HitTargets& targets, float screenHeight) {
    for (auto& [id, p] : pointers_) p.seen = false;
    for (const PointerSample& s : samples) {
        auto [it, isNew] = pointers_.try_emplace(s.id);
        it->second.seen = true;
        Step(it->second, s, isNew, targets, screenHeight);
    }
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        Pointer& p = it->second;
        if (!p.seen) {
            // With no object under the pointer no click target is found, so the pressed element
            // gets its up, and a drag its end, but no click.
            if (p.data.down) Release(p.data, nullptr);
            Hover(p, nullptr);
        }
        // A finger that is up is gone; the mouse stays while it is fed.
        const bool keep = p.seen && (p.data.down || p.data.IsMouse());
        it = keep ? std::next(it) : pointers_.erase(it);
    }
}

void EventSystem::Step(Pointer& p, const PointerSample& s, bool isNew, const HitTargets& targets,
                       float screenHeight) {
    PointerEventData& e = p.data;
    const Vec2 position{s.position.x, screenHeight - s.position.y};
    e.pointerId = s.id;
    // A new pointer has no earlier position, so its first delta is zero instead of a jump from the
    // default one.
    e.delta = isNew ? Vec2{} : position - e.position;
    e.position = position;
    const Ref<GameObject> hit = targets.Topmost(position);
    e.pointerCurrentRaycast = hit;

    if (s.down && !e.down) {
        // Hovering first means an element is entered before it is pressed; on release the order is
        // reversed, so a finger's exit comes after its up and click.
        Hover(p, hit.get());
        Press(e, hit);
    } else if (!s.down && e.down) {
        Release(e, hit);
        Hover(p, e.IsMouse() ? hit.get() : nullptr);
    } else {
        if (e.down || e.IsMouse()) Hover(p, hit.get());
        if (e.down) Drag(e);
    }
}

void EventSystem::Hover(Pointer& p, GameObject* over) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = over ? &over->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->gameObject());
    // An unchanged chain sends nothing, so a resting pointer costs no events.
    if (chain == p.hovered) return;

    PointerEventData& e = p.data;
    // Exits go out before enters, each from the deepest object upwards. Moving from a label to its
    // parent button changes the chain from label, button, root to button, root, so just the label
    // gets an exit.
    const std::vector<Ref<GameObject>> before = std::move(p.hovered);
    p.hovered.clear();
    for (const Ref<GameObject>& old : before) {
        if (old && !Contains(chain, old.get())) Execute(old.get(), &IPointerExitHandler::OnPointerExit, "OnPointerExit", e);
    }
    e.pointerEnter = over;
    for (const Ref<GameObject>& now : chain) {
        if (now && !Contains(before, now.get())) Execute(now.get(), &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter", e);
    }
    p.hovered = std::move(chain);
}

void EventSystem::Press(PointerEventData& e, const Ref<GameObject>& hit) {
    e.down = true;
    e.eligibleForClick = true;
    e.dragging = false;
    e.useDragThreshold = true;
    e.delta = {};
    e.pressPosition = e.position;
    e.rawPointerPress = hit;

    GameObject* pressed = ExecuteHierarchy(hit.get(), &IPointerDownHandler::OnPointerDown, "OnPointerDown", e);
    // An element that handles clicks but not downs still has to be remembered as pressed, or
    // Release would find nothing to match the click against.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit.get());
    e.pointerPress = pressed;
    e.pointerDrag = FindHandler<IDragHandler>(hit.get());
    // Runs after the defaults above are set, so a handler can turn useDragThreshold off for this
    // press and Drag will see it.
    Execute(e.pointerDrag.get(), &IInitializePotentialDragHandler::OnInitializePotentialDrag,
            "OnInitializePotentialDrag", e);
}

void EventSystem::Release(PointerEventData& e, const Ref<GameObject>& hit) {
    e.down = false;
    Execute(e.pointerPress.get(), &IPointerUpHandler::OnPointerUp, "OnPointerUp", e);
    // The release point is resolved to its click handler before comparing, so pressing a button's
    // label and letting go on its background still clicks.
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit.get());
    if (e.eligibleForClick && clickTarget && e.pointerPress == clickTarget) {
        Execute(clickTarget, &IPointerClickHandler::OnPointerClick, "OnPointerClick", e);
    }
    if (e.dragging) Execute(e.pointerDrag.get(), &IEndDragHandler::OnEndDrag, "OnEndDrag", e);
    // Cleared last, since the handlers above receive this same data and may read the press and
    // drag targets.
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
}

void EventSystem::Drag(PointerEventData& e) {
    if (!e.pointerDrag || !e.IsPointerMoving()) return;
    if (!e.dragging) {
        // Measured from the press position, not from the last frame, so slow moves add up. Squares
        // avoid a root: a move of 6, 8 gives 100, which just reaches the default threshold of 10.
        const bool farEnough = !e.useDragThreshold ||
                               (e.position - e.pressPosition).SqrLength() >= dragThreshold * dragThreshold;
        if (!farEnough) return;
        Execute(e.pointerDrag.get(), &IBeginDragHandler::OnBeginDrag, "OnBeginDrag", e);
        e.dragging = true;
    }
    // A drag of another element takes the press away from the one it went down on.
    if (e.pointerPress != e.pointerDrag) {
        // A button inside a draggable list gets its up here and can no longer click. On later
        // moves pointerPress is already null, so Execute returns at once. An element that is both
        // pressed and dragged keeps its press.
        Execute(e.pointerPress.get(), &IPointerUpHandler::OnPointerUp, "OnPointerUp", e);
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    Execute(e.pointerDrag.get(), &IDragHandler::OnDrag, "OnDrag", e);
}

}  // namespace engine
