/*
 * Turns a clip's JSON into a Clip and back. fromJson reads name, length and wrap, then hands each
 * track to parseTrack, which hands each key to parseKey; the order matters, as messages quote the
 * name and key times are checked against the length. Each level puts its position before the error
 * from below, giving one line such as: clip "Walk": track 2: key 3: key times must increase. The
 * first error ends the parse with nullptr. toJson writes the same shape.
 */
#include "platform/anim/Clip.h"

#include <cmath>
#include <set>
#include <utility>

#include "platform/core/ContentReader.h"
#include "platform/core/Json.h"

namespace ph {
namespace {

// A key's value of a moving property: three numbers a float holds.
bool readVector(const Value& v, glm::vec3& out, std::string& error) {
    float xyz[3];
    ContentErrors errors;
    // Only the first collected error line is passed on, since the caller carries a single one-line
    // message.
    if (!ContentReader(v, ContentPlace() / "value", errors).floats(xyz, 3, 3)) {
        error = errors.lines().front();
        return false;
    }
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

bool parseProperty(const Value& v, TrackProperty& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if (s == "position") out = TrackProperty::Position;
    else if (s == "rotation") out = TrackProperty::Rotation;
    else if (s == "scale") out = TrackProperty::Scale;
    else if (s == "active") out = TrackProperty::Active;
    else return false;
    return true;
}

// Reads one [time, value] key into the track; false with `error` set.
bool parseKey(const Value& k, float clipLength, ClipTrack& track, std::string& error) {
    if (!k.is_array() || k.size() != 2) {
        error = "a key is [time, value]";
        return false;
    }
    float t = 0.0f;
    if (!readContentValue(k[0], "time", t, error)) return false;
    // The small allowance lets a key meant for the clip's end pass despite float rounding: with
    // length 0.5, a key at 0.500005 is accepted and one at 0.5001 is not.
    if (t < 0.0f || t > clipLength + 1e-5f) {
        error = "key time " + k[0].dump() + " lies outside the clip (0 to its length)";
        return false;
    }
    // Equal times are refused too, so of two keys at 0.5 the second fails and times stays strictly
    // increasing.
    if (!track.times.empty() && t <= track.times.back()) {
        error = "key times must increase";
        return false;
    }
    if (track.property == TrackProperty::Active) {
        if (!k[1].is_boolean()) {
            error = "an active key's value is true or false";
            return false;
        }
        track.switches.push_back(k[1].get<bool>() ? 1 : 0);
    } else {
        glm::vec3 v;
        if (!k[1].is_array() || k[1].size() != 3) {
            error = std::string("a ") + propertyName(track.property) + " key's value is [x, y, z]";
            return false;
        }
        if (!readVector(k[1], v, error)) return false;
        track.values.push_back(v);
    }
    // The time is stored last, once the value has been accepted, which keeps times as long as the
    // list in use: switches for an active track, values for the others.
    track.times.push_back(t);
    return true;
}

bool parseTrack(const Value& j, float clipLength, ClipTrack& track, std::string& error) {
    if (!checkObjectKeys(j, {"path", "property", "interpolation", "keys"},
                         "a track is {\"path\", \"property\", \"interpolation\", \"keys\"}", "unknown track key \"%\"", error))
        return false;
    if (j.contains("path") && !readContentValue(j["path"], "\"path\"", track.path, error)) return false;
    // A track without "path" ends up here as well, its path still being empty.
    if (track.path.empty()) {
        // The animated object itself is placed by the game; clips move what lies under it.
        error = "\"path\" names an object under the animated one (\"Body/Arm R\")";
        return false;
    }
    // The property comes before interpolation and keys because both checks below depend on it: an
    // active track takes no interpolation and has booleans for values.
    if (!j.contains("property") || !parseProperty(j["property"], track.property)) {
        error = "\"property\" is \"position\", \"rotation\", \"scale\" or \"active\"";
        return false;
    }
    if (j.contains("interpolation")) {
        std::string in;
        if (track.property == TrackProperty::Active) {
            error = "an active track switches at its keys and takes no interpolation";
            return false;
        }
        if (!readContentValue(j["interpolation"], "\"interpolation\"", in, error)) return false;
        if (in == "linear") track.interpolation = Interpolation::Linear;
        else if (in == "smooth") track.interpolation = Interpolation::Smooth;
        else {
            error = "\"interpolation\" is \"linear\" or \"smooth\"";
            return false;
        }
    }
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        error = "\"keys\" is a list of at least one [time, value]";
        return false;
    }
    const Value& keys = j["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string why;
        if (!parseKey(keys[i], clipLength, track, why)) {
            error = "key " + std::to_string(i + 1) + ": " + why;
            return false;
        }
    }
    // Runs once the last key is in; AnimatedRig::add asserts that a track is ready before binding
    // it.
    track.prepare();
    return true;
}

}  // namespace

std::shared_ptr<Clip> Clip::fromJson(const Value& j, const std::string& fallbackName, std::string& error) {
    if (!checkObjectKeys(j, {"name", "length", "wrap", "tracks"}, "a clip is {\"name\", \"length\", \"wrap\", \"tracks\"}",
                         "unknown clip key \"%\"", error))
        return nullptr;
    auto clip = std::make_shared<Clip>();
    if (j.contains("name")) {
        if (!readContentValue(j["name"], "\"name\"", clip->name, error)) return nullptr;
        if (clip->name.empty()) {
            error = "\"name\" is a non-empty string";
            return nullptr;
        }
    } else {
        clip->name = fallbackName;
    }
    // An empty name gets this far only when the JSON gave none and the caller's fallback was empty
    // too.
    if (clip->name.empty()) {
        error = "a clip written in place needs a \"name\"";
        return nullptr;
    }
    const std::string where = "clip \"" + clip->name + "\": ";
    if (!j.contains("length")) {
        error = where + "\"length\" is a number of seconds above 0";
        return nullptr;
    }
    if (!readContentValue(j["length"], "\"length\"", clip->length, error)) {
        error = where + error;
        return nullptr;
    }
    // Zero is refused along with negatives: ClipPlayer wraps a looping clip's time with fmod by
    // the length, and a zero length would yield NaN.
    if (clip->length <= 0.0f) {
        error = where + "\"length\" is a number of seconds above 0";
        return nullptr;
    }
    if (j.contains("wrap")) {
        std::string wrap;
        if (!readContentValue(j["wrap"], "\"wrap\"", wrap, error)) {
            error = where + error;
            return nullptr;
        }
        if (wrap == "once") clip->wrap = WrapMode::Once;
        else if (wrap == "loop") clip->wrap = WrapMode::Loop;
        else {
            error = where + "\"wrap\" is \"once\" or \"loop\"";
            return nullptr;
        }
    }
    // A clip without "tracks" is accepted and moves nothing.
    if (j.contains("tracks")) {
        const Value& tracks = j["tracks"];
        if (!tracks.is_array()) {
            error = where + "\"tracks\" is a list";
            return nullptr;
        }
        // Uniqueness is per path and property together: "Body" may have a position and a rotation
        // track, but a second position track would overwrite the first at each sample.
        std::set<std::pair<std::string, TrackProperty>> seen;
        // Sized up front so that each track is parsed in place and the reference into the list
        // stays valid.
        clip->tracks.resize(tracks.size());
        for (size_t i = 0; i < tracks.size(); ++i) {
            std::string why;
            ClipTrack& track = clip->tracks[i];
            if (!parseTrack(tracks[i], clip->length, track, why)) {
                error = where + "track " + std::to_string(i + 1) + ": " + why;
                return nullptr;
            }
            if (!seen.emplace(track.path, track.property).second) {
                error = where + "track " + std::to_string(i + 1) + ": a second " + propertyName(track.property) +
                        " track for \"" + track.path + "\"";
                return nullptr;
            }
        }
    }
    return clip;
}

Value Clip::toJson() const {
    Value tracksJson = Value::array();
    for (const ClipTrack& t : tracks) {
        Value keys = Value::array();
        // A key goes out as a pair, [0.5, true] for an active track and [0.5, [0, 1, 0]] for the
        // others, which is what parseKey expects.
        for (size_t i = 0; i < t.times.size(); ++i) {
            if (t.property == TrackProperty::Active) keys.push_back({t.times[i], t.switches[i] != 0});
            else keys.push_back({t.times[i], {t.values[i].x, t.values[i].y, t.values[i].z}});
        }
        Value tj = {{"path", t.path}, {"property", propertyName(t.property)}, {"keys", keys}};
        // Left out for active tracks because parseTrack refuses "interpolation" on them, and
        // fromJson has to be able to read the result.
        if (t.property != TrackProperty::Active)
            tj["interpolation"] = t.interpolation == Interpolation::Smooth ? "smooth" : "linear";
        tracksJson.push_back(tj);
    }
    return {{"name", name}, {"length", length}, {"wrap", wrap == WrapMode::Loop ? "loop" : "once"}, {"tracks", tracksJson}};
}

}  // namespace ph
