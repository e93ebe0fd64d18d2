#include "content/audio/MusicLoop.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "content/audio/SoundShaping.h"
#include "engine/audio/SynthBus.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthLoopMaster.h"
#include "engine/audio/SynthNoise.h"
#include "engine/audio/SynthOscillator.h"
#include "engine/audio/SynthPitch.h"
#include "engine/audio/SynthReverb.h"

namespace Content {
namespace {

using Engine::SynthBus;
using Engine::SynthEnvelope;
using Engine::SynthFilter;
using Engine::SynthNoise;
using Engine::SynthOscillator;
using Engine::SynthPitch;

constexpr double kRate = SoundShaping::kRate;
constexpr int kStepsPerBar = 16; // sixteenth notes
constexpr int kSteps = MusicLoop::kBars * kStepsPerBar;
// Must outlast whatever still sounds after the last step. At tempo 120 the final lead note's
// second echo ends about 0.9 s past the loop, which leaves the rest for the reverb to die away.
constexpr double kTailSeconds = 2.5; // rendered past the end, then wrapped onto the start

struct Chord {
    int bass;                 // root in the second octave
    std::array<int, 3> notes; // close voicing around middle C
};

// C G Am F | C G F G; smooth voice leading keeps the chords in one hand position.
constexpr std::array<Chord, MusicLoop::kSectionBars> kProgression{{
    {36, {60, 64, 67}},
    {43, {59, 62, 67}},
    {45, {60, 64, 69}},
    {41, {60, 65, 69}},
    {36, {60, 64, 67}},
    {43, {59, 62, 67}},
    {41, {60, 65, 69}},
    {43, {59, 62, 67}},
}};

// step counts from the start of the section, not of the loop, so the tune's eight bars span steps
// 0 to 127.
struct Note {
    int pitch;
    int step;
    int length; // in steps
};

// The tune: a pushed "da-da-daah" figure that climbs in the second half and walks down to D over
// the last G so that it lands on the E it starts with.
constexpr std::array kMelody{
    // C
    Note{76, 0, 2},
    Note{76, 2, 1},
    Note{79, 3, 3},
    Note{76, 6, 2},
    Note{74, 8, 2},
    Note{72, 10, 2},
    Note{74, 12, 2},
    Note{76, 14, 2},
    // G
    Note{74, 16, 2},
    Note{74, 18, 1},
    Note{79, 19, 3},
    Note{74, 22, 2},
    Note{71, 24, 4},
    Note{67, 30, 2},
    // Am
    Note{72, 32, 2},
    Note{72, 34, 1},
    Note{76, 35, 3},
    Note{72, 38, 2},
    Note{71, 40, 2},
    Note{69, 42, 2},
    Note{71, 44, 2},
    Note{72, 46, 2},
    // F
    Note{69, 48, 2},
    Note{72, 50, 2},
    Note{77, 52, 4},
    Note{76, 56, 2},
    Note{74, 58, 2},
    Note{72, 60, 2},
    Note{74, 62, 2},
    // C
    Note{79, 64, 2},
    Note{79, 66, 1},
    Note{84, 67, 3},
    Note{79, 70, 2},
    Note{76, 72, 2},
    Note{74, 74, 2},
    Note{76, 76, 2},
    Note{79, 78, 2},
    // G
    Note{74, 80, 2},
    Note{74, 82, 1},
    Note{79, 83, 3},
    Note{74, 86, 2},
    Note{71, 88, 4},
    Note{74, 94, 2},
    // F
    Note{72, 96, 2},
    Note{72, 98, 1},
    Note{77, 99, 3},
    Note{81, 102, 2},
    Note{79, 104, 2},
    Note{77, 106, 2},
    Note{76, 108, 2},
    Note{77, 110, 2},
    // G
    Note{79, 112, 3},
    Note{77, 115, 1},
    Note{76, 116, 2},
    Note{74, 118, 2},
    Note{71, 120, 4},
    Note{74, 124, 4},
};

// What each eight-bar section plays.
struct Section {
    bool kick;     // the kick drum and claps (hats and shakers always)
    bool bassLine; // the bouncing bass; otherwise one held root a bar
    bool lead;
    bool onlyLongNotes; // the tune thinned to its held notes
    bool octaveUp;      // the tune doubled an octave up
};
constexpr std::array<Section, MusicLoop::kSections> kSections{{
    {true, true, false, false, false}, // intro
    {true, true, true, false, false},  // the tune
    {false, false, true, true, false}, // breakdown
    {true, true, true, false, true},   // last chorus
}};

int SectionOf(int bar) { return bar / MusicLoop::kSectionBars; }
const Chord& ChordOf(int bar) { return kProgression[static_cast<std::size_t>(bar % MusicLoop::kSectionBars)]; }

class Grid {
public:
    explicit Grid(double tempo) : stepSeconds_(60.0 / tempo / 4.0) {}
    double StepSeconds() const { return stepSeconds_; }
    double BeatSeconds() const { return stepSeconds_ * 4.0; }
    std::size_t Frame(double step) const { return static_cast<std::size_t>(std::llround(step * stepSeconds_ * kRate)); }

private:
    double stepSeconds_;
};

constexpr SynthBus::Gains kMono = SoundShaping::kMono;
float Fall(double tau) { return SoundShaping::Fall(tau); }
float Ramp(std::size_t i, std::size_t frames) { return SoundShaping::Ramp(i, frames); }
float Saturate(float x) { return SoundShaping::Saturate(x); }

// ---- drums: each hit rendered once, then placed wherever the pattern plays it ----

SynthBus KickDrum()
{
    const std::size_t n = SynthBus::FramesFor(0.32);
    SynthBus out(n);
    SynthNoise noise(101);
    SynthFilter click(SynthFilter::Type::HighPass, 3500.0f);
    double phase = 0.0;
    float sweep = 1.0f;
    float body = 1.0f;
    const float sweepFall = Fall(0.032);
    const float bodyFall = Fall(0.11);
    out.AddVoice(0, n, kMono, [&](std::size_t i) {
        phase += (47.0 + 108.0 * sweep) / kRate;
        const float tone = Saturate(1.5f * SynthOscillator::Sine(phase) * body);
        const float tick =
            i < 200 ? click.Process(noise.White()) * 0.3f * (1.0f - static_cast<float>(i) / 200.0f) : 0.0f;
        sweep *= sweepFall;
        body *= bodyFall;
        return Ramp(i, 40) * (tone + tick);
    });
    return out;
}

SynthBus Clap()
{
    const std::size_t n = SynthBus::FramesFor(0.38);
    SynthBus out(n);
    SynthNoise noise(202);
    SynthFilter high(SynthFilter::Type::HighPass, 600.0f);
    SynthFilter band(SynthFilter::Type::BandPass, 1350.0f, 0.9f);
    double bodyPhase = 0.0;
    out.AddVoice(0, n, kMono, [&](std::size_t i) {
        const double t = static_cast<double>(i) / kRate;
        // Three quick slaps of hands, then the ringing clap itself.
        double env = 0.0;
        // Slaps start at 0, 9.5 and 19 ms and the ring at 28.5 ms, straight after the third slot.
        // Taking the largest envelope, not the sum, keeps the level from exceeding 1: at 12 ms the
        // second slap is 2.5 ms old, giving exp(-2.5 / 2.8), about 0.41.
        for (int k = 0; k < 3; ++k) {
            const double dt = t - 0.0095 * k;
            if (dt >= 0.0 && dt < 0.0095) env = std::max(env, std::exp(-dt / 0.0028));
        }
        if (const double dt = t - 0.0285; dt >= 0.0) env = std::max(env, std::exp(-dt / 0.072));
        const float hands = band.Process(high.Process(noise.White())) * static_cast<float>(env) * 2.4f;
        bodyPhase += (182.0 + 45.0 * std::exp(-t / 0.02)) / kRate;
        const float body = SynthOscillator::Sine(bodyPhase) * 0.32f * static_cast<float>(std::exp(-t / 0.045));
        return Ramp(i, 22) * (hands + body);
    });
    return out;
}

SynthBus Hat(double decay, std::uint64_t seed)
{
    // Seven time constants leave the envelope near e^-7, under a thousandth, so the buffer can end
    // without a fade.
    const std::size_t n = SynthBus::FramesFor(decay * 7.0);
    SynthBus out(n);
    SynthNoise noise(seed);
    SynthFilter high(SynthFilter::Type::HighPass, 7200.0f, 0.8f);
    SynthFilter air(SynthFilter::Type::BandPass, 10500.0f, 1.2f);
    float env = 1.0f;
    const float fall = Fall(decay);
    out.AddVoice(0, n, kMono, [&](std::size_t i) {
        const float w = noise.White();
        const float s = high.Process(w) + 0.5f * air.Process(w);
        env *= fall;
        return Ramp(i, 18) * s * env;
    });
    return out;
}

SynthBus Shaker(std::uint64_t seed)
{
    const std::size_t n = SynthBus::FramesFor(0.14);
    SynthBus out(n);
    SynthNoise noise(seed);
    SynthFilter band(SynthFilter::Type::BandPass, 5600.0f, 1.1f);
    float env = 1.0f;
    const float fall = Fall(0.028);
    out.AddVoice(0, n, kMono, [&](std::size_t i) {
        const float s = band.Process(noise.White());
        // The fall waits until the 180-frame ramp is over; starting earlier would eat into the
        // soft attack.
        if (i > 180) env *= fall;
        return Ramp(i, 180) * s * env;
    });
    return out;
}

// ---- harmony ----

// An electric-piano chord: each note a two-operator FM tone whose bark fades fast, doubled a few
// cents apart on the two sides.
std::size_t StabFrames(double gate) { return SynthBus::FramesFor(gate + 0.6); }
SynthBus Stab(const Chord& chord, double gate)
{
    const std::size_t n = StabFrames(gate);
    SynthBus out(n);
    const SynthBus::Gains wide = SynthBus::Pan(0.55f, 0.25f); // the louder side's share, and the other's
    for (int note : chord.notes) {
        const double low = SynthPitch::NoteHz(note) * SynthPitch::Ratio(-0.07) / kRate;
        const double high = SynthPitch::NoteHz(note) * SynthPitch::Ratio(0.07) / kRate;
        SynthEnvelope env(0.002f, 0.9f, 0.0f, 0.16f);
        env.SetGate(gate);
        float bark = 1.0f;
        const float barkFall = Fall(0.09);
        double lowPhase = 0.0;
        double highPhase = 0.13;
        out.AddStereoVoice(0, n, [&](std::size_t) {
            const float index = (0.3f + 1.7f * bark) / static_cast<float>(2.0 * std::numbers::pi);
            bark *= barkFall;
            lowPhase += low;
            highPhase += high;
            const float a = SynthOscillator::Sine(lowPhase + index * SynthOscillator::Sine(lowPhase));
            const float b = SynthOscillator::Sine(highPhase + index * SynthOscillator::Sine(highPhase));
            const float level = env.Next();
            return SynthBus::Gains{level * (a * wide.right + b * wide.left), level * (a * wide.left + b * wide.right)};
        });
    }
    return out;
}

// A soft bed under the chords: detuned triangles an octave down, swelling in over each bar.
std::size_t PadFrames(double barSeconds) { return SynthBus::FramesFor(barSeconds + 0.7); }
SynthBus Pad(const Chord& chord, double barSeconds)
{
    const std::size_t n = PadFrames(barSeconds);
    SynthBus out(n);
    const SynthBus::Gains wide = SynthBus::Pan(0.7f, 0.05f);
    for (int note : chord.notes) {
        const double low = SynthPitch::NoteHz(note - 12) * SynthPitch::Ratio(-0.09);
        const double high = SynthPitch::NoteHz(note - 12) * SynthPitch::Ratio(0.09);
        SynthOscillator a(SynthOscillator::Wave::Triangle);
        SynthOscillator b(SynthOscillator::Wave::Triangle, 0.31);
        SynthEnvelope env(0.35f, 1.0f, 1.0f, 0.6f);
        env.SetGate(barSeconds);
        out.AddStereoVoice(0, n, [&](std::size_t) {
            const float level = env.Next();
            const float x = a.Next(low);
            const float y = b.Next(high);
            return SynthBus::Gains{level * (x * wide.right + y * wide.left), level * (x * wide.left + y * wide.right)};
        });
    }
    return out;
}

std::size_t BassFrames(double gate) { return SynthBus::FramesFor(gate + 0.09); }
SynthBus Bass(int note, double gate, float level)
{
    const double f = SynthPitch::NoteHz(note);
    SynthOscillator saw(SynthOscillator::Wave::Saw);
    SynthOscillator square(SynthOscillator::Wave::Square, 0.25);
    SynthOscillator sub(SynthOscillator::Wave::Sine);
    SynthFilter lowPass(SynthFilter::Type::LowPass, 1700.0f, 1.3f);
    SynthEnvelope env(0.003f, 0.3f, 0.7f, 0.045f);
    env.SetGate(gate);
    float bright = 1.0f;
    const float brightFall32 = std::pow(Fall(0.05), 32.0f);
    SynthBus out(BassFrames(gate));
    out.AddVoice(0, out.Frames(), SynthBus::Pan(0.0f, level), [&](std::size_t i) {
        if (i % 32 == 0) {
            lowPass.SetCutoff(240.0f + 1500.0f * bright);
            bright *= brightFall32;
        }
        const float raw = 0.55f * saw.Next(f) + 0.3f * square.Next(f * 1.003);
        return env.Next() * (lowPass.Process(raw) + 0.5f * sub.Next(f));
    });
    return out;
}

// A plucked lead note: triangle with an octave sine and a thin pulse, its brightness closing fast.
std::size_t LeadFrames(double gate) { return SynthBus::FramesFor(gate + 0.2); }
SynthBus Lead(int note, double gate)
{
    const double f = SynthPitch::NoteHz(note);
    SynthOscillator body(SynthOscillator::Wave::Triangle);
    SynthOscillator octave(SynthOscillator::Wave::Sine);
    SynthOscillator edge(SynthOscillator::Wave::Square);
    edge.SetPulseWidth(0.25f);
    SynthFilter lowPass(SynthFilter::Type::LowPass, 5000.0f, 0.9f);
    SynthEnvelope env(0.003f, 1.1f, 0.0f, 0.14f);
    env.SetGate(gate);
    float bright = 1.0f;
    const float brightFall32 = std::pow(Fall(0.09), 32.0f);
    SynthBus out(LeadFrames(gate));
    out.AddVoice(0, out.Frames(), kMono, [&](std::size_t i) {
        if (i % 32 == 0) {
            lowPass.SetCutoff(900.0f + 5200.0f * bright);
            bright *= brightFall32;
        }
        const float raw = 0.6f * body.Next(f) + 0.25f * octave.Next(2.0 * f) + 0.2f * edge.Next(f);
        return env.Next() * lowPass.Process(raw);
    });
    return out;
}

// ---- arrangement ----

// Every rendering the loop plays and where it plays it. The loop is megabytes a bus, so it is
// mixed a block at a time: a rendering is made when the first block it sounds in comes up and
// dropped once it has sounded its last, and each block's frames add up the renderings in the
// order they were placed, so the blocks come out as the whole loop mixed in one go would.
class Score {
public:
    enum class Bus {
        Ducked, // bass, chords and pad: dip under each kick drum
        Main,   // drums and lead, joined after the dip
        Send,   // into the reverb, its two sides summed
    };

