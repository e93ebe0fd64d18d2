/*
 * Turns five JSON arrays into the game controller's item objects and has a picture painted for
 * each item. The loaders walk their file record by record, drop records that fail their identity,
 * slot or country check, and fill items whose textures already exist but are still empty. The
 * painting work gathers in one PictureJobs, keyed by the text of the look, and is started once at
 * the end of Load. Worker threads hand back images through futures, and a component in the scene
 * moves the finished ones into the textures. One mutex guards the store of painted pictures that
 * scenes share.
 */
#include "content/custom/Catalogue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "content/custom/BallPainter.h"
#include "content/custom/BodyPainter.h"
#include "content/custom/CardBackgroundPainter.h"
#include "content/custom/FlagPainter.h"
#include "content/field/DataReader.h"
#include "content/custom/KitPainter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/core/Clothing.h"
#include "game/core/Country.h"
#include "game/core/Face.h"
#include "game/core/Football.h"
#include "game/core/GameController.h"
#include "game/core/PlayerInventory.h"
#include "game/core/PlayercardBackground.h"

namespace Content {

namespace {

using Json = nlohmann::json;

// The position in this table is the numeric value of the ECountry it stands for, since CountryCode
// casts the index: "NL" is 0, "DEN" is 5, "WA" is 23. Moving or inserting an entry changes the
// country that existing records load as.
constexpr const char* kCountryCodes[] = {"NL",  "AU", "BE",  "CR", "CZ", "DEN", "EN", "FIN", "FR",  "GE", "HU",  "IT",
                                         "MAC", "PL", "POR", "RU", "SC", "SL",  "SP", "SWE", "SWI", "TU", "UKR", "WA"};

// One record of a catalogue file, read through a DataReader that names the file and the record
// in its log lines.
class RecordReader {
public:
    RecordReader(const std::string& file, const Json& record, std::size_t index)
        : reader_("Catalogue " + file + ", record " + std::to_string(index)), record_(record)
    {}

