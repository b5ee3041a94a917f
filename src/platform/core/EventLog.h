#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace ph {

/// The run's event log: JSON lines, one event a line, each stamped with "frame" and "time"
/// (scaled game time). Written to a file with --log, kept in memory for tests, and debug and
/// error lines also go to stderr.
class EventLog {
public:
    EventLog();
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    /// Writes the log to this file from now on. False when it cannot be opened.
    bool openFile(const std::string& path);
    /// Keeps every event in memory (tests read them back).
    void keepInMemory(bool on) noexcept { keep_ = on; }
    /// Echoes debug lines to stderr.
    void setEcho(bool on) noexcept { echo_ = on; }

    /// Logs an event; `event` must hold at least {"event": KIND}.
    void write(Value event);
    /// A behaviour's debug line: {"event":"debug","text":...}.
    void debug(const std::string& text);
    /// Something odd the game works around: {"event":"warning","text":...}.
    void warning(const std::string& text);
    /// An error caught in a callback or a content problem at run time.
    void error(const std::string& text);
    /// The same, with more about it (`details` is an object whose keys join the event).
    void error(const std::string& text, Value details);

    [[nodiscard]] const std::vector<Value>& events() const noexcept { return events_; }
    /// Events of one kind, in order.
    [[nodiscard]] std::vector<Value> events(const std::string& kind) const;
    [[nodiscard]] size_t errorCount() const noexcept { return errors_; }
    void clearMemory();

private:
    std::FILE* file_ = nullptr;
    bool keep_ = false;
    bool echo_ = true;
    size_t errors_ = 0;
    std::vector<Value> events_;
};

}  // namespace ph