    // `render` makes a bus of `frames` frames.
    std::size_t AddPart(std::size_t frames, std::function<SynthBus()> render)
    {
        parts_.push_back(Part{frames, std::move(render), {}, SIZE_MAX, 0});
        return parts_.size() - 1;
    }
    void Place(Bus bus, std::size_t part, std::size_t at, SynthBus::Gains gains)
    {
        Part& p = parts_[part];
        p.from = std::min(p.from, at);
        p.to = std::max(p.to, at + p.frames);
        uses_[static_cast<std::size_t>(bus)].push_back(Use{part, at, gains});
    }
    void Place(Bus bus, std::size_t part, std::size_t at, float gain) { Place(bus, part, at, {gain, gain}); }

    // Adds what `bus` plays in the frames from `first` on into `block`.
    void Mix(Bus bus, std::size_t first, SynthBus& block)
    {
        ForEachIn(bus, first, block.Frames(),
                  [&](const SynthBus& part, const Use& use, std::size_t from, std::size_t to) {
                      block.MixFrom(part, from, use.gains, to);
                  });
    }
    // The same for the send, kept as one track of the two sides summed (the reverb hears them as one).
    void MixSend(std::size_t first, std::vector<float>& sidesSummed)
    {
        ForEachIn(Bus::Send, first, sidesSummed.size(),
                  [&](const SynthBus& part, const Use& use, std::size_t from, std::size_t to) {
                      const std::size_t n = std::min(part.Frames() - from, sidesSummed.size() - to);
                      for (std::size_t i = 0; i < n; ++i)
                          sidesSummed[to + i] +=
                              part.Left(from + i) * use.gains.left + part.Right(from + i) * use.gains.right;
                  });
    }
    // Drops the renderings that sound nowhere from `frame` on.
    void Release(std::size_t frame)
    {
        for (Part& p : parts_)
            if (p.to <= frame) p.made.reset();
    }

private:
    struct Part {
        std::size_t frames;
        std::function<SynthBus()> render;
        std::optional<SynthBus> made;
        std::size_t from; // the first frame it sounds in
        std::size_t to;   // one past the last
    };
    struct Use {
        std::size_t part;
        std::size_t at;
        SynthBus::Gains gains;
    };

