#pragma once
// A sound loaded from the assets folder (WAV or OGG). Decoded by SDL_mixer while the mixer is
// open; without it the clip still knows its name, path and length, so headless runs behave alike.
// A long sound (music) is not held decoded: the mixer streams it from the asset while it plays.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioClip {
public:
    // Shared while held; null and a warning (once per file) when it cannot be read.
    static std::shared_ptr<AudioClip> load(const std::string& path);
    static std::shared_ptr<AudioClip> make(std::string name, float length);  // with no file
    static void clearCache();     // forget every cached clip and warning (held clips stay valid)
    static void releaseChunks();  // free every held clip's decoded sound: the mixer is closing

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }  // file name without extension
    const std::string& path() const { return path_; }  // asset path it was loaded from ("" if made)
    float length() const { return length_; }           // seconds; 0 when unknown
    Mix_Chunk* chunk();  // decoded sound for the mixer, decoded on first use; null without a mixer

    // Sounds at least this long stream instead of being held decoded (a minute of music decodes
    // to some 10 MB).
    static constexpr float kStreamSeconds = 10.0f;
    bool streamed() const { return streamed_; }
    // A new stream of the file for the mixer's music player, which frees it; null and a warning
    // (once) when it cannot be opened.
    Mix_Music* openStream();

private:
    AudioClip(std::string name, std::string path, std::string file, float length);
    std::optional<std::string> decode();       // the mixer decodes the whole file; why it could not
    std::optional<std::string> checkStream();  // opens and closes a stream; why it could not

    std::string name_;
    std::string path_;
    std::string file_;  // resolved file on disk
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    bool decodeFailed_ = false;  // warned once; not retried
    bool streamed_ = false;
};

}  // namespace engine