    // T chooses the reader call: bool and std::string have their own, and any other type is read
    // as an integer. T can be deduced from the fallback, but a string field with a literal
    // fallback has to name std::string; the literal would deduce const char* and end up in the
    // integer branch.
    template <class T>
    T Get(const char* key, T fallback) const
    {
        if constexpr (std::is_same_v<T, bool>)
            return reader_.Bool(record_, key, fallback);
        else if constexpr (std::is_same_v<T, std::string>)
            return reader_.String(record_, key, fallback);
        else
            return reader_.Int(record_, key, fallback);
    }
    glm::vec4 Color(const Json& look, const char* key, glm::vec4 fallback) const
    {
        return reader_.Color(look, key, fallback);
    }
    std::string Text(const Json& look, const char* key, const std::string& fallback) const
    {
        return reader_.String(look, key, fallback);
    }
    const Json& Look(const char* key = "look") const { return reader_.Object(record_, key); }
    void Warn(const std::string& what) const { reader_.Warn(what); }
    const Json& Record() const { return record_; }

private:
    DataReader reader_;
    const Json& record_;
};

Json ReadArray(const std::filesystem::path& folder, const char* file)
{
    const std::filesystem::path path = folder / file;
    std::ifstream in(path);
    if (!in) {
        Engine::Log::Error(std::string("Catalogue: ") + file + " cannot be read; that list stays empty");
        return Json::array();
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, malformed text gives a discarded value, which is not an array
    // either. A syntax error and a wrong top-level type therefore end in the same branch below,
    // and the caller loops over nothing.
    Json document = Json::parse(text.str(), nullptr, false);
    if (!document.is_array()) {
        Engine::Log::Error(std::string("Catalogue: ") + file + " is not a JSON array; that list stays empty");
        return Json::array();
    }
    return document;
}

// The pictures of one load: each texture is made at once (empty) and painted afterwards, on
// worker threads. A picture is painted once per process; a second scene takes the same pixels.
class PictureJobs {
public:
    using Paint = std::function<Engine::Image()>;

    // The texture can go into its item at once because the pixels later arrive in the same object.
    // The name only labels the texture; the key decides what is painted, so two kits with an
    // identical look get two textures but one painting. Json keeps object members sorted, so the
    // order of fields within a look does not alter its key.
    std::shared_ptr<Engine::Texture> Add(const std::string& name, std::string key, Paint paint,
                                         Engine::TextureSettings settings = {Engine::TextureFilter::Linear,
                                                                             Engine::TextureWrap::Clamp})
    {
        auto texture = std::make_shared<Engine::Texture>(Engine::Image(), settings, name);
        jobs_.push_back({texture, std::move(key), std::move(paint)});
        return texture;
    }

    // Each picture is handed to its texture on the main thread in the first frame tick after its
    // painting is done. In a window a picture is painted only once something first draws it (most
    // of the catalogue waits for its menu to open); a renderer that draws nothing has them all
    // painted from the load on. Without a renderer the load paints them all and waits for them.
    void Run(Engine::Scene& scene)
    {
        const Engine::Renderer* renderer = scene.GetSystem<Engine::Renderer>();
        if (!renderer) {
            // The loop's reference keeps the whole returned Started alive, painters included, and
            // get() blocks for each picture in turn. Keep must have run for every new key before
            // Deliver looks them up; keys stored by an earlier load are skipped by StartPainting
            // and found there as well.
            for (auto& [key, future] : StartPainting(jobs_).painting) Keep(key, future.get());
            Deliver(jobs_);
            jobs_.clear();
            return;
        }
        // Shared by the texture callbacks and the Delivery component, so a texture first drawn
        // after the component is gone still has a list to write to.
        auto wanted = std::make_shared<std::vector<std::string>>();
        Started started;
        if (renderer->IsHeadless())
            started = StartPainting(jobs_);
        else
            for (const Job& job : jobs_) job.texture->SetFirstUse([wanted, key = job.key] { wanted->push_back(key); });
        scene.CreateObject("PictureDelivery")
            .AddComponent<Delivery>(std::move(jobs_), std::move(wanted), std::move(started));
        jobs_.clear();
    }

private:
    struct Job {
        std::shared_ptr<Engine::Texture> texture;
        std::string key;
        Paint paint;
    };
    using Painting = std::vector<std::pair<std::string, std::future<Engine::Image>>>;
    using Painters = std::vector<std::future<void>>; // each joined when dropped
    struct Started {
        Painting painting;
        Painters painters;
    };
    // A few painters take the pictures in turn: a thread for each picture crowded the main
    // thread out of the processor during the first frames.
    static constexpr std::size_t kPainters = 3;

    // Starts the paintings the drawn textures ask for and hands finished ones to their textures,
    // frame by frame; goes once every picture is delivered.
    class Delivery : public Engine::Component {
    public:
        Delivery(std::vector<Job> jobs, std::shared_ptr<std::vector<std::string>> wanted, Started started)
            : jobs_(std::move(jobs)), wanted_(std::move(wanted)), painting_(std::move(started.painting)),
              painters_(std::move(started.painters))
        {}
        void OnUpdate() override
        {
            if (firstFrame_) { // pictures an earlier scene painted go at once, from the shared store
                firstFrame_ = false;
                std::lock_guard lock(Mutex());
                // StartPainting passes over stored keys, so a job found here would never get a
                // future; this step is what delivers it and lets jobs_ run empty. The callback is
                // taken off because a texture with its pixels has nothing left to ask for.
                std::erase_if(jobs_, [](const Job& job) {
                    const auto it = Painted().find(job.key);
                    if (it == Painted().end()) return false;
                    job.texture->SetFirstUse(nullptr);
                    job.texture->SetPixels(it->second);
                    return true;
                });
            }
            StartWanted();
            // New paintings go straight into their textures; no second copy is kept.
            for (auto& [key, future] : painting_)
                if (future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                    Hand(key, future.get());
            std::erase_if(painting_, [](const auto& p) { return !p.second.valid(); });
            // Dropping a future from std::async blocks until its thread is done, so only painters
            // that report ready are dropped here and the frame does not wait.
            std::erase_if(painters_, [](const std::future<void>& painter) {
                return painter.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            });
            if (jobs_.empty()) GetScene().Destroy(Object());
        }
        std::string_view TypeName() const override { return "PictureDelivery"; }

    private:
        void StartWanted()
        {
            if (wanted_->empty()) return;
            std::vector<Job> asked;
            for (const Job& job : jobs_)
                if (std::find(wanted_->begin(), wanted_->end(), job.key) != wanted_->end()) asked.push_back(job);
            wanted_->clear();
            // StartPainting knows the stored keys but not those still being painted, so these are
            // taken out here. Otherwise a second texture with the same look, drawn a frame later,
            // would have its picture painted twice.
            std::erase_if(asked, [&](const Job& job) {
                return std::any_of(painting_.begin(), painting_.end(),
                                   [&](const auto& p) { return p.first == job.key; });
            });
            Started started = StartPainting(asked);
            for (auto& picture : started.painting) painting_.push_back(std::move(picture));
            for (auto& painter : started.painters) painters_.push_back(std::move(painter));
        }

        void Hand(const std::string& key, Engine::Image image)
        {
            // The last job with this key takes the image by move and the others get copies: three
            // textures of one look cost two copies. The move has to wait until after the loop,
            // because the copies are made from the same image.
            const auto last = std::find_if(jobs_.rbegin(), jobs_.rend(), [&](const Job& j) { return j.key == key; });
            for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
                if (it->key != key) continue;
                it->texture->SetFirstUse(nullptr); // another texture of the same picture asked first
                if (&*it != &*last) it->texture->SetPixels(image);
            }
            if (last != jobs_.rend()) last->texture->SetPixels(std::move(image));
            std::erase_if(jobs_, [&](const Job& j) { return j.key == key; });
        }

        std::vector<Job> jobs_;
        std::shared_ptr<std::vector<std::string>> wanted_; // keys whose textures were first drawn
        Painting painting_;
        Painters painters_;
        bool firstFrame_ = true;
    };

    // One painting per key not painted before, shared out among the painters.
    static Started StartPainting(const std::vector<Job>& jobs)
    {
        // The work list is complete before the first painter starts and does not grow afterwards,
        // so the index is all that painters compete for. The atomic increment gives each entry to
        // exactly one of them.
        struct Queue {
            std::vector<std::pair<Paint, std::promise<Engine::Image>>> work;
            std::atomic<std::size_t> next{0};
        };
        auto queue = std::make_shared<Queue>();
        Started started;
        {
            std::lock_guard lock(Mutex());
            // A key is queued only if it is neither stored nor already in this batch: jobs with
            // the keys A, B, A give two paintings.
            for (const Job& job : jobs)
                if (!Painted().contains(job.key) && std::none_of(started.painting.begin(), started.painting.end(),
                                                                 [&](const auto& p) { return p.first == job.key; })) {
                    std::promise<Engine::Image> promise;
                    started.painting.emplace_back(job.key, promise.get_future());
                    queue->work.emplace_back(job.paint, std::move(promise));
                }
        }
        auto paint = [queue] {
            // A painter that draws an index past the end stops. With five pictures and three
            // painters the indices 0 to 4 are painted, and 5, 6 and 7 each end one loop.
            for (std::size_t i; (i = queue->next++) < queue->work.size();) {
                auto& [work, promise] = queue->work[i];
                try {
                    promise.set_value(work());
                } catch (...) {
                    // The exception travels through the promise to whoever calls get(), and the
                    // painter goes on with the next picture.
                    promise.set_exception(std::current_exception());
                }
            }
        };
        try {
            for (std::size_t i = 0; i < std::min(kPainters, queue->work.size()); ++i)
                started.painters.push_back(std::async(std::launch::async, paint));
        } catch (const std::system_error&) { // no thread to spare: what is left is painted here
            // Painters that did start draw from the same queue, so this call shares the rest with
            // them and repeats nothing.
            paint();
        }
        return started;
    }
    // Used only on the path without a renderer; pictures that Delivery hands over go straight to
    // their textures and do not enter the store. An entry that already exists is left as it is.
    static void Keep(const std::string& key, Engine::Image image)
    {
        std::lock_guard lock(Mutex());
        Painted().emplace(key, std::move(image));
    }
    static void Deliver(const std::vector<Job>& jobs)
    {
        std::lock_guard lock(Mutex());
        // at() throws on a key that is not stored, so this may run only after Keep has been called
        // for all new paintings of these jobs.
        for (const Job& job : jobs) job.texture->SetPixels(Painted().at(job.key));
    }
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::map<std::string, Engine::Image>& Painted()
    {
        static std::map<std::string, Engine::Image> painted;
        return painted;
    }

    std::vector<Job> jobs_;
};

// A slot of a 16-character unlock string that no earlier record of the list holds.
bool TakeSlot(const RecordReader& reader, std::int32_t slot, std::set<std::int32_t>& taken)
{
    // The loaders pass -1 when the field is missing, so a record without a slot is refused here as
    // out of range.
    if (slot < 0 || slot >= static_cast<std::int32_t>(Code::Game::PlayerInventory::kUnlockSlots)) {
        reader.Warn("slot " + std::to_string(slot) + " is outside 0..15; the record is left out");
        return false;
    }
    if (!taken.insert(slot).second) {
        reader.Warn("slot " + std::to_string(slot) + " is taken by an earlier record; the record is left out");
        return false;
    }
    return true;
}

bool TakeName(const RecordReader& reader, const std::string& name, std::set<std::string>& taken)
{
    if (name.empty()) {
        reader.Warn("it has no identity; the record is left out");
        return false;
    }
    if (!taken.insert(name).second) {
        reader.Warn("\"" + name + "\" is already in the list; the record is left out");
        return false;
    }
    return true;
}

// The array lives in this function, so the reader and its references last only as long as the
// visit call. The index also counts skipped entries, which keeps the logged number equal to the
// zero-based position in the file. A return inside visit drops just that one record.
template <class Visit>
void ForEachRecord(const std::filesystem::path& folder, const char* file, Visit visit)
{
    const Json records = ReadArray(folder, file);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].is_object()) {
            Engine::Log::Warning(std::string("Catalogue ") + file + ", record " + std::to_string(i) +
                                 ": not an object; left out");
            continue;
        }
        visit(RecordReader(file, records[i], i));
    }
}

