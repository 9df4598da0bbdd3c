#pragma once
// An editable touch control: up to five handles (four edges and the centre)
// that, in edit mode, resize the control from an edge or move it whole. All
// controls' rectangles are stored together as one layout document under
// "UiPositionElements" and applied again whenever a control is enabled.
//
// A stored layout that cannot be read, or that would put a control outside
// the screen, is reported and dropped: every control goes back to the
// template's place, and the game never runs with a control out of reach.
// Handle drags keep the control on the screen and no smaller than
// HudLayout::kMinSide.

#include "hud/hud_layout.h"
#include "hud/long_press_button.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/rect_transform.h"

#include <string>
#include <string_view>
#include <vector>

class UiPositionElement : public engine::Component {
public:
    static constexpr const char* kPrefsKey = "UiPositionElements";

    std::string Name;
    engine::Ref<engine::RectTransform> Rect;  // the rectangle moved and resized; this object's by default
    engine::Ref<LongPressButton> BottomButton;
    engine::Ref<LongPressButton> TopButton;
    engine::Ref<LongPressButton> RightButton;
    engine::Ref<LongPressButton> LeftButton;
    engine::Ref<LongPressButton> CenterButton;
    bool IsEnable = false;  // edit mode
    engine::Vec2 oldPivot;

    // Every control of this world, in the order they were made.
    static std::vector<UiPositionElement*> AllPositionElements();
    // The controls' opacity and size, as last loaded or chosen.
    static TouchControlsStyle& Style();

    // Enters or leaves edit mode: the handles show or hide.
    void SetActive(bool enable);
    static void SavePositions();
    // Applies the stored layout, if there is one.
    static void LoadPositions();
    // Applies the given document, without the per-record log lines.
    static void LoadPositions(std::string_view save);
    void SetupSave(const UiPositionSave& save);
    // Back to the template's place and size.
    void ResetToTemplate();
    // Resizes every control by size / the current size about its centre, and keeps the new size.
    static void SetControlsSize(float size);

    void ChangePivot00();
    void ChangePivot01();
    void MoveBottomSide(engine::Vec2 deltaPosition);
    void MoveLeftSide(engine::Vec2 deltaPosition);
    void MoveTopSide(engine::Vec2 deltaPosition);
    void MoveRightSide(engine::Vec2 deltaPosition);
    void MoveCenter(engine::Vec2 deltaPosition);
    void OnStartDrag();
    void OnEndDrag();

    // Whether the rectangle lies within its root canvas (the screen).
    bool OnScreen() const;

    static void Reflect(engine::Fields<UiPositionElement>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Registry;
    using Handle = engine::Ref<LongPressButton> UiPositionElement::*;
    static void Apply(const HudLayout& layout, bool logRecords);
    static void DropStoredLayout(const std::string& why);
    void Subscribe(bool on);
    void SetPivotKeepingRect(engine::Vec2 pivot);
    float CanvasScale() const;
    engine::Rect ParentRect() const;
    // Changes a side by `units` (grows for positive), and moves the pivot by what was applied.
    void ResizeSide(int axis, float units, float moveSign);

    engine::Vec2 templatePosition_, templateSize_;
};
