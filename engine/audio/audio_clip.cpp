#include "engine/audio/audio_clip.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/asset_cache.hpp"
#include "engine/io/assets.hpp"

namespace engine {
namespace {

// What the headers of a WAV or OGG (Vorbis or Opus) file say. Cheap: reads the first bytes and,
// for OGG, the last page; never decodes.
struct SoundFileInfo {
    bool recognised = false;  // a WAV or OGG header was found
    float length = 0;         // seconds; 0 when the header does not say
};

// Held clips only: a sound no scene uses is decoded again when one needs it.
AssetCache<AudioClip>& cache() {
    static AssetCache<AudioClip> c;
    return c;
}

bool mixerOpen() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

float chunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return 0;
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0 ? float(chunk.alen / bytesPerSecond) : 0.0f;
}

uint32_t le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint64_t le64(const unsigned char* p) { return le32(p) | uint64_t(le32(p + 4)) << 32; }

// Reads exactly `size` bytes at `pos`; false at the end of the stream or on an error.
bool readAt(SDL_RWops* in, uint64_t pos, void* into, size_t size) {
    return SDL_RWseek(in, Sint64(pos), RW_SEEK_SET) >= 0 && SDL_RWread(in, into, 1, size) == size;
}

SoundFileInfo probeWav(SDL_RWops* in, uint64_t fileSize) {
    SoundFileInfo info{true, 0};
    uint32_t byteRate = 0;
    unsigned char head[8];
    uint64_t pos = 12;
    while (readAt(in, pos, head, 8)) {
        uint64_t size = le32(head + 4);
        pos += 8;
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!readAt(in, pos, fmt, 16)) break;
            byteRate = le32(fmt + 8);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Streaming writers leave the size open; the data then runs to the end of the file.
            size = std::min(size, fileSize > pos ? fileSize - pos : 0);
            if (byteRate > 0) info.length = float(double(size) / byteRate);
            break;
        }
        pos += size + (size & 1);
    }
    return info;
}

SoundFileInfo probeOgg(SDL_RWops* in, uint64_t fileSize) {
    SoundFileInfo info{true, 0};
    std::array<unsigned char, 27 + 255 + 64> first{};
    SDL_RWseek(in, 0, RW_SEEK_SET);
    const size_t got = SDL_RWread(in, first.data(), 1, first.size());
    if (got < 27) return info;
    const size_t packet = 27 + first[26];
    if (got < packet + 20) return info;
    const unsigned char* p = first.data() + packet;
    double rate = 0;
    uint64_t preSkip = 0;
    if (std::memcmp(p, "\x01vorbis", 7) == 0) {
        rate = le32(p + 12);
    } else if (std::memcmp(p, "OpusHead", 8) == 0) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = le16(p + 10);
    }
    if (rate <= 0) return info;

    // The last page's granule position is the stream's length in samples.
    const uint64_t tail = std::min<uint64_t>(fileSize, 65536);
    std::vector<unsigned char> end(tail);
    const size_t read = SDL_RWseek(in, Sint64(fileSize - tail), RW_SEEK_SET) >= 0
                            ? SDL_RWread(in, end.data(), 1, end.size())
                            : 0;
    for (size_t i = read; i-- > 0;) {
        if (i + 14 <= end.size() && std::memcmp(&end[i], "OggS", 4) == 0) {
            const uint64_t granule = le64(&end[i + 6]);
            if (granule != ~uint64_t(0) && granule > preSkip)
                info.length = float((granule - preSkip) / rate);
            break;
        }
    }
    return info;
}

