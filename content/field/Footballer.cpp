#include "content/field/Footballer.h"

#include <array>
#include <fstream>
#include <sstream>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/field/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldText.h"
#include "game/kick/BoneAttachment.h"
#include "game/kick/CharacterAnimator.h"

namespace Content {

namespace {

using Engine::MeshBuilder;
using Mesh = std::shared_ptr<const Engine::Mesh>;
using Material = std::shared_ptr<Engine::Material>;

constexpr const char* kAnimationFile = "data/kick/footballer-animation.json";

// Shared primitive meshes of every footballer.
struct Parts {
    Mesh head = Make(MeshBuilder::UvSphere(0.13f, 24, 16));
    Mesh ball = Make(MeshBuilder::UvSphere(1.0f, 12, 8)); // scaled to size
    Mesh neck = Make(MeshBuilder::Cylinder(0.055f, 0.12f, 12));
    Mesh torso = Make(MeshBuilder::Capsule(0.16f, 0.56f, 20, 6));
    Mesh waist = Make(MeshBuilder::Capsule(0.145f, 0.36f, 16, 4));
    Mesh shorts = Make(MeshBuilder::Capsule(0.165f, 0.34f, 16, 4));
    Mesh upperArm = Make(MeshBuilder::Capsule(0.05f, 0.30f, 10, 3));
    Mesh sleeve = Make(MeshBuilder::Capsule(0.062f, 0.20f, 10, 3));
    Mesh forearm = Make(MeshBuilder::Capsule(0.042f, 0.28f, 10, 3));
    Mesh thigh = Make(MeshBuilder::Capsule(0.068f, 0.46f, 12, 3));
    Mesh shortsLeg = Make(MeshBuilder::Capsule(0.085f, 0.26f, 12, 3));
    Mesh shin = Make(MeshBuilder::Capsule(0.058f, 0.44f, 12, 3));
    Mesh sockBand = Make(MeshBuilder::Cylinder(0.063f, 0.05f, 12));
    Mesh boot = Make(MeshBuilder::Box({0.11f, 0.085f, 0.27f}));
    Mesh cube = Make(MeshBuilder::Box({1.0f, 1.0f, 1.0f})); // scaled to size

