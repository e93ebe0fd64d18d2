/*
 * Turns WAV bytes into float clips and clips back into 16-bit files. Load reads a whole file and
 * hands the bytes to Parse, which walks the chunks with a bounds-checked reader, checks the
 * format, decodes the samples to floats and resamples them when the rate differs. The decoding
 * helpers do no checks of their own, so CheckFormat has to pass first. Save builds the complete
 * file in memory and writes it in one go.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMinimumRate = 1000;
constexpr std::uint32_t kMaximumRate = 384000;

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// A little-endian cursor over borrowed bytes, which must outlive it. Reading past the end doesn't
// fail: Take gives a shorter span and U16 and U32 give 0, so callers that must tell the difference
// ask Has first.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Compares with what is left instead of adding to position_, which could overflow for a huge
    // count. The subtraction can't wrap because position_ never passes the end.
    bool Has(std::size_t count) const { return count <= bytes_.size() - position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }
    void Skip(std::size_t count) { position_ += std::min(count, Remaining()); }
    std::span<const std::uint8_t> Take(std::size_t count)
    {
        const std::size_t n = std::min(count, Remaining());
        auto out = bytes_.subspan(position_, n);
        position_ += n;
        return out;
    }
    // The parameter is a four-letter literal plus its terminator; only the letters are compared. A
    // mismatch still consumes the four bytes.
    bool Tag(const char (&expected)[5])
    {
        if (!Has(4)) return false;
        const bool same = std::memcmp(bytes_.data() + position_, expected, 4) == 0;
        position_ += 4;
        return same;
    }
    std::uint16_t U16()
    {
        auto b = Take(2);
        return b.size() < 2 ? 0 : static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    // Lowest byte first: 44 AC 00 00 (hex) gives 0xAC44, which is 44100. The bytes are widened
    // before shifting so that the top one can't run into a sign bit.
    std::uint32_t U32()
    {
        auto b = Take(4);
        if (b.size() < 4) return 0;
        return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
               (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// Reads the fields without judging them, which is CheckFormat's job; nullopt only means that the
// chunk is too short to hold them.
std::optional<Format> ReadFormat(std::span<const std::uint8_t> chunk)
{
    if (chunk.size() < 16) return std::nullopt;
    ByteReader r(chunk);
    Format f;
    f.tag = r.U16();
    f.channels = r.U16();
    f.sampleRate = r.U32();
    r.U32(); // byte rate: derived, not trusted
    f.blockAlign = r.U16();
    f.bits = r.U16();
    if (f.tag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes are the tag.
        if (chunk.size() < 26) return std::nullopt;
        // The 16 bytes already read, these 8 and the 2 of the tag make up the 26 required above.
        r.Skip(8);
        f.tag = r.U16();
    }
    return f;
}

// Returns an empty string for a playable format, else the end of a sentence that Parse puts after
// the file's name.
std::string CheckFormat(const Format& f)
{
    if (f.channels != 1 && f.channels != 2)
        return "has " + std::to_string(f.channels) + " channels; only mono and stereo play";
    if (f.sampleRate < kMinimumRate || f.sampleRate > kMaximumRate)
        return "has an unusable sample rate of " + std::to_string(f.sampleRate) + " Hz";
    const bool intOk = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floatOk = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
    if (!intOk && !floatOk)
        return "has an unsupported sample format (" + std::to_string(f.tag) + ", " + std::to_string(f.bits) +
               " bit)";
    // Stereo 24 bit must give 2 * 3 = 6. This also rules out a zero block size, by which Decode
    // divides, and keeps its sample offsets inside the data.
    if (f.blockAlign != f.channels * (f.bits / 8)) return "has an inconsistent block size";
    return {};
}

// Needs bits / 8 readable bytes at p and a format that passed CheckFormat. Integers are scaled to
// [-1, 1); floats pass through unscaled and unclamped. The copies through memcpy are there because
// p need not be aligned.
float DecodeSample(const std::uint8_t* p, const Format& f)
{
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        double v;
        std::memcpy(&v, p, 8);
        return static_cast<float>(v);
    }
    switch (f.bits) {
    // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives about
    // 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8))) / 32768.0f;
    case 24: {
        std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
        // Extends the sign of a 24-bit value: 0xFFFFFF is 16777215, less 16777216 is -1.
        if (v & 0x800000) v -= 0x1000000;
        return static_cast<float>(v) / 8388608.0f;
    }
    // Only 32-bit integers get here, as CheckFormat turns other sizes away.
    default: {
        std::uint32_t u = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        std::int32_t v;
        std::memcpy(&v, &u, 4);
        return static_cast<float>(static_cast<double>(v) / 2147483648.0);
    }
    }
}

std::vector<float> Decode(std::span<const std::uint8_t> data, const Format& f)
{
    // Rounds down, so an incomplete last frame is dropped: 10 bytes of 4-byte frames give 2
    // frames.
    const std::size_t frames = data.size() / f.blockAlign;
    const std::size_t bytesPerSample = f.bits / 8;
    std::vector<float> out(frames * f.channels);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = DecodeSample(data.data() + i * bytesPerSample, f);
    return out;
}

// Linear interpolation to 44.1 kHz: good enough for effects authored at another rate.
std::vector<float> Resample(const std::vector<float>& in, int channels, std::uint32_t rate)
{
    const std::size_t inFrames = in.size() / static_cast<std::size_t>(channels);
    // Without this, inFrames - 1 below would wrap round to a huge count.
    if (inFrames == 0) return {};
    const double step = static_cast<double>(rate) / AudioClip::kSampleRate;
    // Counts the output positions that don't pass the last input frame. 100 frames at 22050 Hz:
    // step 0.5, floor(99 / 0.5) + 1 = 199 frames.
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(inFrames - 1) / step)) + 1;
    std::vector<float> out(outFrames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < outFrames; ++i) {
        // Multiplied afresh for each frame, so rounding errors don't add up over a long sound.
        const double pos = static_cast<double>(i) * step;
        const auto a = static_cast<std::size_t>(pos);
        // The last input frame has no successor and is blended with itself.
        const std::size_t b = std::min(a + 1, inFrames - 1);
        const auto t = static_cast<float>(pos - static_cast<double>(a));
        for (int c = 0; c < channels; ++c) {
            const float va = in[a * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            const float vb = in[b * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = va + (vb - va) * t;
        }
    }
    return out;
}

bool IsId(std::span<const std::uint8_t> id, const char (&expected)[5])
{
    return id.size() == 4 && std::memcmp(id.data(), expected, 4) == 0;
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

} // namespace

std::shared_ptr<const AudioClip> WavFile::Load(const std::filesystem::path& path, std::string name)
{
    // Opened at the end, so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        Log::Warning("Sound file " + path.string() + " could not be opened");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Keeps only the bytes actually read; after a short read the zeros left in the buffer would
    // otherwise pass for file content.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    if (name.empty()) name = path.stem().string();
    return Parse(bytes, std::move(name), path.string());
}

std::shared_ptr<const AudioClip> WavFile::Parse(std::span<const std::uint8_t> bytes, std::string name,
                                                const std::string& source)
{
    auto fail = [&](const std::string& why) -> std::shared_ptr<const AudioClip> {
        Log::Warning("Sound file " + source + " " + why);
        return nullptr;
    };
    ByteReader r(bytes);
    if (!r.Tag("RIFF")) return fail("is not a WAV file");
    r.U32(); // the RIFF size is often wrong; the chunks are walked instead
    if (!r.Tag("WAVE")) return fail("is not a WAV file");

    std::optional<Format> format;
    // A view into `bytes`, not a copy, so the caller's buffer has to last until Decode has run.
    std::span<const std::uint8_t> data;
    bool haveData = false;
    bool truncated = false;
    // Stops at the first data chunk, or when too little is left for a chunk header. Chunks with
    // other ids are stepped over.
    while (r.Has(8) && !haveData) {
        const std::span<const std::uint8_t> id = r.Take(4);
        const std::uint32_t size = r.U32();
        // Only noted here: Take shortens the body to what is there, and the warning waits until
        // the file has proved playable.
        if (size > r.Remaining()) truncated = true;
        const std::span<const std::uint8_t> body = r.Take(size);
        if (size % 2 == 1) r.Skip(1); // chunks are padded to an even size
        if (IsId(id, "fmt ")) {
            format = ReadFormat(body);
            if (!format) return fail("has a malformed format chunk");
        } else if (IsId(id, "data")) {
            if (!format) return fail("has its sample data before its format");
            data = body;
            haveData = true;
        }
    }
    if (!format) return fail("has no format chunk");
    // Must come before Decode, which divides by the block size and trusts the bit depth.
    if (const std::string problem = CheckFormat(*format); !problem.empty()) return fail(problem);
    if (!haveData) return fail("has no sample data");
    if (truncated) Log::Warning("Sound file " + source + " is truncated; playing the samples it has");

    std::vector<float> samples = Decode(data, *format);
    // Clips hold samples at one fixed rate, so other rates are converted before the clip is made.
    if (format->sampleRate != static_cast<std::uint32_t>(AudioClip::kSampleRate))
        samples = Resample(samples, format->channels, format->sampleRate);
    return AudioClip::Create(std::move(name), format->channels, std::move(samples));
}

bool WavFile::Save(const AudioClip& clip, const std::filesystem::path& path)
{
    const std::vector<std::int16_t> pcm = clip.ToPcm16();
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.Channels());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field: 44 header bytes less 8 is 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, channels);
    PutU32(out, static_cast<std::uint32_t>(clip.SampleRate()));
    // Bytes per second, at 2 bytes a sample: 44100 Hz stereo gives 176400.
    PutU32(out, static_cast<std::uint32_t>(clip.SampleRate()) * channels * 2);
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // The cast keeps the bit pattern of negative samples: -1 is stored as FF FF.
    for (std::int16_t s : pcm) PutU16(out, static_cast<std::uint16_t>(s));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Closed before the check, because buffered bytes may only fail to be written at this point.
    file.close();
    if (!file) {
        Log::Warning("Sound file " + path.string() + " could not be written");
        return false;
    }
    return true;
}

} // namespace Engine
