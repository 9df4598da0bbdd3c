/*
 * Connects scene components to the audio device. An AudioSource keeps its settings in plain fields
 * and copies them to its voice on each Play, so a field written directly is heard from the next
 * Play, while the setters also reach a live voice at once. AudioSystem owns the device, caches
 * clips and mixers by name, and on each update passes on the listener's pose and the pause state
 * before advancing playback.
 */
#include "platform/audio/audio_source.h"

#include "platform/base/ascii_case.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"

#include <algorithm>

namespace engine {
namespace {

// Null while the current world has no audio system; callers check for that.
AudioSystem* Sys() { return World::Current().GetSystem<AudioSystem>(); }

}  // namespace

void AudioSource::Reflect(Fields<AudioSource>& f) {
    f("clip", &AudioSource::clip)("output", &AudioSource::output)("loop", &AudioSource::loop);
    f("playOnAwake", &AudioSource::playOnAwake)("volume", &AudioSource::volume)("pitch", &AudioSource::pitch);
    f("spatial", &AudioSource::spatial)("minDistance", &AudioSource::minDistance);
    f("maxDistance", &AudioSource::maxDistance)("priority", &AudioSource::priority);
}

void AudioSource::Awake() { EnsureVoice(); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (voice_) voice_->Stop();
}

// Makes the voice once. Without an audio system voice_ stays null, and the next Play tries again.
void AudioSource::EnsureVoice() {
    if (voice_) return;
    AudioSystem* sys = Sys();
    if (!sys) {
        log::Error("AudioSource on '{}': no audio system installed", gameObject().name());
        return;
    }
    voice_ = std::make_unique<AudioVoice>(sys->device());
}

const std::shared_ptr<const AudioClip>& AudioSource::Clip() {
    if (!clipLoaded_) {
        // Set before loading, so an empty path or a failed load is not tried again on every call.
        // SetClip with a path clears it.
        clipLoaded_ = true;
        if (!clip.empty())
            if (AudioSystem* sys = Sys()) clip_ = sys->LoadClip(clip);
    }
    return clip_;
}

// Needs voice_, which Play makes sure of first. An empty or unknown output both end up as a null
// group.
void AudioSource::Configure() {
    voice_->SetClip(Clip());
    voice_->SetLoop(loop);
    voice_->SetVolume(volume);
    voice_->SetPitch(pitch);
    voice_->SetPriority(priority);
    voice_->SetSpatial(spatial);
    voice_->SetDistances(minDistance, maxDistance);
    voice_->SetPosition(transform().position());
    if (AudioSystem* sys = Sys()) voice_->SetOutput(output.empty() ? nullptr : sys->Group(output));
}

void AudioSource::Play() {
    EnsureVoice();
    if (!voice_) return;
    Configure();
    if (voice_->Clip()) voice_->Play();
}

void AudioSource::Stop() {
    if (voice_) voice_->Stop();
}
void AudioSource::Pause() {
    if (voice_) voice_->Pause();
}
void AudioSource::UnPause() {
    if (voice_) voice_->Resume();
}

// Only forgets the old clip; the new path is loaded when Clip() is next asked for, normally by
// Play.
void AudioSource::SetClip(const std::string& path) {
    Stop();
    clip = path;
    clipLoaded_ = false;
    clip_.reset();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> c) {
    Stop();
    clip_ = std::move(c);
    // Keeps Clip() from loading the path still held in `clip` over the object given here. A null
    // clip therefore stays null, and Play then starts nothing.
    clipLoaded_ = true;
}

void AudioSource::SetLoop(bool l) {
    // The field is kept in step with the voice, or the next Play would bring the old value back
    // through Configure.
    loop = l;
    if (voice_) voice_->SetLoop(l);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice_) voice_->SetVolume(v);
}

void AudioSource::LateUpdate() {
    // A voice that is not playing needs no tracking, since Configure sets the position when it
    // starts.
    if (voice_ && voice_->IsPlaying() && spatial) voice_->SetPosition(transform().position());
}

