/*
 * Turns the listed JSON files into shared, read-only tap models. Each file is handled on its own,
 * so a bad one costs only its own model, and the result keeps the order of kFiles but may be
 * shorter.
 */
#include "content/field/TapModels.h"

#include "content/field/DataReader.h"
#include "engine/core/Log.h"

namespace Content {

std::vector<std::shared_ptr<const Code::Game::TimedTap::TimedTapModel>>
TapModels::Load(const std::filesystem::path& contentFolder)
{
    using namespace Code::Game::TimedTap;
    std::vector<std::shared_ptr<const TimedTapModel>> models;
    for (const char* file : kFiles) {
        const std::string path = (contentFolder / file).string();
        const nlohmann::json doc = DataReader::LoadFile(path);
        const DataReader r(path);
        const auto color = TapColorFromString(r.String(doc, "Color", ""));
        const auto timing = TapTimingFromString(r.String(doc, "Timing", ""));
        auto model = std::make_shared<TimedTapModel>();
        // Entries that are not strings are skipped without a message; the model fails only if no
        // word remains.
        for (const nlohmann::json& word : r.Array(doc, "Words"))
            if (word.is_string()) model->Words.push_back(word.get<std::string>());
        // This check must come before the colour and the timing are dereferenced below.
        if (!color || !timing || model->Words.empty()) {
            Engine::Log::Error(path + ": a tap model needs a colour, a rating and at least one word; it is left out");
            continue;
        }
        model->Color = *color;
        model->Timing = *timing;
        // Both damping values are optional and fall back to 0.
        model->StartCameraZDamping = r.Float(doc, "StartCameraZDamping", 0.0f);
        model->ZDampTime = r.Float(doc, "ZDampTime", 0.0f);
        models.push_back(std::move(model));
    }
    return models;
}

} // namespace Content
