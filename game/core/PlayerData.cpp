/*
 * Converts the profile between its members and JSON text, and derives the player level. Loading
 * repairs and parses the text, starts from a default profile and lets the field reader overwrite
 * only what it can read, so damage costs single fields rather than the whole profile. Limits are
 * applied last, once all sections are in. Saving spells out the same key names by hand, so a field
 * added to one side must be added to the other or it is lost on the next round trip.
 */
#include "game/core/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/core/GameController.h"
#include "game/core/JsonRepair.h"
#include "game/core/ProfileStore.h"
#include "game/ui/custom/Playercard.h"

namespace Code::Game {

namespace {

using Json = nlohmann::ordered_json;

// Reads one field of a stored document into `out`. Absent or null fields keep the default; a field
// of another type keeps it too and is described in `problems`.
class FieldReader {
public:
    // The object is held by reference, so the parsed document must outlive the reader. `problems`
    // may be null; reading then works the same and nothing is reported.
    FieldReader(const Json& object, std::string path, std::vector<std::string>* problems)
        : object_(object), path_(std::move(path)), problems_(problems)
    {}

    void Read(const char* key, std::string& out) const
    {
        if (const Json* v = Find(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                Report(key, "a string");
        }
    }

    void Read(const char* key, bool& out) const
    {
        if (const Json* v = Find(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Report(key, "true or false");
        }
    }

    // `out` is assigned only after the conversion succeeds, so the caller's default survives every
    // failure.
    void Read(const char* key, std::int32_t& out) const
    {
        const Json* v = Find(key);
        if (!v) return;
        if (auto value = AsInt32(*v))
            out = *value;
        else
            Report(key, "a whole number in 32-bit range");
    }

    // Goes through the integer reader with the current country as the starting value, so an absent
    // or unusable field casts back to that same country.
    void Read(const char* key, ECountry& out) const
    {
        std::int32_t value = static_cast<std::int32_t>(out);
        Read(key, value);
        out = static_cast<ECountry>(value);
    }

    // The nested object under `key`, or nullptr when absent (or of another type, reported).
    const Json* Object(const char* key) const
    {
        const Json* v = Find(key);
        if (v && !v->is_object()) {
            Report(key, "an object");
            return nullptr;
        }
        return v;
    }

    // Dotted name used in the reports: the top reader has an empty path and gives "Inventory", the
    // nested one then gives "Inventory.SoftCurrency".
    std::string Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

private:
    const Json* Find(const char* key) const
    {
        auto it = object_.find(key);
        if (it == object_.end() || it->is_null()) return nullptr;
        // The marker is itself a string, so it has to be caught here, before the type checks;
        // otherwise a text field such as Name would take the marker as its value.
        if (it->is_string() && it->get_ref<const std::string&>() == JsonRepair::kUnreadableMarker) {
            if (problems_) problems_->push_back(Path(key) + " could not be read; the default is used");
            return nullptr;
        }
        return &*it;
    }

    // Accepts by value, not by notation: 3 and 3.0 both give 3, while 3.5 and 2147483648 give
    // nothing. Each form is range-checked in its own wide type first, because casting a double
    // that does not fit is undefined.
    static std::optional<std::int32_t> AsInt32(const Json& v)
    {
        constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        // Unsigned comes first because the library's is_number_integer is true for unsigned values
        // too, and a number above the signed 64-bit range would turn negative in the branch below.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(kMax)) return static_cast<std::int32_t>(u);
            return std::nullopt;
        }
        if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if (i >= kMin && i <= kMax) return static_cast<std::int32_t>(i);
            return std::nullopt;
        }
        if (v.is_number_float()) {
            const double d = v.get<double>();
            if (std::isfinite(d) && d == std::trunc(d) && d >= kMin && d <= kMax) return static_cast<std::int32_t>(d);
        }
        return std::nullopt;
    }

    void Report(const char* key, const char* expected) const
    {
        if (problems_) problems_->push_back(Path(key) + " is not " + expected + "; the default is used");
    }

