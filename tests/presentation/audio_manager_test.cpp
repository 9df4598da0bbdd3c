/*
 * Checks that the audio manager plays catalogue sounds through pooled sources and sends volumes to
 * the right mixers. The fixture combines the game's assets with test sounds, opens fresh settings,
 * and builds the tools, the pools and the manager in one world with a null audio device. Tests
 * then play and stop sounds, step the world to let lifetimes run out, and look at the pool's
 * instances and the mixers' levels.
 */
#include "presentation/audio_manager.h"

#include "core/component_tools.h"
#include "fresh_settings.h"
#include "platform/audio/register.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"
#include "pools/pool_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// The game's own templates, mixers and catalogue, plus a few test sounds
// ("Twin" twice, "Beep") that play a half-second clip made here.
struct Content {
    fs::path dir;
    explicit Content(fs::path folder) : dir(std::move(folder)) {
        log::SetConsoleEnabled(false);
        RegisterAudioTypes();
        fs::create_directories(dir / "Resources/Sounds/Clips");
        // 22050 / 2 gives 11025 samples, which at 22050 per second last half a second.
        std::vector<float> samples(22050 / 2, 0.25f);
        SaveWav(*AudioClip::FromSamples("beep", samples, 1, 22050), dir / "Resources/Sounds/Clips/TestBeep.wav");
        // The game's assets are set as the root first; the test content and the generated clip are
        // then added beside them.
        Resources::SetRoot(SHOOTER_ASSETS_DIR);
        Resources::AddRoot(std::string(SHOOTER_TEST_DATA_DIR) + "/content");
        Resources::AddRoot(dir);
    }
};

struct AudioManagerTest : ::testing::Test, Content, FreshSettings {
    // Content is the earlier base, so `dir` is already filled when FreshSettings opens its
    // preferences there.
    AudioManagerTest() : Content(TestFolder("audio-manager-")), FreshSettings(dir) {
        world.CreateObject("Tools")->AddComponent<ComponentTools>();
        auto* pools = world.CreateObject("Pools")->AddComponent<PoolManager>();
        pool = pools->PoolDefault.get();
        audio = world.CreateObject("Audio")->AddComponent<AudioManager>();
    }
    World world;
    // Installed as a member, so the audio system exists before the constructor's body adds the
    // pool and audio managers.
    AudioSystem* system = InstallAudio(world, {.nullDevice = true});
    Pool* pool = nullptr;
    AudioManager* audio = nullptr;

    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) world.Step(0.1f);
    }
    // Dereferences both the mixer and its value, so the name must be a mixer that has a "Master"
    // level.
    float MasterOf(const std::string& mixer) { return *system->Mixer(mixer)->GetFloat("Master"); }
    // Lists busy and free instances alike; activeSelf tells them apart.
    std::vector<GameObject*> Pooled(std::string_view templatePath) {
        return pool->Instances(Resources::Load(templatePath));
    }
};

