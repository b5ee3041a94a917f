#include "platform/render/SpriteWarmer.h"

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_map>

#include "platform/core/Json.h"
#include "platform/render/FontLibrary.h"

namespace ph {
namespace {

// The game's frames come first: the thread runs only on time no other thread of the machine
// wants (SCHED_IDLE), or failing that at the lowest nice level.
void lowerPriority() {
#ifdef __linux__
    sched_param none{};
    none.sched_priority = 0;
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
}

void collectStrings(const Value& v, std::vector<std::string>& out) {
    if (v.is_string()) out.push_back(v.get<std::string>());
    else if (v.is_structured())
        for (const Value& child : v) collectStrings(child, out);
}

// A word that may be a scene's name: letters, digits, '-' and '_' (never a path).
bool looksLikeSceneName(const std::string& w) {
    if (w.empty() || w.size() > 64) return false;
    return std::all_of(w.begin(), w.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::vector<std::string> wordsOfFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    const Value scene = Value::parse(in, nullptr, false);
    if (scene.is_discarded()) return {};
    return SpriteWarmer::wordsOf(scene);
}

}  // namespace

SpriteWarmer::~SpriteWarmer() { stop(); }

std::vector<std::string> SpriteWarmer::wordsOf(const Value& scene) {
    std::vector<std::string> words;
    collectStrings(scene, words);
    std::vector<std::string> once;
    std::unordered_set<std::string> seen;
    for (std::string& w : words)
        if (seen.insert(w).second) once.push_back(std::move(w));
    return once;
}

void SpriteWarmer::start(std::vector<SpriteWarmJob> jobs, SpriteCache cache, Order order) {
    stop();
    stop_.store(false, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        progress_ = Progress{};  // what the main thread claimed stays claimed: it has those pictures
    }
    running_.store(true, std::memory_order_release);
    try {
        thread_ = std::thread([this, jobs = std::move(jobs), cache = std::move(cache), order = std::move(order)]() mutable {
            run(std::move(jobs), std::move(cache), order);
        });
    } catch (const std::system_error&) {
        // No threads here (the browser build): the main thread draws each picture when asked.
        running_.store(false, std::memory_order_release);
    }
}

void SpriteWarmer::stop() {
    requestStop();
    if (thread_.joinable()) thread_.join();
}

void SpriteWarmer::finish() {
    if (thread_.joinable()) thread_.join();
}

void SpriteWarmer::claim(uint64_t key) {
    std::lock_guard<std::mutex> lock(mutex_);
    claimed_.insert(key);
}

bool SpriteWarmer::isClaimed(uint64_t key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return claimed_.count(key) != 0;
}

SpriteWarmer::Progress SpriteWarmer::progress() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return progress_;
}

void SpriteWarmer::count(const SpriteWarmJob& job, size_t Progress::*field) {
    Progress now;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++(progress_.*field);
        now = progress_;
    }
    if (afterEach_) afterEach_(job, now);
}

std::vector<size_t> SpriteWarmer::sequence(const std::vector<SpriteWarmJob>& jobs, const Order& order) const {
    std::unordered_map<std::string, size_t> byName;
    for (size_t i = 0; i < jobs.size(); ++i) byName.emplace(jobs[i].name, i);
    std::vector<size_t> seq;
    std::vector<bool> placed(jobs.size(), false);
    auto place = [&](const std::vector<std::string>& words) {
        for (const std::string& w : words)
            if (auto it = byName.find(w); it != byName.end() && !placed[it->second]) {
                placed[it->second] = true;
                seq.push_back(it->second);
            }
    };
    place(order.sceneWords);
    if (!order.scenesDir.empty()) {
        // The rooms the scene on screen leads to, in the order it names them.
        std::error_code ec;
        for (const std::string& w : order.sceneWords) {
            if (stop_.load(std::memory_order_relaxed)) break;
            if (byName.count(w) || !looksLikeSceneName(w)) continue;
            const std::string file = order.scenesDir + "/" + w + ".json";
            if (std::filesystem::is_regular_file(file, ec)) place(wordsOfFile(file));
        }
    }
    for (size_t i = 0; i < jobs.size(); ++i)
        if (!placed[i]) seq.push_back(i);
    return seq;
}

void SpriteWarmer::run(std::vector<SpriteWarmJob> jobs, SpriteCache cache, const Order& order) {
    lowerPriority();
    try {
        // Fonts of the thread's own: a FreeType face is never shared between threads.
        FontLibrary fonts(FontLibrary::Failures::Quiet);
        for (size_t i : sequence(jobs, order)) {
            if (stop_.load(std::memory_order_relaxed)) break;
            const SpriteWarmJob& job = jobs[i];
            if (isClaimed(job.key) || cache.read(job.key, job.recipe.size.x, job.recipe.size.y)) {
                count(job, &Progress::skipped);
                continue;
            }
            bool drawn = false;
            try {
                const Image picture = job.recipe.rasterize(fonts);
                drawn = !picture.empty() && picture.width == job.recipe.size.x && picture.height == job.recipe.size.y &&
                        cache.write(job.key, picture);
            } catch (const std::exception&) {
                drawn = false;  // the main thread draws this one when it is asked for
            }
            count(job, drawn ? &Progress::drawn : &Progress::failed);
        }
    } catch (const std::exception&) {
        // Out of memory or the like: what is not drawn yet is drawn by the main thread as needed.
    }
    running_.store(false, std::memory_order_release);
}

}  // namespace ph