    // visit(rendering, use, its first frame in the block, where in the block that falls)
    template <class Visit>
    void ForEachIn(Bus bus, std::size_t first, std::size_t frames, Visit&& visit)
    {
        for (const Use& use : uses_[static_cast<std::size_t>(bus)]) {
            Part& p = parts_[use.part];
            if (use.at >= first + frames || use.at + p.frames <= first) continue;
            if (!p.made) {
                p.made = p.render();
                assert(p.made->Frames() == p.frames);
            }
            visit(*p.made, use, first > use.at ? first - use.at : 0, use.at > first ? use.at - first : 0);
        }
    }

    std::vector<Part> parts_;
    std::array<std::vector<Use>, 3> uses_;
};

using Bus = Score::Bus;

void PlaceDrums(Score& score, const Grid& grid, float level)
{
    const std::size_t kick = score.AddPart(SynthBus::FramesFor(0.32), KickDrum);
    const std::size_t clap = score.AddPart(SynthBus::FramesFor(0.38), Clap);
    auto hat = [&](double decay, std::uint64_t seed) {
        return score.AddPart(SynthBus::FramesFor(decay * 7.0), [=] { return Hat(decay, seed); });
    };
    auto shaker = [&](std::uint64_t seed) {
        return score.AddPart(SynthBus::FramesFor(0.14), [=] { return Shaker(seed); });
    };
    const std::array<std::size_t, 2> openHats{hat(0.04, 303), hat(0.045, 304)};
    const std::array<std::size_t, 3> closedHats{hat(0.018, 305), hat(0.02, 306), hat(0.017, 307)};
    const std::array<std::size_t, 2> shakers{shaker(308), shaker(309)};
    auto hatSide = [&](float gain) { return SynthBus::Pan(0.3f, gain * level); };
    auto shakerSide = [&](float gain) { return SynthBus::Pan(-0.35f, gain * level); };

    for (int bar = 0; bar < MusicLoop::kBars; ++bar) {
        const Section& section = kSections[static_cast<std::size_t>(SectionOf(bar))];
        // A clap roll on the last beat of a section leads into the next (the breakdown's too).
        const bool fillBar = bar % MusicLoop::kSectionBars == MusicLoop::kSectionBars - 1;
        for (int s = 0; s < kStepsPerBar; ++s) {
            const int step = bar * kStepsPerBar + s;
            const std::size_t at = grid.Frame(step);
            const auto variant = static_cast<std::size_t>(step);
            if (s % 4 == 0 && section.kick) score.Place(Bus::Main, kick, at, SynthBus::Pan(0.0f, 0.95f * level));
            const bool roll = fillBar && s >= 12;
            if ((section.kick && (s == 4 || (s == 12 && !roll))) || roll) {
                const float gain = roll ? 0.24f + 0.13f * static_cast<float>(s - 12) : 0.4f;
                score.Place(Bus::Main, clap, at, SynthBus::Pan(0.0f, gain * level));
                score.Place(Bus::Send, clap, at, SynthBus::Pan(0.0f, 0.7f * gain * level));
            }
            if (s % 4 == 2 && !roll) score.Place(Bus::Main, openHats[variant % 2], at, hatSide(0.4f));
            if (s % 2 == 1) score.Place(Bus::Main, closedHats[variant % 3], at, hatSide(0.18f));
            score.Place(Bus::Main, shakers[variant % 2], at, shakerSide(s % 2 == 1 ? 0.14f : 0.085f));
        }
    }
}

// The chords and the pad change once a bar; each distinct chord is rendered once. Returns, for
// each bar, the rendering it plays.
template <class Render>
std::array<std::size_t, MusicLoop::kSectionBars> PerChord(Score& score, std::size_t frames, Render&& render)
{
    std::vector<const Chord*> rendered;
    std::vector<std::size_t> parts;
    std::array<std::size_t, MusicLoop::kSectionBars> ofBar{};
    for (std::size_t bar = 0; bar < kProgression.size(); ++bar) {
        const Chord& chord = kProgression[bar];
        const auto same =
            std::find_if(rendered.begin(), rendered.end(), [&](const Chord* c) { return c->notes == chord.notes; });
        const auto index = static_cast<std::size_t>(same - rendered.begin());
        if (same == rendered.end()) {
            rendered.push_back(&chord);
            parts.push_back(score.AddPart(frames, [&chord, render] { return render(chord); }));
        }
        ofBar[bar] = parts[index];
    }
    return ofBar;
}

void PlaceHarmony(Score& score, const Grid& grid, const GameSoundsTuning::Music& tuning)
{
    const double barSeconds = grid.StepSeconds() * kStepsPerBar;
    const double stabGate = grid.StepSeconds() * 1.4;
    const auto stabOfBar = PerChord(score, StabFrames(stabGate), [=](const Chord& c) { return Stab(c, stabGate); });
    const auto padOfBar = PerChord(score, PadFrames(barSeconds), [=](const Chord& c) { return Pad(c, barSeconds); });
    for (int bar = 0; bar < MusicLoop::kBars; ++bar) {
        const int first = bar * kStepsPerBar;
        const auto inSection = static_cast<std::size_t>(bar % MusicLoop::kSectionBars);
        const std::size_t pad = padOfBar[inSection];
        const std::size_t stab = stabOfBar[inSection];
        score.Place(Bus::Ducked, pad, grid.Frame(first), tuning.pad);
        score.Place(Bus::Send, pad, grid.Frame(first), 0.4f * tuning.pad);
        for (int s = 2; s < kStepsPerBar; s += 4) {
            score.Place(Bus::Ducked, stab, grid.Frame(first + s), tuning.chords);
            score.Place(Bus::Send, stab, grid.Frame(first + s), 0.35f * tuning.chords);
        }
    }
}

void PlaceBass(Score& score, const Grid& grid, float level)
{
    auto play = [&](int step, int note, double gate, float gain) {
        const std::size_t part = score.AddPart(BassFrames(gate), [=] { return Bass(note, gate, gain); });
        score.Place(Bus::Ducked, part, grid.Frame(step), 1.0f);
    };
    for (int bar = 0; bar < MusicLoop::kBars; ++bar) {
        const int root = ChordOf(bar).bass;
        if (!kSections[static_cast<std::size_t>(SectionOf(bar))].bassLine) {
            play(bar * kStepsPerBar, root, grid.StepSeconds() * 14.0, 0.8f * level);
            continue;
        }
        const bool walkUp = bar % MusicLoop::kSectionBars == MusicLoop::kSectionBars - 1; // G A B back to C
        for (int s = 0; s < kStepsPerBar; s += 2) {
            const bool high = s % 4 == 2;
            int note = high ? root + 12 : root;
            if (walkUp && s == 12) note = root + 2;
            if (walkUp && s == 14) note = root + 4;
            const bool low = !high || (walkUp && s == 14);
            const double gate = grid.StepSeconds() * (low ? 1.6 : 1.1);
            play(bar * kStepsPerBar + s, note, gate, 0.9f * level);
        }
    }
}

void PlaceLead(Score& score, const Grid& grid, float level)
{
    const SynthBus::Gains centre = SynthBus::Pan(0.0f, 0.48f * level);
    const SynthBus::Gains echoLeft = SynthBus::Pan(-0.6f, 0.14f * level);
    const SynthBus::Gains echoRight = SynthBus::Pan(0.6f, 0.065f * level);
    const SynthBus::Gains high = SynthBus::Pan(0.15f, 0.22f * level);
    auto note = [&](int pitch, double gate) {
        return score.AddPart(LeadFrames(gate), [=] { return Lead(pitch, gate); });
    };
    const int sectionSteps = MusicLoop::kSectionBars * kStepsPerBar;
    for (int section = 0; section < MusicLoop::kSections; ++section) {
        const Section& plays = kSections[static_cast<std::size_t>(section)];
        if (!plays.lead) continue;
        for (const Note& n : kMelody) {
            if (plays.onlyLongNotes && n.length < 3) continue;
            const double length = plays.onlyLongNotes ? n.length * 1.6 : n.length * 0.9;
            const std::size_t part = note(n.pitch, grid.StepSeconds() * length);
            const std::size_t at = grid.Frame(section * sectionSteps + n.step);
            score.Place(Bus::Main, part, at, centre);
            // Dotted-eighth echoes, one to each side.
            score.Place(Bus::Main, part, at + grid.Frame(3), echoLeft);
            score.Place(Bus::Main, part, at + grid.Frame(6), echoRight);
            score.Place(Bus::Send, part, at, 0.3f * centre.left);
            if (plays.octaveUp) score.Place(Bus::Main, note(n.pitch + 12, grid.StepSeconds() * length), at, high);
        }
    }
}

// The bass and chords dip under each kick drum and swell back within the beat.
class Ducking {
public:
    Ducking(const Grid& grid, float depth) : grid_(grid), curve_(grid.Frame(4) + 1), nextBeat_(grid.Frame(4))
    {
        for (std::size_t i = 0; i < curve_.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double dip = std::min(1.0, t / 0.006) * std::exp(-std::max(0.0, t - 0.006) / 0.11);
            curve_[i] = static_cast<float>(1.0 - depth * dip);
        }
    }
    // Blocks come in order; `first` is the block's first frame.
    void Apply(SynthBus& block, std::size_t first)
    {
        block.Modulate([&](std::size_t i) {
            const std::size_t frame = first + i;
            while (frame >= nextBeat_) {
                beatStart_ = nextBeat_;
                nextBeat_ = grid_.Frame(4.0 * static_cast<double>(++beat_ + 1));
            }
            return curve_[std::min(frame - beatStart_, curve_.size() - 1)];
        });
    }

private:
    const Grid& grid_;
    std::vector<float> curve_;
    std::size_t beat_ = 0;
    std::size_t beatStart_ = 0;
    std::size_t nextBeat_;
};

// One pass over the whole rendering, a block at a time, into `master`.
void Play(Score& score, const Grid& grid, const GameSoundsTuning::Music& tuning, std::size_t frames,
          std::size_t blockFrames, Engine::SynthLoopMaster& master)
{
    Ducking ducking(grid, tuning.duck);
    Engine::SynthReverb reverb(0.55f, 0.45f);
    for (std::size_t first = 0; first < frames; first += blockFrames) {
        const std::size_t n = std::min(blockFrames, frames - first);
        SynthBus block(n);
        score.Mix(Bus::Ducked, first, block);
        ducking.Apply(block, first);
        score.Mix(Bus::Main, first, block);
        std::vector<float> send(n, 0.0f);
        score.MixSend(first, send);
        reverb.RenderBlock(send, block, 0.9f * tuning.reverb);
        master.Take(block);
        score.Release(first + n);
    }
    score.Release(SIZE_MAX);
}

} // namespace

std::shared_ptr<const Engine::AudioClip> MusicLoop::Render(const GameSoundsTuning::Music& tuning)
{
    return Render(tuning, kBlockFrames);
}

std::shared_ptr<const Engine::AudioClip> MusicLoop::Render(const GameSoundsTuning::Music& tuning,
                                                           std::size_t blockFrames)
{
    assert(blockFrames > 0 && blockFrames % 2 == 0);
    const Grid grid(tuning.tempo);
    const std::size_t loopFrames = grid.Frame(kSteps);
    const std::size_t frames = loopFrames + SynthBus::FramesFor(kTailSeconds);

    Score score;
    PlaceHarmony(score, grid, tuning);
    PlaceBass(score, grid, tuning.bass);
    PlaceDrums(score, grid, tuning.drums);
    PlaceLead(score, grid, tuning.lead);

    Engine::SynthLoopMaster master(loopFrames, frames, 0.6f, SynthBus::GainOfDb(tuning.peakDb));
    Play(score, grid, tuning, frames, blockFrames, master);
    return master.ToClip(kClipName);
}

} // namespace Content
