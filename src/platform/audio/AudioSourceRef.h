#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"

namespace ph {

/// A behaviour's reference to one AudioSource of an object that may carry several. In content:
///   "bgMusic": "Sound"                                  the first AudioSource on "Sound"
///   "bgMusic": {"object": "Sound", "index": 1}          the second one (in component order)
///   "bgMusic": {"object": "Sound", "name": "music"}     the one whose "name" field is "music"
///   "bgMusic": null                                     none
/// A path that resolves to nothing, an object without such a source, or both "index" and "name"
/// is a load error naming the file, the object and the field.
struct AudioSourceRef {
    Handle<AudioSource> source;

    /// The source, or nullptr once it is gone (or never set).
    [[nodiscard]] AudioSource* get() const noexcept { return source.get(); }
    /// The source; throws MissingObjectError when it is gone.
    AudioSource* operator->() const { return source.operator->(); }
    AudioSource& operator*() const { return *source; }
    explicit operator bool() const noexcept { return source.alive(); }
};

template <>
struct FieldTraits<AudioSourceRef> {
    static void read(const Value& v, AudioSourceRef& out, FieldReadContext& ctx);
    static void write(const AudioSourceRef& ref, Value& out, FieldWriteContext& ctx);
};

}  // namespace ph
