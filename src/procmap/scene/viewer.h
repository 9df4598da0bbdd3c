#pragma once
// The viewer the map's components follow: the generator grows the map
// around it, culling draws what it sees. Each component may name it in the
// scene (the generator an object, culling a camera); with none named, or
// once the named one went away, the main camera stands in. Read from
// content as the plain reference it wraps.

#include "platform/render/camera.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/object.h"

namespace procmap {

template <class T>
class Viewer {
public:
    Viewer& operator=(T* named) {
        Named = named;
        return *this;
    }

    // What to follow now; null when there is nothing to follow.
    T* Get() const {
        if (Named) return Named.get();
        engine::Camera* main = engine::Camera::main();
        if constexpr (std::is_same_v<T, engine::Camera>) {
            return main;
        } else {
            return main ? &main->gameObject() : nullptr;
        }
    }

    engine::Ref<T> Named;
};

}  // namespace procmap

template <class T>
struct engine::FieldCodec<procmap::Viewer<T>> {
    static void Read(procmap::Viewer<T>& v, const Json& j, LoadContext& ctx) { FieldCodec<Ref<T>>::Read(v.Named, j, ctx); }
};
