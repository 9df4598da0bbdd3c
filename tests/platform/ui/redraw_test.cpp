// The UI builds its batch again only after something it shows changed.

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::Mouse;
using engine::testing::Place;
using engine::testing::UiFixture;

namespace {

// Compares exactly, without a tolerance, so a shift by a fraction of a pixel counts as a change.
bool Same(const UiQuad& a, const UiQuad& b) {
    for (size_t i = 0; i < 4; ++i) {
        if (a.corners[i] != b.corners[i] || a.uvs[i] != b.uvs[i]) return false;
    }
    return a.color == b.color && a.texture == b.texture && a.clip == b.clip;
}

// What the player sees and can touch: the quads, and what lies under the icon.
struct Shot {
    // Held by value, so a shot stays as taken while later frames build new batches.
    std::vector<UiQuad> quads;
    GameObject* underIcon = nullptr;
    bool operator==(const Shot& o) const {
        // The sizes must match before std::equal runs, because it reads as many quads from the
        // second list as the first one has.
        return underIcon == o.underIcon && quads.size() == o.quads.size() &&
               std::equal(quads.begin(), quads.end(), o.quads.begin(), Same);
    }
};

// A panel under a group holding a labelled button, an icon and a hidden
// badge, and a second canvas over the first.
class RedrawScene : public UiFixture {
public:
    using UiFixture::Box;
    using UiFixture::canvas;
    using UiFixture::ui;

    // On the 800 × 600 screen the panel spans (200, 150) to (600, 450) and has no image of its
    // own. The button is centred at (400, 350) and the icon at (400, 240), clear of each other,
    // while the overlay's cover spans x 50 to 150, outside the panel. The badge stays inactive
    // until a change switches it on.
    RedrawScene() {
        panel = Element("Panel", {.size = {400, 300}});
        group = panel->AddComponent<CanvasGroup>();
        GameObject* b = Box("Button", {.position = {0, 50}, .size = {200, 60}}, panel);
        button = b->AddComponent<Button>();
        label = Element("Label", {.size = {180, 40}}, b)->AddComponent<Text>();
        label->SetText("Play");
        icon = Box("Icon", {.position = {0, -60}, .size = {50, 50}}, panel);
        badge = Box("Badge", {.position = {100, -60}, .size = {30, 30}}, panel);
        badge->SetActive(false);
        overlay = MakeCanvas("Overlay", 1);
        Box("Cover", {.position = {-300, 0}, .size = {100, 100}}, &overlay->gameObject());
    }

    // Frames until a frame builds nothing.
    void Settle() {
        // Sixty frames are one second of world time; the limit makes a UI that builds in each
        // frame fail instead of looping forever. FAIL() leaves just this function, so the calling
        // test goes on.
        for (int i = 0; i < 60; ++i) {
            const uint64_t builds = ui->buildCount();
            Frame();
            if (ui->buildCount() == builds) return;
        }
        FAIL() << "the UI never came to rest";
    }
    // Reads the batch as it stands, so frames have to run between a change and its shot. The point
    // is the icon's original centre, 60 below the middle of the screen.
    Shot Take() const { return {ui->batch().quads(), ui->Raycast({400, 240})}; }

    // The object must have a RectTransform, since the result is dereferenced. Inside the scene
    // this name hides the engine's Rect type.
    RectTransform& Rect(GameObject* go) { return *go->GetComponent<RectTransform>(); }
    Image& Picture(GameObject* go) { return *go->GetComponent<Image>(); }

