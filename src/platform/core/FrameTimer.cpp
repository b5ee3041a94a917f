/*
 * Splits each frame's wall-clock time into phases and gathers whole-frame times for the run's
 * figures. A frame goes through begin(), a mark() after each stretch of work, then end(). The
 * phases, notes and frame time stay until the next frame overwrites them, so slowFrameEvent()
 * belongs after end() and before the next begin(). The histogram and the worst frame leave out the
 * first frame, which is kept apart as firstMs_.
 */
#include "platform/core/FrameTimer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/core/Json.h"

namespace ph {

FrameTimer::FrameTimer() : histogram_(kBins, 0) {
    clock_ = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}

void FrameTimer::begin() {
    start_ = last_ = clock_();
    phases_.fill(0.0);
    notes_.clear();
}

void FrameTimer::note(const char* what, double seconds) {
    // Names are compared as text, but only the pointer is stored, so the string must live until
    // the frame's event is built.
    for (auto& [name, total] : notes_)
        if (std::string_view(name) == what) {
            total += seconds;
            return;
        }
    notes_.emplace_back(what, seconds);
}

void FrameTimer::mark(Phase phase) {
    const double t = clock_();
    phases_[phase] += t - last_;
    last_ = t;
}

double FrameTimer::end() {
    // Time after the last mark() counts to the frame but to no phase, so the phases can add up to
    // less than the frame.
    frame_ = clock_() - start_;
    const double ms = frame_ * 1000.0;
    ++count_;
    if (count_ == 1) {
        firstMs_ = ms;
    } else {
        // A frame of 16.72 ms gives 334.4, so bin 334; one of 1200 ms gives 24000 and is clamped
        // to the last bin, 19999.
        const auto bin = static_cast<size_t>(std::clamp(ms / kBinMs, 0.0, double(kBins - 1)));
        ++histogram_[bin];
        if (ms > worstMs_) {
            worstMs_ = ms;
            worstFrame_ = count_;
        }
    }
    return frame_;
}

const char* FrameTimer::phaseName(Phase p) noexcept {
    switch (p) {
        case Load: return "load";
        case Input: return "input";
        case Update: return "update";
        case Animate: return "animate";
        case Draw: return "draw";
        default: return "?";
    }
}

FrameTimer::Phase FrameTimer::slowestPhase() const noexcept {
    // On a tie the earlier phase wins.
    return static_cast<Phase>(std::max_element(phases_.begin(), phases_.end()) - phases_.begin());
}

Value FrameTimer::slowFrameEvent(const std::string& scene) const {
    if (frame_ <= slowSeconds_) return nullptr;
    // Seconds become ms with one decimal: 0.12344 gives 1234.4, rounded to 1234, so 123.4.
    auto ms = [](double seconds) { return std::round(seconds * 10000.0) / 10.0; };
    Value phases = Value::object();
    for (int p = 0; p < kPhaseCount; ++p) phases[phaseName(static_cast<Phase>(p))] = ms(phases_[static_cast<size_t>(p)]);
    Value event = {{"event", "slow-frame"}, {"scene", scene}, {"ms", ms(frame_)}, {"phase", phaseName(slowestPhase())},
                   {"phases", phases}};
    if (!notes_.empty()) {
        Value notes = Value::object();
        for (const auto& [name, seconds] : notes_) notes[name] = ms(seconds);
        event["notes"] = std::move(notes);
    }
    return event;
}

std::string FrameTimer::describe(const Value& e) {
    std::string line = "slow frame: " + std::to_string(static_cast<long>(e.value("ms", 0.0))) + " ms in " +
                       e.value("scene", std::string("?")) + ", mostly " + e.value("phase", std::string("?")) + " (";
    bool first = true;
    for (auto& [name, ms] : e["phases"].items()) {
        line += (first ? "" : ", ") + name + " " + std::to_string(static_cast<long>(ms.get<double>())) + " ms";
        first = false;
    }
    line += ")";
    if (e.contains("notes")) {
        line += "; did:";
        for (auto& [name, ms] : e["notes"].items())
            line += " " + name + (ms.get<double>() > 0.0 ? " " + std::to_string(static_cast<long>(ms.get<double>())) + " ms" : "");
    }
    return line;
}

double FrameTimer::percentileMs(double share) const {
    const uint64_t timed = count_ > 0 ? count_ - 1 : 0;
    if (timed == 0) return 0.0;
    // The rank of the wanted frame: half of 5 timed frames is 2.5, so the 3rd. The small
    // subtraction keeps a product that lands a hair above a whole number from being rounded up to
    // the next rank.
    const auto wanted = static_cast<uint64_t>(std::ceil(std::clamp(share, 0.0, 1.0) * double(timed) - 1e-9));
    uint64_t seen = 0;
    for (size_t b = 0; b < kBins; ++b) {
        seen += histogram_[b];
        // The answer is the bin's upper edge, so bin 334 reads as 16.75 ms. A rank of at least 1
        // keeps a share of 0 from stopping at an empty first bin.
        if (seen >= std::max<uint64_t>(wanted, 1)) return double(b + 1) * kBinMs;
    }
    return double(kBins) * kBinMs;
}

Value FrameTimer::summaryEvent() const {
    auto ms = [](double v) { return std::round(v * 100.0) / 100.0; };
    return {{"event", "frame-times"}, {"frames", count_},          {"firstMs", ms(firstMs_)},
            {"p50", ms(percentileMs(0.5))}, {"p99", ms(percentileMs(0.99))}, {"worstMs", ms(worstMs_)},
            {"worstFrame", worstFrame_}};
}

}  // namespace ph
