/*
 * Loads UI templates from the test data folder, instantiates them and checks the result, in part
 * with simulated touches. The first test expects a menu to load without errors and to respond; the
 * second expects bad fields to be logged while the rest of the template still loads and draws.
 */
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/register.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using engine::testing::Finger;
using engine::testing::UiFixture;

namespace {

class UiContent : public UiFixture {
protected:
    UiContent() {
        RegisterUiTypes();
        Resources::SetRoot(std::string(SHOOTER_TEST_DATA_DIR) + "/content");
    }
    // Press and release go in separate frames at the same point, which makes a click.
    void Tap(Vec2 p) {
        Frame({Finger(0, p)});
        Frame({Finger(0, p, false)});
    }
    template <class T>
    static T* Get(const char* name) {
        // Null when the object or the component is missing, so callers assert before use.
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

TEST_F(UiContent, APanelWithAButtonASliderAndACjkLabel) {
    log::Capture cap;
    ASSERT_NE(Instantiate(Resources::Load("Ui/Menu")), nullptr);
    // The message is built just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(cap.Errors().empty()) << cap.Errors().front();
    auto* button = Get<Button>("Button");
    auto* slider = Get<Slider>("Slider");
    auto* caption = Get<Text>("Caption");
    ASSERT_TRUE(button && slider && caption);
    int clicks = 0;
    button->onClick.Add(this, [&] { ++clicks; });
    Frame();

    Tap(button->GetComponent<RectTransform>()->worldCenter());
    EXPECT_EQ(clicks, 1);

    const Rect track = slider->GetComponent<RectTransform>()->worldRect();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(slider->handleRect()->worldCenter().x, track.center().x);
    // Touching the track at three quarters of its width sets the value there directly, without a
    // drag of the handle.
    Tap({track.x + track.width * 0.75f, track.center().y});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);

    EXPECT_EQ(caption->layout().quads.size(), 11u);
    EXPECT_EQ(caption->layout().metrics.lineCount, 2) << "too wide for the panel: wraps between characters";
}

TEST_F(UiContent, BadFieldsAreReportedAndTheRestLoads) {
    log::Capture cap;
    ASSERT_NE(Instantiate(Resources::Load("Ui/Broken")), nullptr);
    EXPECT_TRUE(cap.Contains("Sideways"));
    EXPECT_TRUE(cap.Contains("(RectTransform).sizeDelta"));
    EXPECT_TRUE(cap.Contains("(Slider).value"));
    EXPECT_TRUE(cap.Contains("Canvas 'Broken': only screen-space overlay"));
    auto* label = Get<Text>("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "still here");
    Frame();
    EXPECT_FALSE(ui->batch().quads().empty());
}

}  // namespace
