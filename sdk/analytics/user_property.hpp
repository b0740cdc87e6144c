#pragma once
// The latest value of one user property, as a row of the user_properties table.
#include <string>

namespace sdk {

struct UserProperty {
    std::string name;       // property name, unique
    std::string value;      // its latest text value
    std::string time;       // when that value was set: UTC ISO-8601 with milliseconds
    std::string sessionId;  // the process that set it
};

}  // namespace sdk