    GameObject* panel;
    CanvasGroup* group;
    Button* button;
    Text* label;
    GameObject* icon;
    GameObject* badge;
    Canvas* overlay;
    // 4 × 4 pixels of 4 bytes make the 64. The image is handed the raw pointer while the scene
    // keeps ownership.
    std::unique_ptr<Texture> checker =
        std::make_unique<Texture>(4, 4, PixelFormat::RGBA8, std::vector<uint8_t>(64, 128), "checker");
};

struct Change {
    const char* name;
    void (*apply)(RedrawScene&);
};

class Redraw : public RedrawScene, public ::testing::WithParamInterface<Change> {};

TEST_P(Redraw, AChangeShowsAndThenTheUiRestsAgain) {
    // Without this, a build left over from setting up the scene could pass for one caused by the
    // change.
    Settle();
    const Shot before = Take();
    const uint64_t builds = ui->buildCount();
    GetParam().apply(*this);
    for (int i = 0; i < 30; ++i) Frame();  // half a second: fades run out
    EXPECT_GT(ui->buildCount(), builds);
    EXPECT_FALSE(Take() == before) << "the change does not show";
    // Counted after the thirty frames, because a fade may need a build in each frame until it
    // ends.
    const uint64_t after = ui->buildCount();
    Frame();
    Frame();
    EXPECT_EQ(ui->buildCount(), after) << "still building after the change settled";
}

// RaycastTarget and GroupBlocksRaycasts concern what can be hit, which is why a Shot also records
// underIcon. SortingOrder puts the overlay at -1, below the first canvas's 0, so the cover's quad
// goes from last to first and the ordered comparison notices.
const Change kChanges[] = {
    {"AnchoredPosition", [](RedrawScene& s) { s.Rect(s.icon).SetAnchoredPosition({10, -60}); }},
    {"Size", [](RedrawScene& s) { s.Rect(s.icon).SetSizeDelta({60, 50}); }},
    {"Anchors", [](RedrawScene& s) { s.Rect(s.icon).SetAnchors({0, 0}, {0, 0}); }},
    {"Pivot", [](RedrawScene& s) { s.Rect(s.icon).SetPivot({0, 0}); }},
    {"TransformMoved", [](RedrawScene& s) { s.icon->transform().Translate({5, 0, 0}); }},
    {"ParentScaled", [](RedrawScene& s) { s.panel->transform().SetLocalScale({1.5f, 1.5f, 1}); }},
    {"ParentRotated", [](RedrawScene& s) { s.panel->transform().SetLocalEulerAngles({0, 0, 10}); }},
    {"Reparented", [](RedrawScene& s) { s.icon->transform().SetParent(&s.overlay->transform(), false); }},
    {"Text", [](RedrawScene& s) { s.label->SetText("Quit"); }},
    {"FontSize", [](RedrawScene& s) { s.label->SetFontSize(20); }},
    {"Alignment", [](RedrawScene& s) { s.label->SetAlignment(TextAnchor::LowerRight); }},
    {"Colour", [](RedrawScene& s) { s.Picture(s.icon).SetColor(Color::Red()); }},
    {"Texture", [](RedrawScene& s) { s.Picture(s.icon).SetTexture(s.checker.get()); }},
    {"ImageType", [](RedrawScene& s) { s.Picture(s.icon).SetType(ImageType::Filled); }},
    {"RaycastTarget", [](RedrawScene& s) { s.Picture(s.icon).SetRaycastTarget(false); }},
    {"Deactivated", [](RedrawScene& s) { s.icon->SetActive(false); }},
    {"Activated", [](RedrawScene& s) { s.badge->SetActive(true); }},
    {"GraphicDisabled", [](RedrawScene& s) { s.Picture(s.icon).SetEnabled(false); }},
    {"Destroyed", [](RedrawScene& s) { Destroy(s.icon); }},
    {"Added", [](RedrawScene& s) { s.Box("New", {.position = {-100, -60}, .size = {20, 20}}, s.panel); }},
    {"SiblingOrder", [](RedrawScene& s) { s.icon->transform().SetAsFirstSibling(); }},
    {"GroupAlpha", [](RedrawScene& s) { s.group->SetAlpha(0.5f); }},
    {"GroupBlocksRaycasts", [](RedrawScene& s) { s.group->SetBlocksRaycasts(false); }},
    {"NotInteractable", [](RedrawScene& s) { s.button->SetInteractable(false); }},
    {"CanvasScale", [](RedrawScene& s) { s.canvas->SetScaleFactor(2); }},
    {"SortingOrder", [](RedrawScene& s) { s.overlay->SetSortingOrder(-1); }},
    {"ScreenSize", [](RedrawScene&) { Screen::SetSize(1024, 768); }},
    {"Fonts", [](RedrawScene& s) { s.ui->fonts().SetFontPaths({"/no/such/font.ttf"}); }},
};

// The row's name becomes part of the test's name, so it must be unique and hold just letters,
// digits or underscores. A row added to the table runs without further code.
INSTANTIATE_TEST_SUITE_P(Changes, Redraw, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(RedrawScene, SettingWhatIsAlreadyShownBuildsNothing) {
    Settle();
    const uint64_t builds = ui->buildCount();
    RectTransform& rect = Rect(icon);
    // Each call hands back a value already in force. The Frame() inside the loop matters: a setter
    // that marked the UI as changed would raise the count there.
    for (int i = 0; i < 5; ++i) {
        label->SetText("Play");
        Picture(icon).SetColor(Picture(icon).color());
        rect.SetAnchoredPosition(rect.anchoredPosition());
        rect.SetSizeDelta(rect.sizeDelta());
        icon->SetActive(true);
        icon->transform().SetSiblingIndex(icon->transform().GetSiblingIndex());
        group->SetAlpha(1);
        canvas->SetScaleFactor(canvas->scaleFactor());
        Frame();
    }
    EXPECT_EQ(ui->buildCount(), builds);
}

TEST_F(RedrawScene, APointerRestingOnAButtonHighlightsItOnceAndThenRests) {
    Settle();
    const Color normal = ui->batch().quads().front().color;  // the button's image is drawn first
    const Vec2 over{400, 350};
    // The point is the button's centre. Thirty frames let the highlight's fade finish before the
    // builds are counted; the ten after that repeat the same sample and must add none.
    for (int i = 0; i < 30; ++i) Frame({Mouse(over)});
    EXPECT_EQ(button->currentState(), Selectable::State::Highlighted);
    EXPECT_NE(ui->batch().quads().front().color, normal);
    const uint64_t builds = ui->buildCount();
    for (int i = 0; i < 10; ++i) Frame({Mouse(over)});
    EXPECT_EQ(ui->buildCount(), builds);
}

}  // namespace