    static Mesh Make(Engine::Mesh mesh) { return std::make_shared<const Engine::Mesh>(std::move(mesh)); }
};

const Parts& SharedParts()
{
    static const Parts parts;
    return parts;
}

// A little of each colour glows back, a fill light of its own: the side away from the sun (the
// front in the close-ups and on the card) keeps its colours instead of going muddy.
constexpr float kFill = 0.16f;

Material Toon(glm::vec4 color, float rim = 0.25f)
{
    auto m = Engine::Material::Colored(color);
    m->rim = rim;
    m->emission = glm::vec3(color) * kFill;
    return m;
}

// The shirt's cloth: `base` with the pattern in `second`, in the torso's u (around) and v (up).
std::shared_ptr<Engine::Texture> Shirt(glm::vec4 base, glm::vec4 second, const std::string& pattern)
{
    constexpr int kSize = 128;
    Engine::Image image(kSize, kSize, 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize;
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) / kSize;
            bool accent = false;
            if (pattern == "stripes") accent = std::fmod(u * 14.0f, 2.0f) < 1.0f;
            else if (pattern == "hoops") accent = std::fmod(v * 9.0f, 2.0f) < 1.0f;
            else if (pattern == "halves") accent = u > 0.25f && u < 0.75f;
            else if (pattern == "sash") accent = std::abs(std::fmod(u + v * 0.35f, 0.5f) - 0.25f) < 0.05f;
            else if (pattern == "chevron") accent = std::abs(v - (0.72f - std::abs(std::fmod(u + 0.75f, 0.5f) - 0.25f) * 1.4f)) < 0.06f;
            image.SetColor(x, y, accent ? second : base);
        }
    return std::make_shared<Engine::Texture>(std::move(image), Engine::TextureSettings{}, "Shirt");
}

// A second colour that stands out from the shirt when a kit's sleeves match it.
glm::vec4 Accent(glm::vec4 shirt, glm::vec4 sleeves)
{
    if (glm::length(glm::vec3(shirt - sleeves)) > 0.2f) return sleeves;
    const float lum = 0.3f * shirt.r + 0.6f * shirt.g + 0.1f * shirt.b;
    return lum > 0.55f ? glm::vec4(glm::vec3(shirt) * 0.55f, 1.0f) : glm::vec4(1.0f);
}

Engine::SceneObject& Part(Engine::Scene& scene, Engine::SceneObject& bone, const Mesh& mesh, const Material& material,
                          glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 euler = glm::vec3(0.0f))
{
    Engine::SceneObject& o = scene.CreateObject("Part", &bone);
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalScale(scale);
    o.GetTransform().SetLocalEulerAngles(euler);
    o.AddComponent<Engine::MeshRenderer>(mesh, material);
    return o;
}

// The skeleton of one variant, at rest: standing straight, arms down, facing +z.
struct Rig {
    Engine::SceneObject* hips = nullptr;
    Engine::SceneObject* spine = nullptr;
    Engine::SceneObject* chest = nullptr;
    Engine::SceneObject* neck = nullptr;
    Engine::SceneObject* head = nullptr;
    std::array<Engine::SceneObject*, 2> upperArm{};
    std::array<Engine::SceneObject*, 2> lowerArm{};
    std::array<Engine::SceneObject*, 2> upperLeg{};
    std::array<Engine::SceneObject*, 2> lowerLeg{};
    std::array<Engine::SceneObject*, 2> foot{};
};

Rig BuildRig(Engine::Scene& scene, Engine::SceneObject& variant)
{
    auto bone = [&](const char* name, Engine::SceneObject& parent, glm::vec3 at) -> Engine::SceneObject* {
        Engine::SceneObject& b = scene.CreateObject(name, &parent);
        b.GetTransform().SetLocalPosition(at);
        return &b;
    };
    Rig r;
    r.hips = bone("Hips", variant, {0.0f, 0.95f, 0.0f});
    r.spine = bone("Spine", *r.hips, {0.0f, 0.10f, 0.0f});
    r.chest = bone("Chest", *r.spine, {0.0f, 0.22f, 0.0f});
    r.neck = bone("Neck", *r.chest, {0.0f, 0.24f, 0.0f});
    r.head = bone("Head", *r.neck, {0.0f, 0.09f, 0.0f});
    const char* sides[2] = {".L", ".R"};
    for (int i = 0; i < 2; ++i) {
        const float s = i == 0 ? -1.0f : 1.0f;
        const std::string side = sides[i];
        r.upperArm[static_cast<std::size_t>(i)] = bone(("UpperArm" + side).c_str(), *r.chest, {s * 0.215f, 0.19f, 0.0f});
        r.lowerArm[static_cast<std::size_t>(i)] = bone(("LowerArm" + side).c_str(), *r.upperArm[static_cast<std::size_t>(i)], {0.0f, -0.28f, 0.0f});
        r.upperLeg[static_cast<std::size_t>(i)] = bone(("UpperLeg" + side).c_str(), *r.hips, {s * 0.095f, -0.04f, 0.0f});
        r.lowerLeg[static_cast<std::size_t>(i)] = bone(("LowerLeg" + side).c_str(), *r.upperLeg[static_cast<std::size_t>(i)], {0.0f, -0.44f, 0.0f});
        r.foot[static_cast<std::size_t>(i)] = bone(("Foot" + side).c_str(), *r.lowerLeg[static_cast<std::size_t>(i)], {0.0f, -0.43f, 0.0f});
    }
    return r;
}

void Hair(Engine::Scene& scene, Engine::SceneObject& head, const Parts& p, const Material& hair, const std::string& style)
{
    if (style == "bald") return;
    if (style == "mohawk") {
        Part(scene, head, p.cube, hair, {0.0f, 0.22f, -0.01f}, {0.05f, 0.09f, 0.24f});
        return;
    }
    if (style == "curly") {
        for (int i = 0; i < 14; ++i) {
            const float a = static_cast<float>(i) / 14.0f * 6.2831853f;
            const float ring = i % 2 == 0 ? 0.085f : 0.05f;
            Part(scene, head, p.ball, hair, {std::cos(a) * ring, 0.215f + (i % 3) * 0.012f, std::sin(a) * ring - 0.01f}, glm::vec3(0.055f));
        }
        Part(scene, head, p.ball, hair, {0.0f, 0.17f, -0.035f}, {0.13f, 0.1f, 0.12f});
        return;
    }
    const float thickness = style == "buzz" ? 0.004f : 0.018f;
    // A cap over the top and back of the head.
    Part(scene, head, p.ball, hair, {0.0f, 0.145f, -0.018f}, {0.133f + thickness, 0.112f + thickness, 0.135f + thickness});
    if (style == "long") {
        Part(scene, head, p.cube, hair, {0.0f, 0.06f, -0.09f}, {0.24f, 0.22f, 0.08f});
        Part(scene, head, p.ball, hair, {0.0f, -0.04f, -0.10f}, {0.11f, 0.07f, 0.05f});
    }
}

void BuildBody(Engine::Scene& scene, Engine::SceneObject& model, const Footballer::BodyLook& look)
{
    const Parts& p = SharedParts();
    Engine::SceneObject& variant = scene.CreateObject(look.id, &model);
    variant.SetLayer("Body");
    const Rig r = BuildRig(scene, variant);
    const Material skin = Toon(look.skin, 0.2f);
    const Material hair = Toon(look.hair, 0.3f);
    const Material white = Toon({0.98f, 0.98f, 0.98f, 1.0f}, 0.0f);
    const Material dark = Toon({0.08f, 0.07f, 0.09f, 1.0f}, 0.0f);
    const Material lips = Toon(glm::mix(look.skin, glm::vec4(0.55f, 0.2f, 0.2f, 1.0f), 0.45f), 0.0f);

    Part(scene, *r.neck, p.neck, skin, {0.0f, 0.04f, 0.0f});
    Engine::SceneObject& head = *r.head;
    Part(scene, head, p.head, skin, {0.0f, 0.12f, 0.0f}, {0.94f, 1.06f, 1.0f});
    for (float s : {-1.0f, 1.0f}) {
        Part(scene, head, p.ball, skin, {s * 0.122f, 0.115f, -0.005f}, {0.022f, 0.036f, 0.03f});   // ear
        Part(scene, head, p.ball, white, {s * 0.045f, 0.138f, 0.104f}, {0.03f, 0.026f, 0.014f});   // eye
        Part(scene, head, p.ball, dark, {s * 0.044f, 0.136f, 0.115f}, glm::vec3(0.014f));          // pupil
        Part(scene, head, p.cube, hair, {s * 0.047f, 0.172f, 0.117f}, {0.052f, 0.012f, 0.012f}, {0.0f, 0.0f, -s * 8.0f}); // brow
    }
    Part(scene, head, p.ball, skin, {0.0f, 0.108f, 0.121f}, {0.014f, 0.022f, 0.016f}); // nose
    Part(scene, head, p.cube, lips, {0.0f, 0.068f, 0.112f}, {0.046f, 0.009f, 0.012f}); // mouth
    Hair(scene, head, p, hair, look.hairStyle);

    for (std::size_t i = 0; i < 2; ++i) {
        Part(scene, *r.upperArm[i], p.upperArm, skin, {0.0f, -0.14f, 0.0f});
        Part(scene, *r.lowerArm[i], p.forearm, skin, {0.0f, -0.13f, 0.0f});
        Part(scene, *r.lowerArm[i], p.ball, skin, {0.0f, -0.29f, 0.01f}, {0.045f, 0.055f, 0.04f}); // hand
        Part(scene, *r.upperLeg[i], p.thigh, skin, {0.0f, -0.22f, 0.0f});
        Part(scene, *r.lowerLeg[i], p.ball, skin, {0.0f, 0.0f, 0.005f}, glm::vec3(0.062f)); // knee
    }
}

void BuildKit(Engine::Scene& scene, Engine::SceneObject& model, const Footballer::KitLook& look)
{
    const Parts& p = SharedParts();
    Engine::SceneObject& variant = scene.CreateObject(look.id, &model);
    variant.SetLayer("Clothing");
    const Rig r = BuildRig(scene, variant);
    // The same accent as the kit's shop picture paints, so the model wears what the shop sold.
    const glm::vec4 accent = look.accent.value_or(Accent(look.shirt, look.sleeves));
    auto shirt = Engine::Material::Textured(Shirt(look.shirt, accent, look.pattern));
    shirt->rim = 0.25f;
    shirt->emission = glm::vec3(look.shirt) * kFill;
    const Material sleeves = Toon(look.sleeves);
    const Material shorts = Toon(look.shorts);
    const Material socks = Toon(look.socks);
    const Material band = Toon(accent);
    const Material boots = Toon({0.08f, 0.08f, 0.10f, 1.0f}, 0.35f);
    const Material soles = Toon({0.95f, 0.95f, 0.95f, 1.0f}, 0.0f);

    Part(scene, *r.chest, p.torso, shirt, {0.0f, 0.02f, 0.0f}, {1.12f, 1.0f, 0.78f});
    Part(scene, *r.spine, p.waist, shirt, {0.0f, 0.02f, 0.0f}, {1.05f, 1.0f, 0.78f});
    Part(scene, *r.hips, p.shorts, shorts, {0.0f, -0.06f, 0.0f}, {1.05f, 1.0f, 0.8f});
    for (std::size_t i = 0; i < 2; ++i) {
        Part(scene, *r.upperArm[i], p.sleeve, sleeves, {0.0f, -0.07f, 0.0f});
        Part(scene, *r.upperLeg[i], p.shortsLeg, shorts, {0.0f, -0.1f, 0.0f});
        Part(scene, *r.lowerLeg[i], p.shin, socks, {0.0f, -0.21f, 0.0f});
        Part(scene, *r.lowerLeg[i], p.sockBand, band, {0.0f, -0.04f, 0.0f});
        Part(scene, *r.foot[i], p.boot, boots, {0.0f, 0.0f, 0.06f});
        Part(scene, *r.foot[i], p.cube, soles, {0.0f, -0.04f, 0.06f}, {0.115f, 0.015f, 0.275f});
    }
}

// The printed back number and name, riding on the worn kit's chest.
void BackPrint(Engine::Scene& scene, Engine::SceneObject& model)
{
    struct Print {
        const char* name;
        const char* text;
        float size;
        glm::vec3 offset;
    };
    for (const Print& print : {Print{"BackNumber", "14", 0.2f, {0.0f, -0.02f, -0.142f}}, Print{"BackName", "Player name", 0.08f, {0.0f, 0.14f, -0.142f}}}) {
        Engine::SceneObject& object = scene.CreateObject(print.name, &model);
        auto& text = object.AddComponent<Engine::WorldText>(print.text, print.size, glm::vec4(1.0f));
        text.SetBillboard(false);
        text.SetOutlineColor({0.0f, 0.0f, 0.0f, 0.55f});
        auto& attachment = object.AddComponent<Code::Game::Character::BoneAttachment>();
        attachment.AssignModel(&model);
        attachment.Offset = print.offset;
        object.GetTransform().SetLocalPosition(print.offset + glm::vec3(0.0f, 1.27f, 0.0f));
    }
}

// Animation data: clips of keys [time, [x, y, z]].
std::vector<Code::Game::Character::BoneKey> Keys(const nlohmann::json& list, const DataReader& r)
{
    std::vector<Code::Game::Character::BoneKey> keys;
    for (const nlohmann::json& key : list) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_array() || key[1].size() != 3) {
            r.Warn("an animation key is not [time, [x, y, z]]; it is left out");
            continue;
        }
        keys.push_back({key[0].get<float>(), {key[1][0].get<float>(), key[1][1].get<float>(), key[1][2].get<float>()}});
    }
    return keys;
}

