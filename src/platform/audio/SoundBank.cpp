/*
 * Turns JSON recipe files into named audio clips and keeps them for lookup. Loading first tries
 * the clips this process already has for the same path and text, then the disk cache keyed by the
 * text if a cache directory is set, and renders only when both miss. Rendering sorts the sounds
 * into waves by what they use and shares each wave among threads, with later waves reading the
 * clips of earlier ones. A clip stored later replaces an earlier one of the same name.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "platform/audio/SoundCache.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/ContentReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace ph {

namespace {

// Files rendered in this process, by path, with the text they were rendered from.
struct Rendered {
    // Compared with the file's present text on each load, so an edited file is not served from old
    // clips.
    std::string text;
    std::map<std::string, AudioClipPtr> clips;
};
// One map for the whole process, so a second bank that loads the same unchanged file gets the same
// clips without rendering.
std::map<std::string, Rendered>& renderedFiles() {
    static std::map<std::string, Rendered> files;
    return files;
}

// Seconds a recipe lasts, near enough to order the work (0 when it does not say).
double roughLength(const Value& r) {
    if (!r.is_object()) return 0.0;
    if (r.contains("length") && r["length"].is_number()) return r["length"].get<double>();
    // For example, 32 beats at tempo 120 last 32 * 60 / 120 = 16 seconds. The tempo must be above
    // 0, as it is the divisor.
    if (r.contains("beats") && r["beats"].is_number() && r.contains("tempo") && r["tempo"].is_number() &&
        r["tempo"].get<double>() > 0.0)
        return r["beats"].get<double>() * 60.0 / r["tempo"].get<double>();
    return 0.0;
}

// Renders a file's sounds in waves: a sound's wave comes after the waves of the sounds its
// tracks use. The sounds of one wave are independent, so worker threads share them out (each
// takes the next by an atomic counter, with its own scratch memory; the finished waves are only
// read). Every sound has its own noise generator, so the clips do not depend on the threads.
class FileRenderer {
public:
    // Holds references to all three arguments, so they must outlive the renderer.
    FileRenderer(const Value& sounds, const std::string& file, std::map<std::string, AudioClipPtr>& out)
        : sounds_(sounds), file_(file), out_(out) {}

    bool renderAll(std::string& error) {
        std::map<std::string, int> wave;
        for (auto& [name, _] : sounds_.items())
            if (!waveOf(name, wave, error)) return false;
        int last = 0;
        for (auto& [_, w] : wave) last = std::max(last, w);
        for (int w = 0; w <= last; ++w) {
            std::vector<std::string> names;
            for (auto& [name, v] : wave)
                if (v == w) names.push_back(name);
            // Longest first, so that the long music does not start last.
            std::stable_sort(names.begin(), names.end(), [this](const std::string& a, const std::string& b) {
                return roughLength(sounds_[a]) > roughLength(sounds_[b]);
            });
            if (!renderWave(names, error)) return false;
        }
        return true;
    }

private:
    // Finds a sound's wave depth first: 0 when it uses no other sound of the file, else one more
    // than the highest wave among those it uses. If a song uses a loop and a drum, and the loop
    // uses the drum, the waves are drum 0, loop 1 and song 2.
    bool waveOf(const std::string& name, std::map<std::string, int>& wave, std::string& error) {
        if (wave.count(name)) return true;
        // active_ holds the sounds on the current path of calls, so meeting one of them again
        // means a cycle, which would otherwise recurse without end.
        if (!active_.insert(name).second) {
            error = file_ + ": sound \"" + name + "\" uses itself through its tracks";
            return false;
        }
        int w = 0;
        for (const std::string& dep : SoundSynth::dependencies(sounds_[name])) {
            if (!sounds_.contains(dep)) continue;  // reported by the recipe's own render
            if (!waveOf(dep, wave, error)) return false;
            w = std::max(w, wave[dep] + 1);
        }
        active_.erase(name);
        wave[name] = w;
        return true;
    }

    bool renderWave(const std::vector<std::string>& names, std::string& error) {
        std::vector<AudioClipPtr> clips(names.size());
        std::vector<ContentErrors> problems(names.size());  // each sound's own: no lock needed
        std::atomic<size_t> next{0};
        // Safe to call from several workers without a lock because out_ changes only after they
        // have all been joined.
        auto lookup = [this](const std::string& n) -> AudioClipPtr {
            auto it = out_.find(n);
            return it == out_.end() ? nullptr : it->second;
        };
        auto work = [&] {
            SoundSynth::Workspace workspace;
            for (size_t i; (i = next.fetch_add(1)) < names.size();) {
                const ContentPlace place = ContentPlace(file_) / ("sound \"" + names[i] + "\"");
                // Nothing may escape a worker thread: a failure becomes this sound's problem.
                try {
                    clips[i] = SoundSynth::render(names[i], ContentReader(sounds_[names[i]], place, problems[i]),
                                                  lookup, &workspace);
                } catch (const std::exception& e) {
                    problems[i].add(place, e.what());
                }
                // A sound without a clip must carry a problem, or the wave would count as good and
                // a null clip would be stored below.
                if (!clips[i] && problems[i].empty()) problems[i].add(place, "the recipe cannot be rendered");
            }
        };
        // Never more threads than sounds, nor more than 8; hardware_concurrency() may return 0
        // when unknown, hence the floor of 1. Three sounds on a 16-thread machine give 3: two
        // helpers and the calling thread, which works too.
        const size_t threads =
            std::min<size_t>({names.size(), std::max(1u, std::thread::hardware_concurrency()), size_t(8)});
        std::vector<std::thread> helpers;
        for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
        // Joining comes before any result is read: until then, the workers may still be writing to
        // clips and problems.
        for (auto& h : helpers) h.join();
        // Every problem of every bad sound of the wave, in the wave's order.
        ContentErrors all;
        for (size_t i = 0; i < names.size(); ++i)
            for (const std::string& line : problems[i].lines()) all.addLine(line);
        if (!all.empty()) {
            error = all.text();
            return false;
        }
        // Clips are published only when the whole wave succeeded. After a failure, out_ may still
        // hold the waves before it.
        for (size_t i = 0; i < names.size(); ++i) out_[names[i]] = std::move(clips[i]);
        return true;
    }

    const Value& sounds_;
    const std::string& file_;
    std::map<std::string, AudioClipPtr>& out_;
    std::set<std::string> active_;
};

}  // namespace

bool SoundBank::render(const Value& file, const std::string& fileName, std::map<std::string, AudioClipPtr>& out,
                       std::string& error) {
    if (!file.is_object() || !file.contains("sounds") || !file["sounds"].is_object()) {
        error = fileName + ": expected {\"sounds\": {NAME: RECIPE, ...}}";
        return false;
    }
    for (auto& [key, _] : file.items())
        if (key != "sounds" && key != "comment") {
            error = fileName + ": unknown key \"" + key + "\"";
            return false;
        }
    FileRenderer renderer(file["sounds"], fileName, out);
    return renderer.renderAll(error);
}

// On failure the bank's own clips stay as they were, since they are touched only at the very end.
bool SoundBank::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    renderSeconds_ = 0.0;
    fromCache_ = false;
    // Creates an empty entry on the first load of a path; an entry without clips counts as not
    // rendered.
    Rendered& cached = renderedFiles()[path];
    const SoundCache disk(cacheDir_);
    const uint64_t key = cacheDir_.empty() ? 0 : SoundCache::keyOf(text.str());
    if ((cached.text != text.str() || cached.clips.empty()) && !cacheDir_.empty()) {
        std::map<std::string, AudioClipPtr> clips;
        if (disk.read(key, clips)) {
            fromCache_ = true;
            cached.text = text.str();
            cached.clips = std::move(clips);
        }
    }
    // The same test again: a hit in the disk cache has just filled the entry, so this is then
    // false and rendering is skipped.
    if (cached.text != text.str() || cached.clips.empty()) {
        // With exceptions turned off, bad JSON comes back as a discarded value instead of being
        // thrown.
        const Value file = Value::parse(text.str(), nullptr, false);
        if (file.is_discarded()) {
            error = path + ": not valid JSON";
            return false;
        }
        // Rendered into a local map, so a file that fails halfway leaves the process-wide entry
        // alone.
        std::map<std::string, AudioClipPtr> clips;
        const auto t0 = std::chrono::steady_clock::now();
        if (!render(file, path, clips, error)) return false;
        renderSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cached.text = text.str();
        cached.clips = std::move(clips);
        std::string problem;
        // A failed cache write does not fail the load, as the clips are already in memory. The log
        // is used only if an engine exists.
        if (!disk.write(key, cached.clips, problem) && Engine::exists())
            Engine::get().log().debug("sounds are rendered again next time: " + problem);
    }
    for (auto& [name, clip] : cached.clips) clips_[name] = clip;
    return true;
}

// Sounds that the recipe uses are looked up in this bank, so they have to be loaded or added
// first. If rendering fails, a clip already stored under the name stays.
bool SoundBank::addRecipe(const std::string& name, const Value& recipe, std::string& error) {
    auto lookup = [this](const std::string& n) { return clip(n); };
    AudioClipPtr c = SoundSynth::render(name, recipe, lookup, error);
    if (!c) return false;
    clips_[name] = std::move(c);
    return true;
}

void SoundBank::add(AudioClipPtr clip) {
    // std::move is only a cast here; the pointer is emptied inside the assignment, after name()
    // has chosen the slot. A null clip is ignored.
    if (clip) clips_[clip->name()] = std::move(clip);
}

AudioClipPtr SoundBank::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : clips_) out.push_back(name);
    return out;
}

}  // namespace ph
