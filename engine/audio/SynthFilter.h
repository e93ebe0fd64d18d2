#pragma once
// A state-variable filter (trapezoidal, stable under fast cutoff changes) at 44.1 kHz:
// low pass, high pass or band pass with a resonance Q (0.707: no peak). The band pass has a
// constant skirt: its gain at the centre frequency is Q, so a narrow band is also a loud one.
namespace Engine {

class SynthFilter {
public:
    enum class Type { LowPass, HighPass, BandPass };

    SynthFilter(Type type, float cutoff, float q = 0.707f);

    // Costs a tangent: when sweeping, change it every few dozen samples rather than every one.
    void SetCutoff(float cutoff);
    void SetQ(float q);
    float Process(float input)
    {
        const float v3 = input - s2_;
        const float band = a1_ * s1_ + a2_ * v3;
        const float low = s2_ + a2_ * s1_ + a3_ * v3;
        s1_ = 2.0f * band - s1_;
        s2_ = 2.0f * low - s2_;
        switch (type_) {
        case Type::LowPass: return low;
        case Type::HighPass: return input - k_ * band - low;
        case Type::BandPass: return band;
        }
        return low;
    }
    void Reset() { s1_ = s2_ = 0.0f; }

private:
    void Update();

    Type type_;
    float cutoff_;
    float q_;
    float k_ = 0.0f;
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float a3_ = 0.0f;
    float s1_ = 0.0f;
    float s2_ = 0.0f;
};

} // namespace Engine
