/*
 * Calls the static PyrelAnalytics::Event at once in the caller's thread, with no queue, filter or
 * check for empty strings.
 */
#include "game/services/log_events.hpp"

#include "game/services/pyrel_analytics.hpp"

LogEvents& LogEvents::Instance() {
    static LogEvents instance;
    return instance;
}

void LogEvents::Event(const std::string& SceneName, const std::string& Identifier,
                      const std::string& value) {
    PyrelAnalytics::Event(SceneName, Identifier, value);
}
