// The cached lookups of the main camera and the main canvas: found once,
// kept while they live, searched again once they are gone.

#include "core/extensions.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

namespace {

TEST(Extensions, FindTheMainCameraAndCanvasAndLookAgainAfterTheyGo) {
    engine::log::SetConsoleEnabled(false);
    engine::World world;
    // MainCanvas answers with the tagged object itself, but MainCamera with a Camera component, so
    // only the camera objects are given one.
    auto tagged = [&](const char* name, const char* tag, bool camera) {
        engine::GameObject* go = world.CreateObject(name);
        go->SetTag(tag);
        if (camera) go->AddComponent<engine::Camera>();
        return go;
    };
    // An empty world gives empty references, and that miss must not be remembered: the objects
    // made next have to be found.
    EXPECT_FALSE(Extensions::MainCamera());
    EXPECT_FALSE(Extensions::MainCanvas());

    engine::GameObject* firstCamera = tagged("Camera A", "MainCamera", true);
    engine::GameObject* firstCanvas = tagged("Canvas A", "MainCanvas", false);
    EXPECT_EQ(&Extensions::MainCamera()->gameObject(), firstCamera);
    EXPECT_EQ(Extensions::MainCanvas().get(), firstCanvas);

    // Two live objects now carry the same tag, and the first found must stay the answer.
    engine::GameObject* secondCamera = tagged("Camera B", "MainCamera", true);
    engine::GameObject* secondCanvas = tagged("Canvas B", "MainCanvas", false);
    EXPECT_EQ(&Extensions::MainCamera()->gameObject(), firstCamera) << "kept while it lives";
    EXPECT_EQ(Extensions::MainCanvas().get(), firstCanvas);

    // Destroyed at once, with no frame run in between, so the very next call has to see that its
    // cached object is dead and search again.
    world.DestroyImmediate(firstCamera);
    world.DestroyImmediate(firstCanvas);
    EXPECT_EQ(&Extensions::MainCamera()->gameObject(), secondCamera);
    EXPECT_EQ(Extensions::MainCanvas().get(), secondCanvas);
}

}  // namespace
