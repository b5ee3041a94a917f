/*
 * Builds JSON events and passes them all through write(), which stamps the frame and game time
 * before the event goes to the open file, to memory, or to both. Errors are also counted, whether
 * or not either is on.
 */
#include "platform/core/EventLog.h"

#include "platform/core/Json.h"
#include "platform/core/Time.h"

namespace ph {

EventLog::EventLog() = default;

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

bool EventLog::openFile(const std::string& path) {
    // The old file is closed first, so a failed open leaves no file and write() skips that output.
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void EventLog::write(Value event) {
    event["frame"] = Time::frameCount();
    event["time"] = Time::time();
    if (file_) {
        // Invalid UTF-8 is replaced, since the default handler would throw.
        const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    if (keep_) events_.push_back(std::move(event));
}

void EventLog::debug(const std::string& text) {
    if (echo_) std::fprintf(stderr, "[debug] %s\n", text.c_str());
    write({{"event", "debug"}, {"text", text}});
}

void EventLog::clearMemory() { events_.clear(); }

void EventLog::warning(const std::string& text) { write({{"event", "warning"}, {"text", text}}); }

void EventLog::error(const std::string& text) { error(text, Value::object()); }

void EventLog::error(const std::string& text, Value details) {
    ++errors_;
    std::fprintf(stderr, "[error] %s\n", text.c_str());
    // Set after the caller's details, so these two keys win over any there.
    details["event"] = "error";
    details["text"] = text;
    write(std::move(details));
}

std::vector<Value> EventLog::events(const std::string& kind) const {
    std::vector<Value> out;
    for (auto& e : events_)
        if (e.value("event", std::string()) == kind) out.push_back(e);
    return out;
}

}  // namespace ph
