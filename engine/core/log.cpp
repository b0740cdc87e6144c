/*
 * Sends each log line to up to three places: stderr, a log file per run and the attached sinks.
 * All of it works on one shared state that holds the sinks, the threshold and the open file.
 * Opening the file first shifts older runs' files up by one number, then starts an empty one;
 * until that succeeds, lines reach only the console and the sinks. The capture class at the end is
 * itself a sink, which collects lines for as long as it exists so they can be searched.
 */
#include "engine/core/log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, LogSink>> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel level = LogLevel::Info;
    std::FILE* file = nullptr;
};

// Built on the first call, so code that logs during static initialisation still finds a
// constructed state.
LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug: ";
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

// Local wall-clock time to the millisecond, "21:04:05.123": enough to line a log up with a report.
std::string timeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(millis));
    return text;
}

// tidesprint.log for this run, tidesprint.1.log for the one before, and so on.
std::filesystem::path runFile(const std::filesystem::path& folder, int age) {
    return folder / (age == 0 ? std::string("tidesprint.log")
                              : "tidesprint." + std::to_string(age) + ".log");
}

// A log folder that is a link to elsewhere would have the rotation rename and overwrite files
// that are not ours; a link that stays inside the folder holding it is fine.
bool leadsOutside(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // symlink_status looks at the link itself instead of following it. A folder that does not
    // exist yet is no link and passes, to be created later.
    if (!fs::is_symlink(fs::symlink_status(folder, ec))) return false;
    const fs::path target = fs::canonical(folder, ec);
    if (ec) return true;  // a link to nowhere
    // A bare relative name such as "logs" has an empty parent path, which canonical cannot
    // resolve, so "." stands in for it.
    const fs::path home =
        fs::canonical(folder.parent_path().empty() ? "." : folder.parent_path(), ec);
    if (ec) return true;
    // Compares whole path components, not characters. With home /srv/game, a target /srv/game/old
    // uses up all of home and is inside, while /srv/game2 differs at the last component and counts
    // as outside.
    const auto [end, unused] =
        std::mismatch(home.begin(), home.end(), target.begin(), target.end());
    return end != home.end();
}

// Compares the numeric values, so the levels must be declared in rising order of severity.
bool shown(LogLevel line, LogLevel threshold) {
    return static_cast<int>(line) >= static_cast<int>(threshold);
}

}  // namespace

namespace log {

void write(LogLevel level, std::string_view text) {
    auto& s = state();
    const bool toConsole = s.console && shown(level, s.level);
    // The file's threshold never rises above Info: with the level at Error it still records info
    // and warning lines, and with Debug it records debug lines too.
    const bool toFile = s.file && shown(level, std::min(s.level, LogLevel::Info));
    if (toConsole || toFile) {
        const std::string stamp = timeOfDay();
        // A string_view need not end in a null, so the length goes to printf as the precision,
        // which must be an int.
        const int size = static_cast<int>(text.size());
        if (toConsole)
            std::fprintf(stderr, "%s %s%.*s\n", stamp.c_str(), prefix(level), size, text.data());
        if (toFile) {
            std::fprintf(s.file, "%s %s%.*s\n", stamp.c_str(), prefix(level), size, text.data());
            std::fflush(s.file);  // a crash right after still leaves the line
        }
    }
    // Sinks get every line, whatever the level or console setting, and without the time stamp or
    // prefix.
    if (s.sinks.empty()) return;
    const LogLine line{level, std::string(text)};
    // Copy first: a sink may detach itself while it runs.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(line);
}

void debug(std::string_view text) { write(LogLevel::Debug, text); }
void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }

int addSink(LogSink sink) {
    auto& s = state();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    // Ids count up from 1 and are not reused, so an old id cannot remove a newer sink.
    return s.nextId++;
}

void removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void setConsole(bool enabled) { state().console = enabled; }

void setLevel(LogLevel level) { state().level = level; }

LogLevel level() { return state().level; }

std::optional<LogLevel> levelFromName(std::string_view name) {
    if (name == "debug") return LogLevel::Debug;
    if (name == "info") return LogLevel::Info;
    if (name == "warn" || name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    return std::nullopt;
}

bool openFile(const std::filesystem::path& folder, int keep) {
    namespace fs = std::filesystem;
    closeFile();
    // At least the current run's file is kept; with 1 the loop below does nothing and the last
    // run's file is emptied.
    keep = std::max(keep, 1);
    std::error_code ec;
    if (leadsOutside(folder)) {
        warning("the log folder " + folder.string() +
                " is a link out of the folder that holds it; logging to the console only");
        return false;
    }
    fs::create_directories(folder, ec);
    // Oldest first: the last kept run is overwritten, each younger one moves up by one.
    for (int age = keep - 1; age >= 1; --age) {
        // With keep 3, .1 first becomes .2, then the unnumbered file becomes .1. The other way
        // round, the newest file would be carried over the older ones.
        const fs::path younger = runFile(folder, age - 1);
        if (fs::exists(younger, ec)) fs::rename(younger, runFile(folder, age), ec);
    }
    const fs::path path = runFile(folder, 0);
    // Never through a link: the file is written where it stands or not at all.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it; if it fails, the
    // descriptor must be closed by hand.
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!file) {
        if (fd >= 0) ::close(fd);
        warning("cannot open the log file " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    state().file = file;
    return true;
}

void closeFile() {
    auto& s = state();
    if (s.file) std::fclose(s.file);
    // write tests this pointer, so it must not keep pointing at a closed stream.
    s.file = nullptr;
}

}  // namespace log

// The sink holds this object's address, so the object must stay in place until the destructor
// detaches it.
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
    return static_cast<int>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.level == level; }));
}

}  // namespace engine
