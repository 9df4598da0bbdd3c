// OpenAL Soft output. Distance attenuation is ours (see audio_spatial.h), so
// OpenAL only pans: every source is listener-relative with no distance model,
// and the listener stays at OpenAL's origin.

#include "platform/audio/audio_backend.h"
#include "platform/log/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <vector>

namespace engine::audio_detail {
namespace {

// One context per process: OpenAL's current context is process-wide.
bool gOpen = false;

// alGetError also clears the recorded error, so a failure seen here may come from any AL call
// since the last check, not only from the step named.
bool AlFailed(const char* what) {
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) return false;
    log::Error("Audio: OpenAL error 0x{:x} while {}", error, what);
    return true;
}

class OpenAlBackend final : public AudioBackend {
public:
    // Needs the context to be current already, because every al call below acts on the current
    // one. Takes over both handles, which the destructor releases.
    OpenAlBackend(ALCdevice* device, ALCcontext* context, int slots) : device_(device), context_(context) {
        gOpen = true;
        alDistanceModel(AL_NONE);
        alDopplerFactor(0.0f);
        // Core OpenAL does not pan stereo buffers; with this extension Mix can switch panning on
        // or off per source.
        spatializeExt_ = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
        // Discards any earlier error so that the first check in the loop judges only alGenSources.
        alGetError();
        for (int i = 0; i < slots; ++i) {
            ALuint source = 0;
            alGenSources(1, &source);
            // Getting fewer sources is not fatal. If 32 are asked for and 20 are given, SlotCount
            // reports 20 and the valid slots are 0 to 19.
            if (alGetError() != AL_NO_ERROR) {
                log::Error("Audio: OpenAL gave {} of the {} voices asked for", i, slots);
                break;
            }
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            sources_.push_back(source);
        }
        const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
        log::Info("Audio: opened '{}' with {} voices", name ? name : "?", sources_.size());
    }

    ~OpenAlBackend() override {
        // Teardown order matters: a buffer still attached to a source cannot be deleted, so
        // sources let go first. The context is then made non-current before it is destroyed, and
        // the device closes last.
        for (ALuint source : sources_) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        for (const Buffer& b : buffers_) alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
        gOpen = false;
    }

    int SlotCount() const override { return static_cast<int>(sources_.size()); }

    void Start(int slot, const std::shared_ptr<const AudioClip>& clip, const SlotMix& mix, bool paused) override {
        ALuint source = Source(slot);
        // OpenAL refuses a new buffer on a playing or paused source, so it is stopped first.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
        // Applied before playing so that the first samples already have the right gain, pitch and
        // position.
        Mix(slot, mix);
        alSourcePlay(source);
        // Playing and then pausing leaves the source in AL_PAUSED, the one state SetPaused resumes
        // from. A source that was never played would stay in AL_INITIAL and not start on resume.
        if (paused) alSourcePause(source);
        AlFailed("starting a voice");
    }

    void Mix(int slot, const SlotMix& mix) override {
        ALuint source = Source(slot);
        alSourcef(source, AL_GAIN, mix.gain);
        alSourcef(source, AL_PITCH, mix.pitch);
        alSourcei(source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
        // OpenAL is right-handed with -z ahead; ours has +z ahead.
        Vec3 p = mix.spatial ? mix.position : Vec3{};
        // A point 2 to the right and 5 ahead becomes (2, 0, -5). Flat voices sit on the listener,
        // where they have no direction.
        alSource3f(source, AL_POSITION, p.x, p.y, -p.z);
        if (spatializeExt_) alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, mix.spatial ? AL_TRUE : AL_FALSE);
    }

    void SetPaused(int slot, bool paused) override {
        ALuint source = Source(slot);
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // The state is checked because alSourcePlay restarts a source that is playing or stopped;
        // only a paused one continues where it was.
        if (paused && state == AL_PLAYING) alSourcePause(source);
        if (!paused && state == AL_PAUSED) alSourcePlay(source);
    }

    void Stop(int slot) override {
        ALuint source = Source(slot);
        alSourceStop(source);
        // Detaching the buffer allows it to be deleted once its clip expires.
        alSourcei(source, AL_BUFFER, 0);
    }

    // OpenAL keeps its own playback clock, so the time step is not needed and the tick only frees
    // buffers.
    void Tick(float) override { DropUnusedBuffers(); }

    SlotState Poll(int slot) override {
        ALuint source = Source(slot);
        ALint state = AL_STOPPED;
        ALfloat time = 0.0f;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        alGetSourcef(source, AL_SEC_OFFSET, &time);
        // OpenAL enters AL_STOPPED by itself when a non-looping source runs out; a paused source
        // does not count as finished.
        return {state == AL_STOPPED, time};
    }

private:
    // A buffer per clip, kept while anything holds the clip. Voices hold
    // their clip while bound to a source, so an expired clip's buffer is free.
    struct Buffer {
        // Weak, so that this cache does not keep clips alive.
        std::weak_ptr<const AudioClip> clip;
        const AudioClip* key;
        ALuint id;
    };

    ALuint Source(int slot) const { return sources_[static_cast<size_t>(slot)]; }

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        for (const Buffer& b : buffers_) {
            // The address alone is not enough: a new clip may be allocated where an expired one
            // was, and would then get the old sound.
            if (b.key == clip.get() && !b.clip.expired()) return b.id;
        }
        // Runs before the upload so that memory of expired clips is released first.
        DropUnusedBuffers();
        ALuint id = 0;
        alGenBuffers(1, &id);
        ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(id, format, clip->Samples().data(), static_cast<ALsizei>(clip->Samples().size_bytes()),
                     clip->SampleRate());
        if (AlFailed("uploading a clip")) log::Error("Audio clip '{}' could not be uploaded", clip->Name());
        // Stored even after a failed upload, so replaying the clip finds this entry instead of
        // uploading and logging again.
        buffers_.push_back({clip, clip.get(), id});
        return id;
    }

    void DropUnusedBuffers() {
        // The predicate deletes the AL buffer as a side effect, which works because erase_if
        // applies it exactly once per entry.
        std::erase_if(buffers_, [](const Buffer& b) {
            if (!b.clip.expired()) return false;
            alDeleteBuffers(1, &b.id);
            return true;
        });
    }

    ALCdevice* device_;
    ALCcontext* context_;
    bool spatializeExt_ = false;
    std::vector<ALuint> sources_;
    std::vector<Buffer> buffers_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenOpenAlBackend(int slots) {
    // Checked before anything is opened, since making a second context current would redirect the
    // first backend's calls to it.
    if (gOpen) {
        log::Error("Audio: an OpenAL device is already open; this one stays silent");
        return nullptr;
    }
    // Null selects the default output device.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log::Error("Audio: no audio device could be opened; sound is off");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        log::Error("Audio: could not create an OpenAL context; sound is off");
        // Either step may have failed, so the context can be null here; if it exists it must go
        // before its device.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context, slots);
}

}  // namespace engine::audio_detail