void LoadAnimation(Code::Game::Character::CharacterAnimator& animator, const std::filesystem::path& contentFolder)
{
    const std::string path = (contentFolder / kAnimationFile).string();
    const nlohmann::json doc = DataReader::LoadFile(path);
    const DataReader r(path);
    animator.CrossFade = r.Float(doc, "crossFade", 0.15f);
    for (const nlohmann::json& c : r.Array(doc, "clips")) {
        Code::Game::Character::AnimationClip clip;
        clip.name = r.String(c, "name", "");
        clip.length = r.Float(c, "length", 1.0f);
        clip.loop = r.Bool(c, "loop", true);
        clip.next = r.String(c, "next", "");
        for (const nlohmann::json& t : r.Array(c, "tracks"))
            clip.tracks.push_back({r.String(t, "bone", ""), Keys(r.Array(t, "rotation"), r), Keys(r.Array(t, "position"), r)});
        if (clip.name.empty()) {
            r.Warn("a clip without a name is left out");
            continue;
        }
        animator.AddClip(std::move(clip));
    }
    animator.SetDefaultState(r.String(doc, "default", "Idle"));
    for (const auto& [trigger, state] : r.Object(doc, "triggers").items())
        if (state.is_string()) animator.AddTrigger(trigger, state.get<std::string>());
    for (const auto& [parameter, state] : r.Object(doc, "bools").items())
        if (state.is_string()) animator.AddBool(parameter, state.get<std::string>());
}