void LoadBackgrounds(const std::filesystem::path& folder, Code::Game::GameController& controller, PictureJobs& jobs)
{
    std::set<std::string> names;
    ForEachRecord(folder, "backgrounds.json", [&](const RecordReader& r) {
        auto bg = std::make_shared<Code::Game::PlayercardBackground>();
        bg->Name = r.Get<std::string>("Name", "");
        if (!TakeName(r, bg->Name, names)) return;
        bg->UseSoftCurrency = r.Get("UseSoftCurrency", bg->UseSoftCurrency);
        bg->Cost = r.Get<std::int32_t>("Cost", bg->Cost);
        bg->Unlocked = r.Get("Unlocked", bg->Unlocked);
        CardLook look;
        const Json& l = r.Look();
        look.top = r.Color(l, "top", look.top);
        look.bottom = r.Color(l, "bottom", look.bottom);
        look.accent = r.Color(l, "accent", look.accent);
        look.pattern = r.Text(l, "pattern", look.pattern);
        // The prefix keeps painters apart that are given the same look text, and the look is
        // captured by value because painting may start long after this record is gone.
        bg->Texture = jobs.Add("background/" + bg->Name, "background:" + l.dump(),
                               [look] { return CardBackgroundPainter::Paint(look); });
        controller.PlayercardBackgrounds.push_back(std::move(bg));
    });
}

