#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, LogSink>> sinks;
    int nextId = 1;
    bool console = true;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

namespace log {

void write(LogLevel level, std::string_view text) {
    auto& s = state();
    if (s.console) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.sinks.empty()) return;
    const LogLine line{level, std::string(text)};
    // Copy first: a sink may detach itself while it runs.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(line);
}

void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }

int addSink(LogSink sink) {
    auto& s = state();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void setConsole(bool enabled) { state().console = enabled; }

}  // namespace log

LogCapture::LogCapture()
    : sinkId_(log::addSink([this](const LogLine& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() { log::removeSink(sinkId_); }

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& line) { return line.level == level; }));
}

}  // namespace engine
