/*
 * Turns the JSON text of a skeleton into a SkeletonData, or into an error message. A Reader
 * carries the state of one read through the sections in a fixed order: bones, slots, skins, linked
 * meshes, events, animations. Later sections look up names that earlier ones stored, so the order
 * can't change. Structural faults stop the read through fail(), while parts that can be left out
 * become warnings. When the sections are done, the animations are indexed and the animated flags
 * set, which needs the final bone and slot counts.
 */
#include "platform/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace skel {

namespace {

using Json = nlohmann::json;

constexpr size_t kMaxMeshVertices = 65536; // triangle indices are 16 bits

// A missing key, a value of another type and a parent that is no object all read as the fallback,
// so "x": "12" counts as absent.
float number(const Json& object, const char* key, float fallback)
{
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return (it != object.end() && it->is_number()) ? it->get<float>() : fallback;
}

std::string text(const Json& object, const char* key, const std::string& fallback = std::string())
{
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return (it != object.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

// The pointer leads into the parsed document and is good as long as that document lives.
const Json* member(const Json& object, const char* key)
{
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A file's number as an int: values outside the int range (or not numbers at
// all) would be undefined to convert, so they read as the fallback.
int integer(float v, int fallback)
{
    // The bounds are the largest floats that still fit an int, 128 short of 2^31. The test is
    // written as a negated range because NaN fails both comparisons and so takes the fallback too.
    if (!(v >= -2147483520.0f && v <= 2147483520.0f)) return fallback;
    return int(v);
}

int integer(const Json& object, const char* key, int fallback)
{
    return integer(number(object, key, float(fallback)), fallback);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RRGGBBAA" or "RRGGBB"; anything else leaves the fallback.
Rgba colour(const Json& object, const char* key, Rgba fallback)
{
    const std::string s = text(object, key);
    if (s.size() != 8 && s.size() != 6) return fallback;
    // Alpha starts at 1 because the six-digit form doesn't set it: "FF8000" gives 1, 0.502, 0 and
    // 1.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        const int hi = hexDigit(s[i * 2]);
        const int lo = hexDigit(s[i * 2 + 1]);
        // One bad digit drops the whole colour, so a half-read value is not mixed with the
        // fallback.
        if (hi < 0 || lo < 0) return fallback;
        channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::vector<float> floats(const Json* array)
{
    std::vector<float> out;
    if (!array || !array->is_array()) return out;
    out.reserve(array->size());
    // An entry that is no number becomes 0 rather than being dropped, so the entries after it keep
    // their positions.
    for (const Json& v : *array) out.push_back(v.is_number() ? v.get<float>() : 0.0f);
    return out;
}

// Sets how the segment from this key to the next is eased. The curve may be the word "stepped", an
// array of four control values, or a single number with the other three beside it in the key. With
// no curve, or one of another form, the segment stays as the table was made.
void readCurve(const Json& key, CurveTable& curves, int segment)
{
    const Json* c = member(key, "curve");
    if (!c) return;
    if (c->is_string()) {
        if (c->get<std::string>() == "stepped") curves.setStepped(segment);
        return;
    }
    if (c->is_array() && c->size() == 4) {
        const std::vector<float> v = floats(c);
        curves.setBezier(segment, v[0], v[1], v[2], v[3]);
        return;
    }
    if (c->is_number()) {
        // The number is the first control value, and absent ones default to 0, 1 and 1: "curve":
        // 0.25 with "c3": 0.75 gives 0.25, 0, 0.75, 1.
        curves.setBezier(segment, c->get<float>(), number(key, "c2", 0.0f), number(key, "c3", 1.0f),
                         number(key, "c4", 1.0f));
    }
}

// The keys of a timeline array in time order (files are expected sorted; a
// stable sort keeps equal times as written).
std::vector<const Json*> sortedKeys(const Json& array)
{
    std::vector<const Json*> keys;
    if (!array.is_array()) return keys;
    for (const Json& k : array) {
        // Entries that aren't objects are left out, so callers must size their timelines by the
        // returned list and not by the array. The pointers borrow from the array.
        if (k.is_object()) keys.push_back(&k);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Json* a, const Json* b) { return number(*a, "time", 0.0f) < number(*b, "time", 0.0f); });
    return keys;
}

// The state of one read. It refers to the skeleton being filled and doesn't own it, and the mesh
// pointers in linked belong to skins of that skeleton.
struct Reader {
    AttachmentLoader&         loader;
    float                     scale;
    std::string               file;
    std::string               error;
    SkeletonData&             data;
    std::vector<std::string>  warnings;
    std::vector<std::pair<MeshAttachment*, int>> linked; // linked meshes and their slots

    bool fail(const std::string& message)
    {
        // The first message is kept, as the failure nearest the cause; returning false lets
        // callers write "return fail(...)".
        if (error.empty()) error = file + ": " + message;
        return false;
    }

    bool readBones(const Json& root);
    bool readSlots(const Json& root);
    bool readSkins(const Json& root);
    bool readAttachment(Skin& skin, int slot, const std::string& name, const Json& map);
    bool readMesh(MeshAttachment& mesh, const Json& map, const std::string& where);
    void resolveLinkedMeshes();
    void readEvents(const Json& root);
    bool readAnimation(const std::string& name, const Json& map);
};

bool Reader::readBones(const Json& root)
{
    const Json* bones = member(root, "bones");
    if (!bones) return true;
    if (!bones->is_array()) return fail("\"bones\" is not an array");
    for (const Json& b : *bones) {
        BoneData bone;
        // The index is the position in the vector, which findBone relies on when it turns an index
        // back into a bone.
        bone.index = int(data.bones.size());
        bone.name = text(b, "name");
        if (bone.name.empty()) return fail("bone " + std::to_string(bone.index) + " has no name");
        const std::string parent = text(b, "parent");
        if (!parent.empty()) {
            // The bone itself isn't stored yet, so the search sees earlier bones alone. A bone
            // that names itself or a later one as parent fails here, which keeps parents before
            // children.
            bone.parent = data.findBoneIndex(parent);
            if (bone.parent < 0) return fail("bone \"" + bone.name + "\": parent \"" + parent + "\" not found");
        }
        // Length and position are distances and take the file scale; rotation and the scale
        // factors have no unit of length and are kept as written.
        bone.length = number(b, "length", 0.0f) * scale;
        bone.x = number(b, "x", 0.0f) * scale;
        bone.y = number(b, "y", 0.0f) * scale;
        bone.rotation = number(b, "rotation", 0.0f);
        bone.scaleX = number(b, "scaleX", 1.0f);
        bone.scaleY = number(b, "scaleY", 1.0f);
        data.bones.push_back(bone);
    }
    return true;
}

bool Reader::readSlots(const Json& root)
{
    const Json* slots = member(root, "slots");
    if (!slots) return true;
    if (!slots->is_array()) return fail("\"slots\" is not an array");
    for (const Json& s : *slots) {
        SlotData slot;
        slot.index = int(data.slots.size());
        slot.name = text(s, "name");
        if (slot.name.empty()) return fail("slot " + std::to_string(slot.index) + " has no name");
        const std::string bone = text(s, "bone");
        slot.bone = data.findBoneIndex(bone);
        // A slot without a bone fails here too: its bone name is empty, and readBones refuses
        // bones with empty names, so the search finds none.
        if (slot.bone < 0) return fail("slot \"" + slot.name + "\": bone \"" + bone + "\" not found");
        slot.color = colour(s, "color", Rgba());
        slot.attachmentName = text(s, "attachment");
        data.slots.push_back(slot);
    }
    return true;
}

// Needs the slots, for the indices its attachments are filed under, and the bones, against which
// mesh weights are checked.
bool Reader::readSkins(const Json& root)
{
    const Json* skins = member(root, "skins");
    if (!skins) return true;
    if (!skins->is_object()) return fail("\"skins\" is not an object of skins by name");
    for (const auto& [skinName, slots] : skins->items()) {
        auto skin = std::make_unique<Skin>(skinName);
        if (slots.is_object()) {
            for (const auto& [slotName, attachments] : slots.items()) {
                const int slot = data.findSlotIndex(slotName);
                if (slot < 0) return fail("skin \"" + skinName + "\": slot \"" + slotName + "\" not found");
                if (!attachments.is_object()) continue;
                for (const auto& [name, map] : attachments.items()) {
                    if (!readAttachment(*skin, slot, name, map)) return false;
                }
            }
        }
        // The pointer stays good after the move below, since moving the unique_ptr doesn't move
        // the Skin. With no skin named "default", defaultSkin stays null.
        if (skinName == "default") data.defaultSkin = skin.get();
        data.skins.push_back(std::move(skin));
    }
    return true;
}

// Builds one attachment and hands it to the skin. True also covers an attachment that was left
// out; false means the whole read has failed.
bool Reader::readAttachment(Skin& skin, int slot, const std::string& name, const Json& map)
{
    const std::string where = "skin \"" + skin.name() + "\", attachment \"" + name + "\"";
    const std::string type = text(map, "type", "region");
    AttachmentKind kind;
    if (!attachmentKindFromName(type, kind)) {
        // A kind newer than this reader: leave it out, the rest still poses.
        warnings.push_back(file + ": " + where + ": type \"" + type + "\" skipped");
        return true;
    }
    // The path falls back to the "name" field and then to the key in the skin, so several keys can
    // share one image by naming the same path.
    const std::string path = text(map, "path", text(map, "name", name));
    // Cleared first so that a null result can be told apart: with a message it is a failure,
    // without one the loader chose to leave the attachment out.
    loader.error.clear();
    std::unique_ptr<Attachment> attachment = loader.createAttachment(skin, kind, name, path);
    if (!attachment) {
        if (!loader.error.empty()) return fail(where + ": " + loader.error);
        return true;
    }
    attachment->path = path;
    attachment->color = colour(map, "color", Rgba());
    if (kind == AttachmentKind::Region) {
        // The casts here and below trust the loader to have made the class that belongs to the
        // kind it was asked for.
        auto& region = static_cast<RegionAttachment&>(*attachment);
        region.x = number(map, "x", 0.0f) * scale;
        region.y = number(map, "y", 0.0f) * scale;
        region.rotation = number(map, "rotation", 0.0f);
        region.scaleX = number(map, "scaleX", 1.0f);
        region.scaleY = number(map, "scaleY", 1.0f);
        region.width = number(map, "width", 32.0f) * scale;
        region.height = number(map, "height", 32.0f) * scale;
        // Called last, once the size and placement fields hold their scaled values.
        region.updateOffset();
    } else if (kind == AttachmentKind::Mesh) {
        if (!readMesh(static_cast<MeshAttachment&>(*attachment), map, where)) return false;
    } else if (kind == AttachmentKind::LinkedMesh) {
        auto& mesh = static_cast<MeshAttachment&>(*attachment);
        mesh.parentName = text(map, "parent");
        mesh.parentSkin = text(map, "skin", "default");
        // The parent may sit in a skin that hasn't been read yet, so the geometry is filled in by
        // resolveLinkedMeshes once all skins are there.
        linked.push_back({&mesh, slot});
    }
    skin.addAttachment(slot, name, std::move(attachment));
    return true;
}

// Reads the geometry, checking each count and index before it is used. Whether the mesh is
// weighted follows from the lengths alone: a weighted vertex takes at least five numbers against
// its two uvs, so a valid weighted list can't be as long as the uvs.
bool Reader::readMesh(MeshAttachment& mesh, const Json& map, const std::string& where)
{
    mesh.regionUvs = floats(member(map, "uvs"));
    const std::vector<float> vertices = floats(member(map, "vertices"));
    const std::vector<float> triangles = floats(member(map, "triangles"));
    const size_t vertexCount = mesh.regionUvs.size() / 2;
    if (mesh.regionUvs.size() % 2 != 0) return fail(where + ": odd \"uvs\" length");
    if (vertexCount > kMaxMeshVertices) return fail(where + ": more than 65536 vertices");
    if (vertices.size() == mesh.regionUvs.size()) {
        mesh.weighted = false;
        mesh.vertices = vertices;
        for (float& v : mesh.vertices) v *= scale;
    } else {
        // Weighted: per vertex a bone count, then (bone, x, y, weight) per bone.
        mesh.weighted = true;
        mesh.vertices.clear();
        size_t i = 0;
        for (size_t v = 0; v < vertexCount; ++v) {
            if (i >= vertices.size()) return fail(where + ": \"vertices\" too short");
            // The numbers 2, 0, 10, 5, 0.75, 3, -4, 2, 0.25 are one vertex on two bones: bone 0 at
            // (10, 5) with weight 0.75 and bone 3 at (-4, 2) with weight 0.25.
            const int n = integer(vertices[i++], 0);
            // With i already past the count, this proves that all n groups of four are present, so
            // the inner loop can index without further checks.
            if (n <= 0 || i + size_t(n) * 4 > vertices.size()) return fail(where + ": bad bone count in \"vertices\"");
            mesh.vertices.push_back(float(n));
            for (int k = 0; k < n; ++k) {
                const int bone = integer(vertices[i], -1);
                if (bone < 0 || bone >= int(data.bones.size())) return fail(where + ": bone index out of range");
                mesh.vertices.push_back(float(bone));
                // The bone-space x and y are distances and are scaled; the weight is a share and
                // is not.
                mesh.vertices.push_back(vertices[i + 1] * scale);
                mesh.vertices.push_back(vertices[i + 2] * scale);
                mesh.vertices.push_back(vertices[i + 3]);
                i += 4;
            }
        }
        // Numbers left over mean that the counts and the uvs disagree about how many vertices
        // there are.
        if (i != vertices.size()) return fail(where + ": \"vertices\" does not match \"uvs\"");
    }
    if (triangles.size() % 3 != 0) return fail(where + ": \"triangles\" is not a list of triples");
    mesh.triangles.reserve(triangles.size());
    for (float t : triangles) {
        // Tested as a float, before the conversion, in a form NaN fails too. The vertex limit
        // keeps the highest index at 65535, which still fits 16 bits.
        if (!(t >= 0.0f && t < float(vertexCount))) return fail(where + ": triangle index out of range");
        mesh.triangles.push_back(uint16_t(t));
    }
    mesh.hullLength = integer(map, "hull", 0);
    mesh.updateUvs();
    return true;
}

// Gives linked meshes a copy of their parent's geometry, while path and colour remain their own.
// The parent is looked up under the same slot in the named skin.
void Reader::resolveLinkedMeshes()
{
    for (const auto& [mesh, slot] : linked) {
        Skin* skin = data.findSkin(mesh->parentSkin);
        Attachment* parent = skin ? skin->attachment(slot, mesh->parentName) : nullptr;
        // A parent that is itself a linked mesh is refused, so the order of the list doesn't
        // matter: no mesh copies from one still waiting to be filled.
        if (!parent || (parent->kind() != AttachmentKind::Mesh)) {
            warnings.push_back(file + ": linked mesh \"" + mesh->name() + "\": parent \"" + mesh->parentName +
                               "\" not found");
            continue;
        }
        const auto& p = static_cast<const MeshAttachment&>(*parent);
        mesh->vertices = p.vertices;
        mesh->weighted = p.weighted;
        mesh->regionUvs = p.regionUvs;
        mesh->triangles = p.triangles;
        mesh->hullLength = p.hullLength;
        mesh->updateUvs();
    }
}

// Has to finish before the animations are read, because their events keep pointers into
// data.events, and growing that vector could move its elements.
void Reader::readEvents(const Json& root)
{
    const Json* events = member(root, "events");
    if (!events || !events->is_object()) return;
    for (const auto& [name, map] : events->items()) {
        EventData e;
        e.name = name;
        e.intValue = integer(map, "int", 0);
        e.floatValue = number(map, "float", 0.0f);
        e.stringValue = text(map, "string");
        data.events.push_back(e);
    }
}

// Shared by the bone timelines. names and defaults hold valuesPerKey entries each, and the values
// of one key lie side by side. An array without usable keys gives null, so that no empty timeline
// is added.
template <class T>
std::unique_ptr<T> readCurveTimeline(const Json& keysJson, int target, int valuesPerKey,
                                     const char* const names[], const float defaults[], float valueScale)
{
    const std::vector<const Json*> keys = sortedKeys(keysJson);
    if (keys.empty()) return nullptr;
    auto timeline = std::make_unique<T>(int(keys.size()), target);
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& k = *keys[i];
        timeline->times[i] = number(k, "time", 0.0f);
        for (int v = 0; v < valuesPerKey; ++v) {
            // With two values per key, the y of the key at index 3 lands at 3 * 2 + 1 = 7.
            timeline->values[i * size_t(valuesPerKey) + size_t(v)] = number(k, names[v], defaults[v]) * valueScale;
        }
        // The last key starts no segment: n keys have n - 1 segments between them, so a curve on
        // it is ignored.
        if (i + 1 < keys.size()) readCurve(k, timeline->curves, int(i));
    }
    return timeline;
}

// Builds one animation. Unknown bones, slots and events cost a warning and are skipped, so the
// rest of the animation still plays.
bool Reader::readAnimation(const std::string& name, const Json& map)
{
    auto animation = std::make_unique<Animation>(name);
    const std::string where = "animation \"" + name + "\"";

    if (const Json* bones = member(map, "bones"); bones && bones->is_object()) {
        for (const auto& [boneName, timelines] : bones->items()) {
            const int bone = data.findBoneIndex(boneName);
            if (bone < 0) {
                warnings.push_back(file + ": " + where + ": bone \"" + boneName + "\" not found, skipped");
                continue;
            }
            if (!timelines.is_object()) continue;
            static const char* const kAngle[] = {"angle"};
            static const char* const kXy[] = {"x", "y"};
            static const float kZero[] = {0.0f, 0.0f};
            static const float kOne[] = {1.0f, 1.0f};
            for (const auto& [type, keys] : timelines.items()) {
                // Stays null for a timeline type not listed below, or for one without keys, and
                // then nothing is added.
                std::unique_ptr<Timeline> t;
                if (type == "rotate") {
                    t = readCurveTimeline<RotateTimeline>(keys, bone, 1, kAngle, kZero, 1.0f);
                } else if (type == "translate") {
                    // Translation is a distance, so it takes the file scale; angles and scale
                    // factors pass through with 1.
                    t = readCurveTimeline<TranslateTimeline>(keys, bone, 2, kXy, kZero, scale);
                } else if (type == "scale") {
                    t = readCurveTimeline<ScaleTimeline>(keys, bone, 2, kXy, kOne, 1.0f);
                }
                if (t) animation->timelines.push_back(std::move(t));
            }
        }
    }

    if (const Json* slots = member(map, "slots"); slots && slots->is_object()) {
        for (const auto& [slotName, timelines] : slots->items()) {
            const int slot = data.findSlotIndex(slotName);
            if (slot < 0) {
                warnings.push_back(file + ": " + where + ": slot \"" + slotName + "\" not found, skipped");
                continue;
            }
            if (!timelines.is_object()) continue;
            for (const auto& [type, keysJson] : timelines.items()) {
                const std::vector<const Json*> keys = sortedKeys(keysJson);
                if (keys.empty()) continue;
                if (type == "attachment") {
                    auto t = std::make_unique<AttachmentTimeline>(slot);
                    for (const Json* k : keys) {
                        // Attachment keys hold a name from their time on and have no curve to
                        // read; a missing name is stored as an empty string.
                        t->times.push_back(number(*k, "time", 0.0f));
                        t->names.push_back(text(*k, "name"));
                    }
                    animation->timelines.push_back(std::move(t));
                } else if (type == "color") {
                    auto t = std::make_unique<ColorTimeline>(int(keys.size()), slot);
                    for (size_t i = 0; i < keys.size(); ++i) {
                        t->times[i] = number(*keys[i], "time", 0.0f);
                        const Rgba c = colour(*keys[i], "color", Rgba());
                        const float v[4] = {c.r, c.g, c.b, c.a};
                        std::copy(v, v + 4, &t->values[i * 4]);
                        if (i + 1 < keys.size()) readCurve(*keys[i], t->curves, int(i));
                    }
                    animation->timelines.push_back(std::move(t));
                }
            }
        }
    }

    if (const Json* events = member(map, "events"); events && events->is_array()) {
        // The sorted order matters beyond playback: the duration below takes the last event as the
        // latest one.
        for (const Json* k : sortedKeys(*events)) {
            const std::string eventName = text(*k, "name");
            const EventData* e = data.findEvent(eventName);
            if (!e) {
                warnings.push_back(file + ": " + where + ": event \"" + eventName + "\" not defined, skipped");
                continue;
            }
            Event ev;
            ev.data = e;
            ev.time = number(*k, "time", 0.0f);
            // Values missing from the key come from the event's definition, so a key need only
            // give what differs.
            ev.intValue = integer(*k, "int", e->intValue);
            ev.floatValue = number(*k, "float", e->floatValue);
            ev.stringValue = text(*k, "string", e->stringValue);
            animation->eventTimeline.events.push_back(ev);
        }
    }

    // The animation lasts as long as its longest timeline or its last event: timelines ending at
    // 0.8 and 1.2 with an event at 1.5 give 1.5.
    float duration = 0.0f;
    for (const auto& t : animation->timelines) duration = std::max(duration, t->duration());
    if (!animation->eventTimeline.events.empty()) {
        duration = std::max(duration, animation->eventTimeline.events.back().time);
    }
    animation->duration = duration;
    data.animations.push_back(std::move(animation));
    return true;
}

} // namespace

std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonData(const std::string& json, const std::string& name)
{
    error_.clear();
    warnings_.clear();
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // tested next.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error_ = name + ": not a JSON object";
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    data->name = name;
    Reader reader{loader_, scale, name, std::string(), *data, {}, {}};
    bool ok = false;
    try {
        // Each step depends on the ones before it, and && stops at the first failure.
        ok = reader.readBones(root) && reader.readSlots(root) && reader.readSkins(root);
        if (ok) {
            reader.resolveLinkedMeshes();
            reader.readEvents(root);
            if (const Json* animations = member(root, "animations"); animations && animations->is_object()) {
                for (const auto& [animName, map] : animations->items()) {
                    if (!reader.readAnimation(animName, map)) {
                        ok = false;
                        break;
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        // nlohmann throws on value types we did not check; report it as bad data.
        reader.fail(std::string("unreadable value (") + e.what() + ")");
        ok = false;
    }
    // Moved out before the result is checked, so warnings gathered up to a failure can still be
    // read.
    warnings_ = std::move(reader.warnings);
    if (!ok) {
        error_ = reader.error;
        return nullptr;
    }
    for (auto& a : data->animations) a->indexProperties(int(data->bones.size()), int(data->slots.size()));
    data->markAnimatedProperties();
    return data;
}

// Names the skeleton after its file, without folder and extension: "assets/hero.json" becomes
// "hero".
std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = path + ": cannot open";
        return nullptr;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string name = path;
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    auto data = readSkeletonData(buffer.str(), name);
    // Messages begin with the short name; it is swapped for the path so the file can be found:
    // "hero: not a JSON object" becomes "assets/hero.json: not a JSON object".
    if (!data && error_.compare(0, name.size(), name) == 0) error_ = path + error_.substr(name.size());
    return data;
}

} // namespace skel