// Takes either form, the number or the code text: 5 and "DEN" give the same country, while 24 is
// past the last entry and gives nothing. Text has to match exactly, upper case included.
std::optional<Code::Game::ECountry> CountryCode(const Json& value)
{
    if (value.is_number_integer()) {
        const int code = value.get<int>();
        if (code >= 0 && code < static_cast<int>(std::size(kCountryCodes)))
            return static_cast<Code::Game::ECountry>(code);
    } else if (value.is_string()) {
        for (std::size_t i = 0; i < std::size(kCountryCodes); ++i)
            if (value.get<std::string>() == kCountryCodes[i]) return static_cast<Code::Game::ECountry>(i);
    }
    return std::nullopt;
}

void LoadCountries(const std::filesystem::path& folder, Code::Game::GameController& controller, PictureJobs& jobs)
{
    ForEachRecord(folder, "countries.json", [&](const RecordReader& r) {
        const auto code = CountryCode(r.Record().value("CountryCode", Json()));
        if (!code) {
            r.Warn("\"CountryCode\" is not one of the home country codes; the record is left out");
            return;
        }
        auto country = std::make_shared<Code::Game::Country>();
        country->CountryCode = *code;
        country->Name = r.Get<std::string>("Name", kCountryCodes[static_cast<int>(*code)]);
        country->UseSoftCurrency = r.Get("UseSoftCurrency", country->UseSoftCurrency);
        country->Unlocked = r.Get("Unlocked", country->Unlocked);
        country->Cost = r.Get<std::int32_t>("Cost", country->Cost);
        const Json& flag = r.Look("flag");
        // The painter gets its own copy of the flag's Json, since the record array may be freed
        // before the painting runs.
        country->Texture =
            jobs.Add(std::string("flag/") + kCountryCodes[static_cast<int>(*code)], "flag:" + flag.dump(),
                     [design = Json(flag), name = country->Name] { return FlagPainter::Paint(design, name); });
        controller.Countries.push_back(std::move(country));
    });
}

