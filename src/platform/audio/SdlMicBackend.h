#pragma once
#include <cstdint>

#include "platform/audio/MicBackend.h"

namespace ph {

/// The default SDL capture device, read from its queue once a frame. The device is opened at
/// the first recording and capture is paused between recordings (the queue is dropped then), so
/// the room is only heard while a recording runs. What it hears stays in memory.
class SdlMicBackend final : public MicBackend {
public:
    SdlMicBackend() = default;
    ~SdlMicBackend() override;
    SdlMicBackend(const SdlMicBackend&) = delete;
    SdlMicBackend& operator=(const SdlMicBackend&) = delete;

    [[nodiscard]] const char* kind() const noexcept override { return "device"; }
    bool open(std::string& problem) override;
    void close() override;
    [[nodiscard]] int rate() const noexcept override { return rate_; }
    [[nodiscard]] int channels() const noexcept override { return channels_; }
    void read(double now, std::vector<float>* out) override;

private:
    uint32_t device_ = 0;
    bool initedAudio_ = false;
    int rate_ = 44100;
    int channels_ = 1;
};

}  // namespace ph
