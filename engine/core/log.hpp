#pragma once
// The engine's debug log: debug, info, warning and error lines, sent to every attached sink.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;    // how serious the line is
    std::string text;  // the line itself, free text
};

using LogSink = std::function<void(const LogLine&)>;

namespace log {
void debug(std::string_view text);    // detail for whoever chases a fault
void info(std::string_view text);     // an ordinary line
void warning(std::string_view text);  // something went wrong and was tolerated
void error(std::string_view text);    // something failed
void write(LogLevel level, std::string_view text);

int addSink(LogSink sink);      // attach a sink; returns its id (sinks get every level)
void removeSink(int id);        // detach a sink by id
void setConsole(bool enabled);  // lines to stderr (on by default)

// The least serious level shown on stderr and kept in the log file (Info by default). The file
// never drops below Info, so a quiet run still leaves something to send with a bug report.
void setLevel(LogLevel level);
LogLevel level();
// "debug", "info", "warn" (or "warning") and "error"; anything else is empty.
std::optional<LogLevel> levelFromName(std::string_view name);

// Starts a log file for this run in `folder`: tidesprint.log, the runs before it shifted to
// tidesprint.1.log ... so that `keep` runs stay. A file that cannot be opened is one warning.
bool openFile(const std::filesystem::path& folder, int keep = 5);
void closeFile();
}  // namespace log

// Keeps every line written while it lives; tests and the automation driver read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> texts(LogLevel level) const;  // texts of one level
    bool contains(std::string_view fragment) const;        // any line holds the fragment
    int count(LogLevel level) const;                       // lines of one level
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sinkId_;
};

}  // namespace engine
