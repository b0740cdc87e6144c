#pragma once
// The key-value preference store: small settings kept in "preferences.json" in the data folder.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <variant>

namespace engine {

class Preferences {
public:
    static Preferences& instance();  // the process-wide store; its file is read on first use

    int getInt(std::string_view key, int fallback = 0);           // fallback unless an int
    void setInt(std::string_view key, int value);                 // replaces any value of the key
    float getFloat(std::string_view key, float fallback = 0.0f);  // fallback unless a float
    void setFloat(std::string_view key, float value);             // replaces any value of the key
    std::string getString(std::string_view key, std::string_view fallback = {});  // same for text
    void setString(std::string_view key, std::string_view value);  // replaces any value of the key
    bool hasKey(std::string_view key);                             // a value of any type is stored
    void deleteKey(std::string_view key);                          // forgets the key
    void deleteAll();                                              // forgets every key
    tl::expected<void, std::string> save();   // writes every value atomically; nothing before it
    tl::expected<void, std::string> flush();  // save() if anything changed since the last save
    bool hasUnsavedChanges() const { return dirty_; }

    void setFolder(std::filesystem::path folder);  // file there (empty: data folder), read next use
    void reload();                                 // reread the file, dropping unsaved changes
    std::filesystem::path filePath();              // the file the values come from and go to

    static constexpr const char* kFileName = "preferences.json";

private:
    using Value = std::variant<int, float, std::string>;

    void ensureLoaded();
    void load();

    std::filesystem::path folder_;  // explicit folder, empty for the data folder
    std::filesystem::path file_;    // where the loaded values came from
    bool loaded_ = false;
    bool dirty_ = false;  // changed since it was read or last saved
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