SoundFileInfo probeSoundFile(SDL_RWops* in) {
    unsigned char magic[12];
    if (!readAt(in, 0, magic, sizeof magic)) return {};
    const Sint64 length = SDL_RWsize(in);
    if (length < 0) return {};
    const uint64_t size = uint64_t(length);
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
        return probeWav(in, size);
    if (std::memcmp(magic, "OggS", 4) == 0) return probeOgg(in, size);
    return {};
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, std::string file, float length)
    : name_(std::move(name)), path_(std::move(path)), file_(std::move(file)), length_(length) {}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) {
    auto file = Assets::resolve(path);
    if (!file) {
        cache().warnOnce(path, "sound '" + path + "': " + file.error());
        return nullptr;
    }
    const std::string key = file->string();
    auto clip = cache().get(key, [&]() -> AssetCache<AudioClip>::Result {
        auto stream = Assets::open(path);
        if (!stream && stream.error().kind == AssetError::Kind::Missing)
            return tl::unexpected("sound '" + path + "' not found (" + key + ")");
        if (!stream) return tl::unexpected("sound '" + path + "': " + stream.error().message);
        const SoundFileInfo info = probeSoundFile(stream->get());
        std::shared_ptr<AudioClip> made(
            new AudioClip(file->stem().string(), path, key, info.length));
        made->streamed_ = info.length >= kStreamSeconds;
        if (mixerOpen()) {
            if (auto failed = made->streamed_ ? made->checkStream() : made->decode())
                return tl::unexpected(*failed);
        } else if (!info.recognised) {
            // The mixer would refuse it too; say so now rather than only on a machine with sound.
            return tl::unexpected("sound '" + path + "' is not a WAV or OGG file");
        }
        return made;
    });
    if (!clip) {
        cache().warnOnce(key, clip.error());
        return nullptr;
    }
    return *clip;
}

std::shared_ptr<AudioClip> AudioClip::make(std::string name, float length) {
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), "", "", std::max(length, 0.0f)));
}

void AudioClip::clearCache() { cache().clear(); }

void AudioClip::releaseChunks() {
    cache().forEachHeld([](AudioClip& clip) {
        if (clip.chunk_) Mix_FreeChunk(clip.chunk_);
        clip.chunk_ = nullptr;
    });
}

Mix_Chunk* AudioClip::chunk() {
    if (!chunk_ && !file_.empty() && !decodeFailed_ && mixerOpen())
        if (auto failed = decode()) cache().warnOnce(file_, *failed);
    return chunk_;
}

Mix_Music* AudioClip::openStream() {
    if (file_.empty() || decodeFailed_) return nullptr;
    auto stream = Assets::open(path_);
    if (!stream) {
        decodeFailed_ = true;
        cache().warnOnce(file_, "sound '" + path_ + "': " + stream.error().message);
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS_RW(stream->release(), 1);
    if (!music) {
        decodeFailed_ = true;
        cache().warnOnce(file_, "sound '" + path_ + "' cannot be streamed: " + Mix_GetError());
    }
    return music;
}

std::optional<std::string> AudioClip::checkStream() {
    auto stream = Assets::open(path_);
    if (!stream) {
        decodeFailed_ = true;
        return "sound '" + path_ + "': " + stream.error().message;
    }
    Mix_Music* music = Mix_LoadMUS_RW(stream->release(), 1);
    if (!music) {
        decodeFailed_ = true;
        return "sound '" + path_ + "' cannot be streamed: " + Mix_GetError();
    }
    Mix_FreeMusic(music);
    return std::nullopt;
}

std::optional<std::string> AudioClip::decode() {
    auto stream = Assets::open(path_);
    if (!stream) {
        decodeFailed_ = true;
        return "sound '" + path_ + "': " + stream.error().message;
    }
    chunk_ = Mix_LoadWAV_RW(stream->release(), 1);
    if (!chunk_) {
        decodeFailed_ = true;
        return "sound '" + path_ + "' cannot be decoded: " + Mix_GetError();
    }
    // The mixer converts into a buffer sized for the worst case (several times the sound at our
    // rates) and keeps all of it: give back what the sound does not use.
    if (chunk_->allocated && chunk_->alen > 0)
        if (void* exact = SDL_realloc(chunk_->abuf, chunk_->alen))
            chunk_->abuf = static_cast<Uint8*>(exact);
    if (length_ <= 0) length_ = chunkSeconds(*chunk_);
    return std::nullopt;
}

}  // namespace engine
