/*
 * Builds WAV files byte by byte in memory and checks how WavFile parses, saves and loads them,
 * with one test of how AudioClip limits its samples. FormatChunk serialises a Format, ThreeSamples
 * encodes matching sample data, and Wav wraps both in a RIFF container. The tests pass the bytes
 * to WavFile::Parse, sometimes after damaging them, and compare the clip or the captured log. The
 * builders write whatever Format says without checking it, so the same code makes valid and broken
 * files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/core/LogCapture.h"

namespace {

using Engine::AudioClip;
using Engine::WavFile;
using Bytes = std::vector<std::uint8_t>;

// Low byte first, because WAV fields are little-endian whatever the host is: 0x1234 goes out as 34
// 12. Bits above the low 16 are dropped.
void Put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
// The size field leaves out the pad byte. RIFF chunks start at even offsets, so a 3-byte body is
// written with size 3 and takes 12 bytes in all.
void PutChunk(Bytes& b, const char* tag, const Bytes& body)
{
    PutTag(b, tag);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// The defaults give 16-bit mono PCM, so a test sets only what it is about. Tests also fill this by
// position in braces, so the field order matters.
struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    bool extensible = false;
};

Bytes FormatChunk(const Format& f)
{
    Bytes fmt;
    // The extensible form puts its own marker here and carries the real tag in the extension
    // below.
    Put16(fmt, f.extensible ? 0xFFFE : f.tag);
    Put16(fmt, f.channels);
    Put32(fmt, f.rate);
    Put32(fmt, f.rate * f.channels * f.bits / 8);
    // Integer division: 16-bit mono gives 2, and the 12-bit case gives 1.
    Put16(fmt, static_cast<std::uint32_t>(f.channels * f.bits / 8));
    Put16(fmt, f.bits);
    if (f.extensible) {
        // 22 bytes follow: 2 of valid bits, 4 of channel mask and a 16-byte sub-format that begins
        // with the real tag.
        Put16(fmt, 22);
        Put16(fmt, f.bits);
        Put32(fmt, 0);
        Put16(fmt, f.tag);
        for (int i = 0; i < 14; ++i) fmt.push_back(0);
    }
    return fmt;
}

Bytes Wav(const Format& f, const Bytes& data, bool listChunkFirst = false)
{
    Bytes body;
    PutTag(body, "WAVE");
    if (listChunkFirst) PutChunk(body, "LIST", Bytes{'I', 'N', 'F'}); // odd size: padded
    PutChunk(body, "fmt ", FormatChunk(f));
    PutChunk(body, "data", data);
    Bytes out;
    PutTag(out, "RIFF");
    // RIFF counts everything after its own 8-byte header, and body already includes the WAVE tag.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Encodes 0, 0.5 and -0.5 in the given format.
Bytes ThreeSamples(const Format& f)
{
    Bytes d;
    for (double v : {0.0, 0.5, -0.5}) {
        if (f.tag == 3 && f.bits == 32) {
            const float x = static_cast<float>(v);
            std::uint32_t u;
            // Copies the bit pattern; a cast to an integer would convert the value instead.
            std::memcpy(&u, &x, 4);
            Put32(d, u);
        } else if (f.tag == 3) {
            std::uint64_t u;
            std::memcpy(&u, &v, 8);
            Put32(d, static_cast<std::uint32_t>(u));
            Put32(d, static_cast<std::uint32_t>(u >> 32));
        } else if (f.bits == 8) {
            // 8-bit samples are unsigned around 128, so the three values become 128, 192 and 64.
            d.push_back(static_cast<std::uint8_t>(128 + std::lround(v * 128)));
        } else {
            // Full scale is 2^(bits - 1), so 0.5 is 16384 in 16 bits. Shifting the negative value
            // yields its two's complement bytes: -16384 goes out as 00 C0.
            const auto s = static_cast<std::int64_t>(std::llround(v * std::pow(2.0, f.bits - 1)));
            for (int i = 0; i < f.bits / 8; ++i) d.push_back(static_cast<std::uint8_t>((s >> (8 * i)) & 0xFF));
        }
    }
    return d;
}

TEST(WavFile, ReadsEveryCommonSampleFormat)
{
    // The three sample values are exact in all of these formats, which is why the tolerance can be
    // as tight as 1e-6.
    const std::vector<Format> formats{{1, 1, 44100, 8},  {1, 1, 44100, 16}, {1, 1, 44100, 24},
                                      {1, 1, 44100, 32}, {3, 1, 44100, 32}, {3, 1, 44100, 64},
                                      {1, 1, 44100, 16, true}, {3, 1, 44100, 32, true}};
    for (const Format& f : formats) {
        SCOPED_TRACE("tag " + std::to_string(f.tag) + ", " + std::to_string(f.bits) + " bit" +
                     (f.extensible ? ", extensible" : ""));
        const auto clip = WavFile::Parse(Wav(f, ThreeSamples(f)), "Tone", "test bytes");
        ASSERT_NE(clip, nullptr);
        ASSERT_EQ(clip->FrameCount(), 3u);
        EXPECT_NEAR(clip->Sample(0, 0), 0.0f, 1e-6f);
        EXPECT_NEAR(clip->Sample(1, 0), 0.5f, 1e-6f);
        EXPECT_NEAR(clip->Sample(2, 0), -0.5f, 1e-6f);
    }
}

TEST(WavFile, SavedClipsReadBackTheSame)
{
    std::vector<float> samples;
    for (int i = 0; i < 2000; ++i) {
        samples.push_back(std::sin(i * 0.05f) * 0.8f);
        samples.push_back(i % 2 ? -1.0f : 1.0f); // the extremes survive too
    }
    const auto clip = AudioClip::Create("Stereo", 2, samples);
    const auto path = std::filesystem::temp_directory_path() / "kick_wav_round_trip.wav";
    ASSERT_TRUE(WavFile::Save(*clip, path));
    const auto back = WavFile::Load(path);
    // Removed before the next ASSERT, which would return early and leave the file behind.
    std::filesystem::remove(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name(), "kick_wav_round_trip");
    EXPECT_EQ(back->Channels(), 2);
    ASSERT_EQ(back->FrameCount(), clip->FrameCount());
    // One 16-bit step is the most that a sample may change on its way through the file.
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(back->Samples()[i], samples[i], 1.0f / 32768.0f);
    EXPECT_EQ(back->ToPcm16(), clip->ToPcm16());
}

// The LIST body has 3 bytes and a pad. A reader that skipped only the stated size would stop on
// the pad byte and miss the format chunk.
TEST(WavFile, SkipsOtherChunksIncludingOddSizedOnes)
{
    const Format f;
    const auto clip = WavFile::Parse(Wav(f, ThreeSamples(f), true), "Tone", "test bytes");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Sample(1, 0), 0.5f, 1e-4f);
}

TEST(WavFile, OtherRatesAreResampled)
{
    Format f;
    f.rate = 22050;
    Bytes data;
    for (int i = 0; i < 1000; ++i) Put16(data, static_cast<std::uint32_t>(i * 16) & 0xFFFF); // a rising ramp
    const auto clip = WavFile::Parse(Wav(f, data), "Slow", "test bytes");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SampleRate(), 44100);
    // 1000 samples have 999 gaps; doubling the rate splits each in two, so 999 * 2 + 1 frames come
    // out.
    EXPECT_EQ(clip->FrameCount(), 1999u);
    EXPECT_NEAR(clip->Length(), 999.0 / 22050.0, 1e-4);
    EXPECT_NEAR(clip->Sample(1, 0), 8.0f / 32768.0f, 1e-6f); // halfway between the first two
}

TEST(WavFile, MalformedFilesAreRejectedWithAWarning)
{
    const Format good;
    const Bytes data = ThreeSamples(good);
    auto withFormat = [&](Format f) { return Wav(f, data); };
    Bytes dataFirst;
    PutTag(dataFirst, "RIFF");
    // The RIFF size stays 0 in the hand-built files. Each must still fail for its own reason, as
    // the expected warnings show.
    Put32(dataFirst, 0);
    PutTag(dataFirst, "WAVE");
    PutChunk(dataFirst, "data", data);
    Bytes shortFormat;
    PutTag(shortFormat, "RIFF");
    Put32(shortFormat, 0);
    PutTag(shortFormat, "WAVE");
    PutChunk(shortFormat, "fmt ", Bytes(10, 0));
    Bytes noData;
    PutTag(noData, "RIFF");
    Put32(noData, 0);
    PutTag(noData, "WAVE");
    PutChunk(noData, "fmt ", FormatChunk(good));
    Bytes badAlign = Wav(good, data);
    // Offset 32 is 12 bytes of RIFF header, 8 of chunk header and 12 of fields. Mono 16-bit needs
    // a 2 here.
    badAlign[32] = 7; // block size of the format chunk

    struct Case {
        const char* what;
        Bytes bytes;
        const char* warning;
    };
    const std::vector<Case> cases{
        {"empty", {}, "is not a WAV file"},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "is not a WAV file"},
        {"data before format", dataFirst, "has its sample data before its format"},
        {"short format", shortFormat, "has a malformed format chunk"},
        {"no data", noData, "has no sample data"},
        {"three channels", withFormat({1, 3, 44100, 16}), "has 3 channels"},
        {"no rate", withFormat({1, 1, 0, 16}), "has an unusable sample rate"},
        {"12 bit", withFormat({1, 1, 44100, 12}), "has an unsupported sample format"},
        {"compressed", withFormat({2, 1, 44100, 16}), "has an unsupported sample format"},
        {"bad block size", badAlign, "has an inconsistent block size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop and before the parse, so a warning from an earlier case can't
        // satisfy this one.
        Engine::LogCapture log;
        EXPECT_EQ(WavFile::Parse(c.bytes, "Broken", "broken.wav"), nullptr);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, std::string("Sound file broken.wav ") + c.warning));
    }
}

TEST(WavFile, ATruncatedFilePlaysWhatItHas)
{
    Engine::LogCapture log;
    Bytes bytes = Wav(Format{}, ThreeSamples(Format{}));
    // The data chunk still claims 6 bytes but 3 are left: one whole 16-bit frame and a stray byte,
    // which is dropped.
    bytes.resize(bytes.size() - 3); // the last sample and a half are cut off
    const auto clip = WavFile::Parse(bytes, "Cut", "cut.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->FrameCount(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Sound file cut.wav is truncated"));
}

TEST(WavFile, AMissingFileWarns)
{
    Engine::LogCapture log;
    EXPECT_EQ(WavFile::Load("no/such/folder/sound.wav"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Sound file no/such/folder/sound.wav could not be opened"));
}

TEST(AudioClip, SamplesOutsideTheRangeAreTamed)
{
    // Values beyond full scale are clamped to 1 or -1, and NaN becomes silence so that it can't
    // spread into Peak.
    const auto clip = AudioClip::Create("Loud", 1, {2.0f, -3.0f, std::nanf(""), 0.5f});
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), -1.0f);
    EXPECT_FLOAT_EQ(clip->Sample(2, 0), 0.0f);
    EXPECT_FLOAT_EQ(clip->Peak(), 1.0f);
    // Ids differ even between clips of the same name.
    EXPECT_NE(clip->Id(), AudioClip::Create("Loud", 1, {0.0f})->Id());
}

} // namespace
