#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace test {

/// A tiny HTTP server on 127.0.0.1 for the game's connectivity check: it answers every GET with
/// "200 OK" from a thread of its own until it is destroyed. Tests that wait on it run frames in
/// real time (it answers in wall-clock time, not in game time).
class LoopbackServer {
public:
    /// Listens on `port`, or on a free port when 0.
    explicit LoopbackServer(uint16_t port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] bool listening() const noexcept { return listener_ >= 0; }
    [[nodiscard]] uint16_t port() const noexcept { return port_; }
    /// "http://127.0.0.1:PORT/".
    [[nodiscard]] std::string url() const;
    /// GET requests answered so far.
    [[nodiscard]] int answered() const noexcept { return answered_; }

    /// A loopback port that nothing listens on (connections to it are refused).
    [[nodiscard]] static uint16_t refusedPort();
    [[nodiscard]] static std::string urlOf(uint16_t port);

private:
    void serve();

    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

}  // namespace test