nlohmann::json Catalogue(const std::filesystem::path& contentFolder, const char* file)
{
    const std::string path = (contentFolder / "data/catalogue" / file).string();
    std::ifstream probe(path);
    if (!probe) return nlohmann::json::array();
    std::stringstream text;
    text << probe.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_object() && doc.contains("items")) doc = doc["items"];
    if (!doc.is_array()) {
        Engine::Log::Warning("Catalogue \"" + path + "\" is not a list; the default footballer is used");
        return nlohmann::json::array();
    }
    return doc;
}

} // namespace

std::vector<Footballer::BodyLook> Footballer::LoadBodies(const std::filesystem::path& contentFolder)
{
    std::vector<BodyLook> out;
    const DataReader r("data/catalogue/faces.json");
    for (const nlohmann::json& record : Catalogue(contentFolder, "faces.json")) {
        BodyLook look;
        look.id = r.String(record, "ID", "");
        const nlohmann::json& l = r.Object(record, "look");
        look.skin = r.Color(l, "skin", look.skin);
        look.hair = r.Color(l, "hair", look.hair);
        look.hairStyle = r.String(l, "hairStyle", look.hairStyle);
        if (!look.id.empty()) out.push_back(look);
    }
    if (out.empty()) out.push_back({"body-1-Netherlands", {0.95f, 0.78f, 0.64f, 1.0f}, {0.86f, 0.66f, 0.30f, 1.0f}, "short"});
    return out;
}

