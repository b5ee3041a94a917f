#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/core/Value.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRecipe.h"

namespace ph {

/// One picture for the warmer to draw: a copy of an atlas entry's recipe and its cache key.
struct SpriteWarmJob {
    std::string name;     ///< the atlas entry
    uint64_t key = 0;     ///< its SpriteCache key
    SpriteRecipe recipe;  ///< a copy: the atlas may change meanwhile
};

/// Draws sprite pictures into the disk cache on a thread of its own, at the lowest priority, so
/// that the first visit to a room finds them there instead of rasterising them in its first frame.
/// The thread works on copies of the recipes and opens fonts of its own; it touches nothing of the
/// main thread's but the cache folder, whose writes are atomic renames. Pictures already in the
/// cache, and those the main thread has claimed (it draws them itself), are skipped.
class SpriteWarmer {
public:
    /// Nothing running until start().
    SpriteWarmer() = default;
    /// Stops the thread and joins it.
    ~SpriteWarmer();
    SpriteWarmer(const SpriteWarmer&) = delete;
    SpriteWarmer& operator=(const SpriteWarmer&) = delete;

    /// What to draw first: the jobs named by the words of the scene on screen, then those named in
    /// the scenes it names (read by the thread from `scenesDir`/NAME.json), then the rest in order.
    struct Order {
        std::vector<std::string> sceneWords;  ///< every string of the scene on screen
        std::string scenesDir;                ///< folder of the scene files; empty: none read
    };
    /// Draws `jobs` into `cache` (whose older folders are swept already) in `order`; stops an
    /// earlier run first.
    void start(std::vector<SpriteWarmJob> jobs, SpriteCache cache, Order order = {});
    /// Every string value in a scene (names of sprites and of other scenes among them), once each.
    [[nodiscard]] static std::vector<std::string> wordsOf(const Value& scene);
    /// Asks the thread to stop after the picture it is drawing (any thread may ask).
    void requestStop() noexcept { stop_.store(true, std::memory_order_relaxed); }
    /// Stops the thread after the picture it is drawing and joins it.
    void stop();
    /// Joins the thread once it has done every job (tests and tools).
    void finish();
    /// The main thread draws the picture of `key` itself: the thread skips it if not begun yet
    /// (in this run and later ones).
    void claim(uint64_t key);
    /// True while the thread has work left (it may have finished just after).
    [[nodiscard]] bool running() const noexcept { return running_.load(std::memory_order_acquire); }

    /// What the last run did, so far.
    struct Progress {
        size_t drawn = 0;    ///< rasterised and written
        size_t skipped = 0;  ///< in the cache already, or claimed by the main thread
        size_t failed = 0;   ///< could not be drawn or written (the main thread draws it when asked)
    };
    [[nodiscard]] Progress progress() const;
    /// Called on the thread after each job with the progress so far (tests follow the order and
    /// stop it mid-way). Set it before start().
    using JobHook = std::function<void(const SpriteWarmJob&, const Progress&)>;
    /// Sets the hook above.
    void setAfterEachJob(JobHook hook) { afterEach_ = std::move(hook); }

private:
    void run(std::vector<SpriteWarmJob> jobs, SpriteCache cache, const Order& order);
    [[nodiscard]] std::vector<size_t> sequence(const std::vector<SpriteWarmJob>& jobs, const Order& order) const;
    bool isClaimed(uint64_t key);
    void count(const SpriteWarmJob& job, size_t Progress::*field);

    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    mutable std::mutex mutex_;  // guards claimed_ and progress_
    std::unordered_set<uint64_t> claimed_;
    Progress progress_;
    JobHook afterEach_;
};

}  // namespace ph
