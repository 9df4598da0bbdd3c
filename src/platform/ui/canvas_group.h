#pragma once
// Opacity and interaction for a whole subtree (Unity semantics): alpha
// multiplies the alpha of every graphic below; interactable off disables
// every button, slider and toggle below; blocksRaycasts off lets pointers
// through every graphic below. Groups nest (each multiplies or restricts
// further) unless one ignores the groups above it.
//
// Alpha 0 alone hides but still blocks: a faded-out panel keeps catching
// pointers until blocksRaycasts is turned off too, which is what fades
// that hide a panel do.

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_changes.h"

namespace engine {

class CanvasGroup;

// What the groups above an element allow, gathered by the layout pass.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    GroupState Under(const CanvasGroup& group) const;
};

class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { ChangeShown(*this, alpha_, Clamp01(a)); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { ChangeShown(*this, interactable_, on); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { ChangeShown(*this, blocksRaycasts_, on); }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ChangeShown(*this, ignoreParentGroups_, on); }

    static void Reflect(Fields<CanvasGroup>& f) {
        f("alpha", &CanvasGroup::alpha_)("interactable", &CanvasGroup::interactable_);
        f("blocksRaycasts", &CanvasGroup::blocksRaycasts_)("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    }

protected:
    void Awake() override {
        element_ = &RequireRectTransform(gameObject());
        element_->AddPart(*this);
    }
    void OnEnable() override { MarkUiChanged(*this); }
    void OnDisable() override { MarkUiChanged(*this); }
    void OnDestroy() override {
        if (element_) element_->RemovePart(*this);
    }

private:
    Ref<RectTransform> element_;
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

inline GroupState GroupState::Under(const CanvasGroup& g) const {
    GroupState s = g.ignoreParentGroups() ? GroupState{} : *this;
    s.alpha *= g.alpha();
    s.interactable = s.interactable && g.interactable();
    s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts();
    return s;
}

}  // namespace engine