void LoadFootballs(const std::filesystem::path& folder, Code::Game::GameController& controller,
                   const std::shared_ptr<const Engine::Mesh>& mesh, PictureJobs& jobs)
{
    std::set<std::string> names;
    std::set<std::int32_t> slots;
    ForEachRecord(folder, "footballs.json", [&](const RecordReader& r) {
        auto ball = std::make_shared<Code::Game::Football>();
        ball->Name = r.Get<std::string>("Name", "");
        ball->UnlockedDataIndex = r.Get<std::int32_t>("UnlockedDataIndex", -1);
        // The name is checked first, so a record with a repeated name does not use up a slot. One
        // refused for its slot has already claimed its name, though, and a later record with that
        // name is left out too.
        if (!TakeName(r, ball->Name, names) || !TakeSlot(r, ball->UnlockedDataIndex, slots)) return;
        ball->UseSoftCurrency = r.Get("UseSoftCurrency", ball->UseSoftCurrency);
        ball->Cost = r.Get<std::int32_t>("Cost", ball->Cost);
        ball->Unlocked = r.Get("Unlocked", ball->Unlocked);
        const Json& l = r.Look();
        // One pattern feeds both pictures, so the flat picture and the skin on the model match.
        // Their keys need different prefixes because the same look gives different pixels for
        // each.
        const BallPattern pattern(r.Color(l, "base", glm::vec4(1.0f)), r.Color(l, "panels", {0.1f, 0.1f, 0.1f, 1.0f}),
                                  BallPattern::KindFromName(r.Text(l, "pattern", "classic")));
        ball->Texture = jobs.Add("football/" + ball->Name, "ball-picture:" + l.dump(),
                                 [pattern] { return BallPainter::Picture(pattern); });
        auto skin = jobs.Add("football-skin/" + ball->Name, "ball-skin:" + l.dump(),
                             [pattern] { return BallPainter::Texture(pattern); },
                             {Engine::TextureFilter::Mipmapped, Engine::TextureWrap::Repeat});
        ball->Material = Engine::Material::Textured(std::move(skin));
        ball->Material->name = "football/" + ball->Name;
        ball->Material->specular = 0.35f;
        ball->Material->rim = 0.3f;
        ball->Mesh = mesh;
        controller.Footballs.push_back(std::move(ball));
    });
}

