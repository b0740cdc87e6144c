/*
 * Turns a status kind into a fixed name with static storage, so the returned view stays valid.
 */
#include "sdk/analytics/dependency_status.hpp"

namespace sdk {

std::string_view DependencyStatus::kindName(Kind kind) {
    switch (kind) {
        case Kind::Available:
            return "Available";
        case Kind::Unwritable:
            return "Unwritable";
        case Kind::Locked:
            return "Locked";
        case Kind::Corrupt:
            return "Corrupt";
        case Kind::NewerSchema:
            return "NewerSchema";
        case Kind::Failed:
            return "Failed";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "Failed";
}

}  // namespace sdk
