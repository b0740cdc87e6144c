#pragma once
// What the dependency check found: the store is usable, or why it is not.
#include <string>
#include <string_view>

namespace sdk {

struct DependencyStatus {
    enum class Kind {
        Available,    // the database is open at the current schema
        Unwritable,   // the database or its folder cannot be created or written
        Locked,       // another connection held the database longer than the busy timeout
        Corrupt,      // the file is not a readable SQLite database
        NewerSchema,  // written by a newer build; left untouched
        Failed,       // any other SQLite failure
    };

    Kind kind = Kind::Available;  // what happened
    std::string text;             // for people: what failed, where and why; empty when available

    bool available() const { return kind == Kind::Available; }
    static std::string_view kindName(Kind kind);  // "Available", "Locked", ...
};

}  // namespace sdk
