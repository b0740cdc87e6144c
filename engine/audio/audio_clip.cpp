#include "engine/audio/audio_clip.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/asset_cache.hpp"
#include "engine/io/assets.hpp"

namespace engine {
namespace fs = std::filesystem;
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

SoundFileInfo probeWav(std::ifstream& in, uint64_t fileSize) {
    SoundFileInfo info{true, 0};
    uint32_t byteRate = 0;
    unsigned char head[8];
    uint64_t pos = 12;
    while (in.seekg(std::streamoff(pos)) && in.read(reinterpret_cast<char*>(head), 8)) {
        uint64_t size = le32(head + 4);
        pos += 8;
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) break;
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

SoundFileInfo probeOgg(std::ifstream& in, uint64_t fileSize) {
    SoundFileInfo info{true, 0};
    std::array<unsigned char, 27 + 255 + 64> first{};
    in.seekg(0);
    in.read(reinterpret_cast<char*>(first.data()), first.size());
    const size_t got = size_t(in.gcount());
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
    in.clear();
    in.seekg(std::streamoff(fileSize - tail));
    in.read(reinterpret_cast<char*>(end.data()), std::streamsize(tail));
    for (size_t i = size_t(in.gcount()); i-- > 0;) {
        if (i + 14 <= end.size() && std::memcmp(&end[i], "OggS", 4) == 0) {
            const uint64_t granule = le64(&end[i + 6]);
            if (granule != ~uint64_t(0) && granule > preSkip)
                info.length = float((granule - preSkip) / rate);
            break;
        }
    }
    return info;
}

SoundFileInfo probeSoundFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char magic[12];
    if (!in.read(reinterpret_cast<char*>(magic), sizeof magic)) return {};
    std::error_code ec;
    const uint64_t size = fs::file_size(file, ec);
    if (ec) return {};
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
        std::error_code ec;
        if (!fs::is_regular_file(*file, ec))
            return tl::unexpected("sound '" + path + "' not found (" + key + ")");
        const SoundFileInfo info = probeSoundFile(key);
        std::shared_ptr<AudioClip> made(
            new AudioClip(file->stem().string(), path, key, info.length));
        if (mixerOpen()) {
            if (auto failed = made->decode()) return tl::unexpected(*failed);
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

std::optional<std::string> AudioClip::decode() {
    chunk_ = Mix_LoadWAV(file_.c_str());
    if (!chunk_) {
        decodeFailed_ = true;
        return "sound '" + path_ + "' cannot be decoded: " + Mix_GetError();
    }
    if (length_ <= 0) length_ = chunkSeconds(*chunk_);
    return std::nullopt;
}

}  // namespace engine