std::vector<Footballer::KitLook> Footballer::LoadKits(const std::filesystem::path& contentFolder)
{
    std::vector<KitLook> out;
    const DataReader r("data/catalogue/clothing.json");
    for (const nlohmann::json& record : Catalogue(contentFolder, "clothing.json")) {
        KitLook look;
        look.id = r.String(record, "ID", "");
        const nlohmann::json& l = r.Object(record, "look");
        look.shirt = r.Color(l, "shirt", look.shirt);
        look.sleeves = r.Color(l, "sleeves", look.shirt);
        look.shorts = r.Color(l, "shorts", look.shorts);
        look.socks = r.Color(l, "socks", look.socks);
        look.pattern = r.String(l, "pattern", look.pattern);
        if (l.contains("accent")) look.accent = r.Color(l, "accent", look.shirt);
        if (!look.id.empty()) out.push_back(look);
    }
    if (out.empty())
        out.push_back({"clothing-1-Netherlands", {1.0f, 0.45f, 0.05f, 1.0f}, {1.0f, 0.45f, 0.05f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
                       {1.0f, 0.45f, 0.05f, 1.0f}, "plain", std::nullopt});
    return out;
}

Engine::SceneObject& Footballer::Build(Engine::Scene& scene, const std::string& name, glm::vec3 position,
                                       const std::filesystem::path& contentFolder)
{
    Engine::SceneObject& model = scene.CreateObject(name);
    model.GetTransform().SetPosition(position);
    bool first = true;
    for (const BodyLook& look : LoadBodies(contentFolder)) {
        BuildBody(scene, model, look);
        model.Child(model.ChildCount() - 1).SetActive(first);
        first = false;
    }
    first = true;
    for (const KitLook& look : LoadKits(contentFolder)) {
        BuildKit(scene, model, look);
        model.Child(model.ChildCount() - 1).SetActive(first);
        first = false;
    }
    BackPrint(scene, model);
    auto& animator = model.AddComponent<Code::Game::Character::CharacterAnimator>();
    LoadAnimation(animator, contentFolder);
    return model;
}

Code::Game::Character::CharacterAnimator* Footballer::AnimatorOf(Engine::SceneObject& model)
{
    return model.GetComponent<Code::Game::Character::CharacterAnimator>();
}

} // namespace Content
