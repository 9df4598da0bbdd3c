/*
 * Builds a full-screen countdown and closes it on request once the time is up. Open creates the
 * root object, stores the time and the callback, then has Build lay out the screen. From then on
 * Update lowers remaining_ and Refresh shows it, turning the close button on at zero. The button
 * and the keys both end in Close, which checks the time itself.
 */
#include "platform/ads/ad_placeholder.h"

#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <cmath>

namespace engine {

namespace {

// The game's palette: a near-black screen, cream type, an ember button.
constexpr Color kScreen{0.03f, 0.03f, 0.045f, 1};
constexpr Color kType{0.92f, 0.88f, 0.8f, 1};
constexpr Color kDim{0.92f, 0.88f, 0.8f, 0.55f};
constexpr Color kButton{0.77f, 0.31f, 0.12f, 1};

// Over every canvas of the game.
constexpr int kSortingOrder = 1000;

RectTransform& Place(GameObject& go, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform& rt = RequireRectTransform(go);
    // Both anchors are the same point, so the size delta is the full size. The stretched rects in
    // Build span their parent and use a delta of zero.
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

Text& Label(GameObject& go, const std::string& text, int size, Color color) {
    Text* t = go.AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(color);
    // Text lets pointers through; otherwise the "CLOSE" label would cover the button it lies on.
    t->SetRaycastTarget(false);
    return *t;
}

}  // namespace

AdPlaceholder* AdPlaceholder::Open(const std::string& caption, float seconds, Action onWatched) {
    World& world = World::Current();
    GameObject* root = world.CreateObject("AdPlaceholder");
    root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    // The positions and sizes in Build are in units of this 1280 by 720 reference.
    scaler->SetReferenceResolution({1280, 720});
    scaler->SetMatchWidthOrHeight(0.5f);
    AdPlaceholder* ad = root->AddComponent<AdPlaceholder>();
    // The time must be set before Build, whose closing Refresh reads it: still at 0, it would show
    // the close button at once.
    ad->remaining_ = seconds;
    ad->onWatched_ = std::move(onWatched);
    ad->Build(caption);
    return ad;
}

void AdPlaceholder::Build(const std::string& caption) {
    World& world = World::Current();
    Transform& root = transform();
    GameObject* screen = world.CreateObject("Screen", &root);
    RectTransform& rt = RequireRectTransform(*screen);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    screen->AddComponent<Image>()->SetColor(kScreen);  // a raycast target: nothing below is touched

    GameObject* title = world.CreateObject("Caption", &screen->transform());
    Place(*title, {0.5f, 0.5f}, {0, 90}, {1000, 110});
    Label(*title, caption, 64, kType);

    GameObject* count = world.CreateObject("Countdown", &screen->transform());
    Place(*count, {0.5f, 0.5f}, {0, -30}, {400, 90});
    countdown_ = &Label(*count, "", 56, kDim);

    GameObject* close = world.CreateObject("Close", &screen->transform());
    Place(*close, {0.5f, 0.5f}, {0, -170}, {360, 96});
    close->AddComponent<Image>()->SetColor(kButton);
    close_ = close->AddComponent<Button>();
    close_->onClick.Add(this, &AdPlaceholder::Close);
    GameObject* closeLabel = world.CreateObject("Label", &close->transform());
    RectTransform& lrt = RequireRectTransform(*closeLabel);
    lrt.SetAnchors({0, 0}, {1, 1});
    lrt.SetSizeDelta({0, 0});
    Label(*closeLabel, "CLOSE", 42, kType);
    close->SetActive(false);
    Refresh();
}

Button* AdPlaceholder::closeButton() const { return close_ && close_->gameObject().activeSelf() ? close_.get() : nullptr; }

void AdPlaceholder::Update() {
    // The last step may end a little below zero, so the other checks compare with 0 by range, not
    // by equality.
    if (remaining_ > 0) remaining_ -= Time::unscaledDeltaTime();
    Refresh();
    // Keys and controllers close it too, once it can be closed.
    const Input& input = Input::Main();
    if (input.GetKeyDown(Key::Return) || input.Controller().GetButtonDown(GamepadButton::A)) Close();
}

void AdPlaceholder::Refresh() {
    // Rounded up, so 2.1 seconds left reads "3" and "1" stays until the time is up; then the text
    // is empty.
    if (countdown_) countdown_->SetText(remaining_ > 0 ? std::to_string(static_cast<int>(std::ceil(remaining_))) : "");
    if (remaining_ <= 0 && close_ && !close_->gameObject().activeSelf()) close_->gameObject().SetActive(true);
}

void AdPlaceholder::Close() {
    // A key and the button can both ask in one frame; the destroying check lets only the first
    // through.
    if (remaining_ > 0 || gameObject().IsDestroying()) return;
    World::Current().Destroy(&gameObject());
    // Last: the listener may open the next placeholder.
    if (Action watched = std::exchange(onWatched_, nullptr)) watched();
}

}  // namespace engine