void AudioListener::OnEnable() {
    if (AudioSystem* sys = Sys()) sys->Track(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* sys = Sys()) sys->Untrack(this);
}

AudioSystem::AudioSystem(const AudioDeviceOptions& options) : device_(AudioDevice::Open(options)) {}

void AudioSystem::Update(float dt) {
    // The listener tracked first is the one heard. With none, the device keeps the last pose it
    // was given.
    if (!listeners_.empty()) {
        const Transform& t = listeners_.front()->transform();
        device_->SetListener(t.position(), t.forward(), t.up());
    }
    // Game time drives playback, so a paused game (time scale 0) holds its sounds.
    device_->SetPaused(World::Current().time().timeScale == 0);
    // With a dt of 0 the real frame time is used instead, so voices that ignore the pause still
    // move on under the null device's clock. The pause set just above holds the others.
    device_->Update(dt > 0 ? dt : World::Current().time().unscaledDeltaTime);
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::string& path) {
    // Paths that differ only in case share one clip. The search itself uses the path as given, and
    // .wav wins over .ogg.
    std::string key = ToLower(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    auto file = Resources::FindFile(path, ".wav");
    if (!file) file = Resources::FindFile(path, ".ogg");
    if (file) clip = AudioClip::Load(*file);
    else log::Error("Audio: no clip at '{}'", path);
    // Failures are stored as null too, so a missing clip is searched for and logged once, not on
    // every request.
    clips_[key] = clip;
    return clip;
}

std::shared_ptr<AudioMixer> AudioSystem::Mixer(const std::string& name) {
    if (auto it = mixers_.find(name); it != mixers_.end()) return it->second;
    std::shared_ptr<AudioMixer> mixer;
    std::string path = "Audio/Mixers/" + name;
    if (Resources::FindFile(path, ".json")) {
        auto json = Resources::LoadJson(path);
        std::shared_ptr<const AudioMixerGroup> out;
        if (json && json->is_object() && json->contains("output") && (*json)["output"].is_string()) {
            // The output is resolved before the mixer is made, because Master takes its parent at
            // construction. This may load another mixer through Group.
            out = Group((*json)["output"].get<std::string>());
        }
        mixer = std::make_shared<AudioMixer>(name, out);
        if (json && json->is_object() && json->contains("groups") && (*json)["groups"].is_array()) {
            for (auto& g : (*json)["groups"]) {
                if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) continue;
                // Entries are added in file order, so a parent has to be listed before its
                // children. Without a parent entry the group goes under Master.
                mixer->AddGroup(g["name"].get<std::string>(), g.value("parent", std::string("Master")));
            }
        }
    } else {
        log::Error("Audio: no mixer '{}' (expected Resources/{}.json)", name, path);
    }
    // A missing mixer is cached as null, so its error is logged once.
    mixers_[name] = mixer;
    return mixer;
}

std::shared_ptr<const AudioMixerGroup> AudioSystem::Group(const std::string& output) {
    // Only the first slash splits: "Sound/UI" is group UI of mixer Sound, and "A/B/C" is group
    // "B/C" of A. With no slash, substr takes the whole string as the mixer's name and its Master
    // is returned.
    size_t slash = output.find('/');
    auto mixer = Mixer(output.substr(0, slash));
    if (!mixer) return nullptr;
    if (slash == std::string::npos) return mixer->Master();
    auto g = mixer->FindGroup(output.substr(slash + 1));
    if (!g) log::Error("Audio: mixer '{}' has no group '{}'", mixer->Name(), output.substr(slash + 1));
    return g;
}

AudioSystem* InstallAudio(World& world, const AudioDeviceOptions& options) {
    // An installed system is returned as it is, and `options` is then ignored.
    if (auto* s = world.GetSystem<AudioSystem>()) return s;
    AudioSystem* sys = world.AddSystem(std::make_unique<AudioSystem>(options));
    // Listeners enabled before the system existed found none to register with in OnEnable, so they
    // are picked up here.
    for (AudioListener* l : world.FindObjectsOfType<AudioListener>()) sys->Track(l);
    return sys;
}

}  // namespace engine