void LoadBodies(const std::filesystem::path& folder, Code::Game::GameController& controller, PictureJobs& jobs)
{
    std::set<std::string> ids;
    ForEachRecord(folder, "faces.json", [&](const RecordReader& r) {
        auto face = std::make_shared<Code::Game::Face>();
        face->ID = r.Get<std::string>("ID", "");
        if (!TakeName(r, face->ID, ids)) return;
        // Only the ID has to be unique; a missing name falls back to it.
        face->Name = r.Get<std::string>("Name", face->ID);
        face->UseSoftCurrency = r.Get("UseSoftCurrency", face->UseSoftCurrency);
        face->Cost = r.Get<std::int32_t>("Cost", face->Cost);
        face->Unlocked = r.Get("Unlocked", face->Unlocked);
        BodyLook look;
        const Json& l = r.Look();
        look.skin = r.Color(l, "skin", look.skin);
        look.hair = r.Color(l, "hair", look.hair);
        look.hairStyle = r.Text(l, "hairStyle", look.hairStyle);
        face->Texture = jobs.Add("body/" + face->ID, "body:" + l.dump(), [look] { return BodyPainter::Paint(look); });
        controller.Bodies.push_back(std::move(face));
    });
}

void LoadClothes(const std::filesystem::path& folder, Code::Game::GameController& controller, PictureJobs& jobs)
{
    std::set<std::string> ids;
    std::set<std::int32_t> slots;
    ForEachRecord(folder, "clothing.json", [&](const RecordReader& r) {
        auto kit = std::make_shared<Code::Game::Clothing>();
        kit->ID = r.Get<std::string>("ID", "");
        kit->UnlockedDataIndex = r.Get<std::int32_t>("UnlockedDataIndex", -1);
        if (!TakeName(r, kit->ID, ids) || !TakeSlot(r, kit->UnlockedDataIndex, slots)) return;
        kit->UseSoftCurrency = r.Get("UseSoftCurrency", kit->UseSoftCurrency);
        kit->Name = r.Get<std::string>("Name", kit->ID);
        kit->Cost = r.Get<std::int32_t>("Cost", kit->Cost);
        kit->Unlocked = r.Get("Unlocked", kit->Unlocked);
        KitLook look;
        const Json& l = r.Look();
        look.shirt = r.Color(l, "shirt", look.shirt);
        // Parts left out follow colours already read: sleeves and socks take the shirt's, the
        // accent takes the shorts'. Shirt and shorts must therefore be read before them. A look
        // that gives only a red shirt has red sleeves and socks, default shorts and an accent in
        // the default shorts colour.
        look.sleeves = r.Color(l, "sleeves", look.shirt);
        look.shorts = r.Color(l, "shorts", look.shorts);
        look.socks = r.Color(l, "socks", look.shirt);
        look.accent = r.Color(l, "accent", look.shorts);
        look.pattern = r.Text(l, "pattern", look.pattern);
        kit->Texture = jobs.Add("kit/" + kit->ID, "kit:" + l.dump(), [look] { return KitPainter::Paint(look); });
        controller.Clothes.push_back(std::move(kit));
    });
}

} // namespace

void Catalogue::Load(const std::filesystem::path& contentFolder, Code::Game::GameController& controller,
                     std::shared_ptr<const Engine::Mesh> ballMesh)
{
    const std::filesystem::path folder = contentFolder / kFolder;
    PictureJobs jobs;
    LoadBackgrounds(folder, controller, jobs);
    LoadCountries(folder, controller, jobs);
    LoadFootballs(folder, controller, ballMesh, jobs);
    LoadBodies(folder, controller, jobs);
    LoadClothes(folder, controller, jobs);
    // Must follow all the loaders: Run empties the job list, and a texture added after it would
    // stay without its picture.
    jobs.Run(controller.GetScene());
}

} // namespace Content
