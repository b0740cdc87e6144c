#pragma once
// The device's push registration token: 32 random hex digits made once and kept in a file of
// the data folder, so every later run reports the same token.
#include <filesystem>
#include <string>
#include <tl/expected.hpp>

namespace sdk {

class RegistrationToken {
public:
    // The token kept in the folder's file; a missing or damaged file gets a new token written.
    static tl::expected<std::string, std::string> loadOrCreate(const std::filesystem::path& folder);
    static bool isValid(const std::string& token);  // 32 lowercase hex digits

    static constexpr const char* kFileName = "messaging_token.txt";
    static constexpr size_t kLength = 32;
};

}  // namespace sdk
