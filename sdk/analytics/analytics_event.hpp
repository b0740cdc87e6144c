#pragma once
// One logged event with its single parameter, as a row of the events table.
#include <cstdint>
#include <string>

namespace sdk {

struct AnalyticsEvent {
    int64_t id = 0;    // row id, rising in the order the events were logged; 0 until written
    std::string name;  // event name
    std::string parameterName;  // name of its one parameter
    std::string value;          // text value of that parameter
    std::string time;           // when it was logged: UTC ISO-8601 with milliseconds
    std::string sessionId;      // the process that logged it
};

}  // namespace sdk