TEST(MixerDecibels, HalfAHundredDecibelsOverTheClampedVolume) {
    struct Case {
        // The expected value is 50 * volume - 50 with the volume held to 0..1: 0.4 gives 20 - 50 =
        // -30, and 1.5 counts as 1 and gives 0. NaN counts as 0, so it gives -50.
        float volume, decibels;
    } cases[] = {{0, -50}, {0.4f, -30}, {0.7f, -15}, {1, 0}, {-0.5f, -50}, {1.5f, 0}, {NAN, -50}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(AudioManager::MixerDecibels(c.volume), c.decibels) << c.volume;
}

TEST_F(AudioManagerTest, VolumesGoToTheirMixersAndTheSettingsApplyThem) {
    Settings::Init();  // first run: sound 0.7, music 0.4
    EXPECT_FLOAT_EQ(MasterOf("Sfx"), -15);
    EXPECT_FLOAT_EQ(MasterOf("Ui"), -15);
    EXPECT_FLOAT_EQ(MasterOf("Music"), -30);

    // The sound volume drives both Sfx and Ui and leaves Music at its level; the music volume
    // below does the reverse.
    audio->SetSoundMixersVolume(0);  // quiet, not silent
    EXPECT_FLOAT_EQ(MasterOf("Sfx"), -50);
    EXPECT_FLOAT_EQ(MasterOf("Ui"), -50);
    EXPECT_FLOAT_EQ(MasterOf("Music"), -30);
    audio->SetMusicMixerVolume(1);
    EXPECT_FLOAT_EQ(MasterOf("Music"), 0);
    EXPECT_FLOAT_EQ(MasterOf("Sfx"), -50);
}

TEST_F(AudioManagerTest, EverySoundOfTheNamePlaysAndMusicReturnsTheLast) {
    // The two catalogue entries named "Twin" use different templates, so one call leaves one
    // instance in each of the two lists.
    audio->PlaySound("Twin", {1, 2, 3}, 2);
    ASSERT_EQ(Pooled("Prefabs/Audio/Sfx3D").size(), 1u);
    ASSERT_EQ(Pooled("Prefabs/Audio/Ui").size(), 1u);
    for (GameObject* go : {Pooled("Prefabs/Audio/Sfx3D")[0], Pooled("Prefabs/Audio/Ui")[0]}) {
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(go->transform().position(), (Vec3{1, 2, 3}));
        EXPECT_TRUE(go->GetComponent<AudioSource>()->isPlaying());
        EXPECT_FALSE(go->GetComponent<AudioSource>()->loop);
    }

    // Both entries play again but only the last one's source comes back. The lifetime of 0 keeps
    // it until it is stopped.
    Ref<AudioSource> music = audio->PlayMusic("Twin", {}, 0);
    ASSERT_TRUE(music);
    EXPECT_EQ(music->output, "Ui");  // TwinB, the second in the catalogue
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(Pooled("Prefabs/Audio/Ui").size(), 2u);  // the first is still busy
}

TEST_F(AudioManagerTest, TimedSoundsReturnToThePoolAndLifetimeZeroWaitsForStopMusic) {
    Ref<AudioSource> shot = audio->PlaySound("Beep", {}, 2);
    Ref<AudioSource> held = audio->PlayMusic("Beep", {}, 0);
    // The clip lasts half a second, yet the source stays out of the pool at 1.9 seconds: the
    // lifetime of 2 decides, not the clip's length. The next 0.2 seconds pass it.
    Run(1.9f);
    EXPECT_TRUE(shot->gameObject().activeSelf());
    Run(0.2f);
    EXPECT_FALSE(shot->gameObject().activeSelf());
    Run(5);
    EXPECT_TRUE(held->gameObject().activeSelf());
    EXPECT_TRUE(held->isPlaying());  // looping

    // Stopping releases the source at once, without a world step. Both instances are then free, so
    // the two sounds below need no third one, and the list stays at 2.
    audio->StopMusic(held);
    EXPECT_FALSE(held->gameObject().activeSelf());
    EXPECT_FALSE(held->isPlaying());
    audio->PlaySound("Beep", {}, 2);
    audio->PlaySound("Beep", {}, 2);
    EXPECT_EQ(Pooled("Prefabs/Audio/Sfx3D").size(), 2u);  // both reused
}

TEST_F(AudioManagerTest, AbsentSoundsAndSourcesAreIgnoredQuietly) {
    log::Capture cap;
    EXPECT_FALSE(audio->PlayMusic("NoSuchSound", {}, 0));
    audio->StopMusic(nullptr);
    Ref<AudioSource> stopped = audio->PlayMusic("Beep", {}, 0);
    audio->StopMusic(stopped);
    audio->StopMusic(stopped);  // already back in the pool
    // Deleting the pool's objects and stepping the world empties the reference, which gives the
    // last StopMusic call a destroyed source rather than a released one.
    pool->DeleteAll();
    world.Step(0.1f);
    ASSERT_FALSE(stopped);
    audio->StopMusic(stopped);  // destroyed
    EXPECT_TRUE(cap.Errors().empty()) << cap.Errors()[0];
}

TEST_F(AudioManagerTest, TestKeysPlayAndStopTheTestMusic) {
    Input& input = Input::Main();
    // The key goes down in a new input frame and the world steps while it is down, so the manager
    // sees the press. The release comes in a frame of its own, so that the next press counts as
    // new.
    auto press = [&](Key key) {
        input.BeginFrame();
        input.Apply(KeyEvent{key, true});
        world.Step(0.1f);
        input.BeginFrame();
        input.Apply(KeyEvent{key, false});
    };
    press(Key::Digit3);
    ASSERT_TRUE(audio->music);
    EXPECT_TRUE(audio->music->loop);
    EXPECT_EQ(audio->music->transform().position(), (Vec3{0, 100, 0}));
    // Keeps the object itself, so its state can still be read after Digit4 stops the music.
    Ref<GameObject> held = &audio->music->gameObject();
    press(Key::Digit4);
    EXPECT_FALSE(held->activeSelf());

    press(Key::Digit1);
    press(Key::Digit2);
    // Counts active instances over the three templates. The music was stopped above, so the 2 are
    // the sounds of Digit1 and Digit2.
    int busy = 0;
    for (const char* path : {"Prefabs/Audio/Ui", "Prefabs/Audio/Sfx3D", "Prefabs/Audio/Music"}) {
        for (GameObject* go : Pooled(path)) busy += go->activeSelf();
    }
    EXPECT_EQ(busy, 2);
}

// The game's catalogue: every sound's template plays through an AudioSource
// routed to one of the manager's mixers, music to the music mixer, so the
// volume settings reach every sound.
TEST_F(AudioManagerTest, EveryCatalogueSoundIsRoutedToAVolumeMixer) {
    const std::set<std::string> soundMixers(audio->SoundMixers.begin(), audio->SoundMixers.end());
    int played = 0;
    for (const Sound& sound : audio->AllSounds()) {
        // The test sounds are left out, so that only the game's own entries are checked and
        // counted.
        if (sound.SoundName == "Twin" || sound.SoundName == "Beep") continue;
        SCOPED_TRACE(sound.SoundName);
        ASSERT_TRUE(sound.AudioSource);
        // With a lifetime of 0 nothing releases the source by itself; StopMusic at the end of each
        // round returns it to the pool.
        Ref<AudioSource> source = audio->PlaySound(sound, {}, 0);
        ASSERT_TRUE(source);
        // Takes the mixer's name from before the first slash of the output; an output without a
        // slash is taken whole.
        const std::string mixer = source->output.substr(0, source->output.find('/'));
        EXPECT_TRUE(system->Mixer(mixer));
        if (sound.Loop) EXPECT_EQ(mixer, audio->MusicMixer);
        else EXPECT_TRUE(soundMixers.count(mixer)) << mixer;
        audio->StopMusic(source);
        ++played;
    }
    // Keeps the test from passing on an empty or nearly empty catalogue, where the loop would
    // check little.
    EXPECT_GT(played, 40);
}

}  // namespace
