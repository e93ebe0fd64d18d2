// What painting the catalogue's pictures costs at start-up (once per process): every flag, and
// one kit, body, ball picture, ball texture and card background.
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "content/GameScene.h"
#include "content/custom/BallPainter.h"
#include "content/custom/BodyPainter.h"
#include "content/custom/CardBackgroundPainter.h"
#include "content/custom/FlagPainter.h"
#include "content/custom/KitPainter.h"

namespace {

// Times each painter on its own by calling it over and over with one fixed look or pattern, set up
// before the timed loop. The flags differ: their descriptions are read once from the country list,
// and one iteration paints all of them. Each result goes through DoNotOptimize, without which the
// compiler could drop a painting nobody uses. If the country list can't be opened, the text stays
// empty and the JSON parser throws.
nlohmann::json Countries()
{
    std::ifstream in(Content::ContentFolder() / "data/catalogue/countries.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

void AllFlags(benchmark::State& state)
{
    const nlohmann::json countries = Countries();
    // One iteration is the whole list, so the reported time must be divided by the flags counter
    // to get the cost of one flag.
    for (auto _ : state)
        for (const nlohmann::json& c : countries)
            benchmark::DoNotOptimize(Content::FlagPainter::Paint(c["flag"], "bench"));
    state.counters["flags"] = static_cast<double>(countries.size());
}
BENCHMARK(AllFlags)->Unit(benchmark::kMillisecond);

void Kit(benchmark::State& state)
{
    Content::KitLook look;
    // Only the pattern is chosen; the other fields keep the defaults of KitLook. KitCloth uses the
    // same look, so the two figures can be compared.
    look.pattern = "stripes";
    for (auto _ : state) benchmark::DoNotOptimize(Content::KitPainter::Paint(look));
}
BENCHMARK(Kit)->Unit(benchmark::kMillisecond);

void Body(benchmark::State& state)
{
    Content::BodyLook look;
    look.hairStyle = "curly";
    for (auto _ : state) benchmark::DoNotOptimize(Content::BodyPainter::Paint(look));
}
BENCHMARK(Body)->Unit(benchmark::kMillisecond);

// The footballer's textures, painted on the main thread when a look is first worn.
void KitCloth(benchmark::State& state)
{
    Content::KitLook look;
    look.pattern = "stripes";
    for (auto _ : state) benchmark::DoNotOptimize(Content::KitPainter::PaintCloth(look));
}
BENCHMARK(KitCloth)->Unit(benchmark::kMillisecond);

void BodySkin(benchmark::State& state)
{
    Content::BodyLook look;
    look.hairStyle = "curly";
    for (auto _ : state) benchmark::DoNotOptimize(Content::BodyPainter::PaintSkin(look));
}
BENCHMARK(BodySkin)->Unit(benchmark::kMillisecond);

void BallPicture(benchmark::State& state)
{
    const Content::BallPattern pattern({1, 1, 1, 1}, {0, 0, 0, 1}, Content::BallPattern::Kind::Classic);
    for (auto _ : state) benchmark::DoNotOptimize(Content::BallPainter::Picture(pattern));
}
BENCHMARK(BallPicture)->Unit(benchmark::kMillisecond);

void BallTexture(benchmark::State& state)
{
    // The same pattern as in BallPicture, so a difference between the two comes from the painting
    // and not from the input.
    const Content::BallPattern pattern({1, 1, 1, 1}, {0, 0, 0, 1}, Content::BallPattern::Kind::Classic);
    for (auto _ : state) benchmark::DoNotOptimize(Content::BallPainter::Texture(pattern));
}
BENCHMARK(BallTexture)->Unit(benchmark::kMillisecond);

void CardBackground(benchmark::State& state)
{
    Content::CardLook look;
    for (auto _ : state) benchmark::DoNotOptimize(Content::CardBackgroundPainter::Paint(look));
}
BENCHMARK(CardBackground)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