    const Json& object_;
    std::string path_;
    std::vector<std::string>* problems_;
};

void ReadStatistics(const FieldReader& reader, PlayerStatistics& s)
{
    reader.Read("Level", s.Level);
    reader.Read("TopDistance", s.TopDistance);
    reader.Read("TopHeight", s.TopHeight);
    reader.Read("TopSpeed", s.TopSpeed);
    reader.Read("Accuracy", s.Accuracy);
    reader.Read("PowerLevel", s.PowerLevel);
    reader.Read("BounceLevel", s.BounceLevel);
}

void ReadInventory(const FieldReader& reader, PlayerInventory& i)
{
    reader.Read("SoftCurrency", i.SoftCurrency);
    reader.Read("HardCurrency", i.HardCurrency);
    reader.Read("ClothingUnlockedData", i.ClothingUnlockedData);
    reader.Read("FootballUnlockedData", i.FootballUnlockedData);
}

// The slots that matter sit at the front; the excess is cut so that every later push stays
// within what the backend accepts (the document with the long text is kept aside by the caller).
void CapUnlocks(const char* field, std::string& unlocks, std::vector<std::string>& problems)
{
    // A text of exactly 256 characters passes untouched. The report is built before the cut so
    // that it can name the original length.
    if (unlocks.size() <= PlayerInventory::kMaxUnlockLength) return;
    problems.push_back(std::string("Inventory.") + field + " has " + std::to_string(unlocks.size()) +
                       " characters, too many for an unlock string; its first " +
                       std::to_string(PlayerInventory::kMaxUnlockLength) + " are used");
    unlocks.resize(PlayerInventory::kMaxUnlockLength);
}

void ReadSettings(const FieldReader& reader, PlayerSettings& s)
{
    reader.Read("MusicOn", s.MusicOn);
    reader.Read("SoundEffectsOn", s.SoundEffectsOn);
    reader.Read("HapticsOn", s.HapticsOn);
    reader.Read("Shots", s.Shots);
    reader.Read("ShotsTillNextDoubleScore", s.ShotsTillNextDoubleScore);
}

// Reads one sub-record through its own reader, whose longer path puts the section name into the
// reports. Without a usable object the record keeps its defaults.
template <class Record, class ReadFn>
void ReadNested(const FieldReader& parent, const char* key, Record& record, ReadFn read,
                std::vector<std::string>* problems)
{
    if (const Json* object = parent.Object(key)) read(FieldReader(*object, parent.Path(key), problems), record);
}

} // namespace

// These values are also the starting point of CreateFromJSON, so changing one changes what a
// stored document lacking that field loads as.
PlayerData::PlayerData()
    : Name("Player name"), BackNumber("14"), SelectedBodyID("body-1-Netherlands"),
      SelectedClothingID("clothing-1-Netherlands"), SelectedBallID("Old ball")
{
    Inventory.SoftCurrency = 0;
    Inventory.HardCurrency = 0;
    Inventory.ClothingUnlockedData = PlayerInventory::kDefaultUnlocks;
    Inventory.FootballUnlockedData = PlayerInventory::kDefaultUnlocks;
}

std::string PlayerData::SaveToJson() const
{
    Json doc;
    doc["Name"] = Name;
    doc["BackNumber"] = BackNumber;
    doc["Country"] = static_cast<std::int32_t>(Country);
    doc["SelectedBodyID"] = SelectedBodyID;
    doc["SelectedClothingID"] = SelectedClothingID;
    doc["SelectedBallID"] = SelectedBallID;
    doc["IsNewlyCreated"] = IsNewlyCreated;
    // ordered_json keeps its members in insertion order, so the order of these assignments is the
    // order in the text. It stores them in a vector, and adding the next section to `doc` may move
    // them: finish with `stats` before "Inventory" is created, and likewise with `inventory`
    // before "Settings".
    Json& stats = doc["Statistics"];
    stats["Level"] = Statistics.Level;
    stats["TopDistance"] = Statistics.TopDistance;
    stats["TopHeight"] = Statistics.TopHeight;
    stats["TopSpeed"] = Statistics.TopSpeed;
    stats["Accuracy"] = Statistics.Accuracy;
    stats["PowerLevel"] = Statistics.PowerLevel;
    stats["BounceLevel"] = Statistics.BounceLevel;
    Json& inventory = doc["Inventory"];
    inventory["SoftCurrency"] = Inventory.SoftCurrency;
    inventory["HardCurrency"] = Inventory.HardCurrency;
    inventory["ClothingUnlockedData"] = Inventory.ClothingUnlockedData;
    inventory["FootballUnlockedData"] = Inventory.FootballUnlockedData;
    Json& settings = doc["Settings"];
    settings["MusicOn"] = Settings.MusicOn;
    settings["SoundEffectsOn"] = Settings.SoundEffectsOn;
    settings["HapticsOn"] = Settings.HapticsOn;
    settings["Shots"] = Settings.Shots;
    settings["ShotsTillNextDoubleScore"] = Settings.ShotsTillNextDoubleScore;
    // Typed names may hold broken UTF-8; those bytes are written as U+FFFD instead of failing.
    return doc.dump(4, ' ', false, Json::error_handler_t::replace);
}

void PlayerData::Save() const { ProfileStore::WriteDocument(SaveToJson()); }

std::optional<PlayerData> PlayerData::CreateFromJSON(std::string_view json, std::vector<std::string>* problems)
{
    if (json.empty()) return std::nullopt;
    // One value the parser refuses (a number past the double range, a NaN, broken UTF-8) must not
    // cost the whole profile: such values are marked unreadable first, then read as defaults.
    const std::optional<JsonRepair::Result> repaired = JsonRepair::Repair(json);
    if (!repaired) return std::nullopt;
    // The last argument turns parser exceptions off; a failure comes back as a discarded value,
    // tested on the next line together with a top level that is not an object.
    const Json doc = Json::parse(repaired->text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;

    PlayerData data;
    const FieldReader reader(doc, "", problems);
    reader.Read("Name", data.Name);
    reader.Read("BackNumber", data.BackNumber);
    reader.Read("Country", data.Country);
    reader.Read("SelectedBodyID", data.SelectedBodyID);
    reader.Read("SelectedClothingID", data.SelectedClothingID);
    reader.Read("SelectedBallID", data.SelectedBallID);
    reader.Read("IsNewlyCreated", data.IsNewlyCreated);
    ReadNested(reader, "Statistics", data.Statistics, ReadStatistics, problems);
    ReadNested(reader, "Inventory", data.Inventory, ReadInventory, problems);
    ReadNested(reader, "Settings", data.Settings, ReadSettings, problems);
    // The range checks need a vector to write to even when the caller passed no `problems`, so
    // they fill this one and it is appended afterwards.
    std::vector<std::string> outOfRange;
    data.Statistics.BringIntoRange("Statistics.", outOfRange);
    CapUnlocks("ClothingUnlockedData", data.Inventory.ClothingUnlockedData, outOfRange);
    CapUnlocks("FootballUnlockedData", data.Inventory.FootballUnlockedData, outOfRange);
    if (problems) problems->insert(problems->end(), outOfRange.begin(), outOfRange.end());
    return data;
}

void PlayerData::CalculateLevel()
{
    // Each half is taken in single precision and truncated before the sum.
    const auto half = [](std::int32_t level) { return static_cast<std::int64_t>(static_cast<float>(level) * 0.5f); };
    // Truncating each half drops two odd remainders: levels 3 and 3 give 1 + 1 = 2, not 3. The sum
    // is 64-bit because two levels at the 32-bit maximum each halve to 2^30 in single precision,
    // and together they are one past that maximum; the clamp brings them back.
    const std::int64_t level = half(Statistics.BounceLevel) + half(Statistics.PowerLevel);
    Statistics.Level = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        level, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));

    GameController& controller = GameController::Instance();
    // The level is already stored here, so the cards draw the new one. Either card may be absent
    // and is then skipped.
    if (auto* card = controller.bigPlayerCard.Get()) card->UpdatePlayerCard(*this);
    if (auto* card = controller.mainMenuCard.Get()) card->UpdatePlayerCard(*this);
}

} // namespace Code::Game
