/*
 * Loads skeleton files, plays their animations on numbered tracks and draws the resulting pose as
 * textured triangles. While loading, the attachment loader ties each drawable attachment to a
 * cached region record; while drawing, that record's name fetches the texture region in use at
 * that moment. A SkeletonAnimation joins one skeleton to one animation state: play and its
 * relatives change the tracks, update advances them and poses the bones, and draw reads the pose.
 * The region source, the region cache and the set of reported messages are shared by the whole
 * program.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

constexpr int   kMaxWorldFloats = 1000; // world x, y of at most 500 mesh vertices per attachment
// Two triangles share the corners 0 and 2, so a region's four corners become six batch vertices.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

// Finds no region: the source while neither a test nor the asset store set one.
class NoRegionSource : public SkeletonRegionSource {
public:
    // False leads atlasRegion to report the name, and the null region below makes drawSkeleton
    // skip the attachment.
    bool                 lookUp(const std::string&, AttachmentRegion&) override { return false; }
    const TextureRegion* region(const std::string&) override { return nullptr; }
};

NoRegionSource        gNoRegions;
SkeletonRegionSource* gDefaultRegionSource = nullptr;
SkeletonRegionSource* gRegionSource = nullptr;

std::map<std::string, std::unique_ptr<AttachmentRegion>>& regionCache()
{
    // Attachments keep plain pointers to these records in rendererData, so a record has to outlive
    // the skeleton data that uses it. Erasing entries here would leave those pointers dangling.
    static std::map<std::string, std::unique_ptr<AttachmentRegion>> cache;
    return cache;
}

// u' = u0 + u · su, v' = v0 + v · sv.
struct UvMap {
    float u0, su, v0, sv;
};

// Takes the record's uv rectangle onto the loaded region's.
UvMap uvMap(const AttachmentRegion& record, const TextureRegion& region)
{
    UvMap m;
    const float du = record.uRight - record.uLeft;
    const float dv = record.vBottom - record.vTop;
    // Example for u: a record from 0 to 0.5 and a region from 0.25 to 0.5 give su = 0.5 and u0 =
    // 0.25, so u = 0.5 lands on 0.5, the region's right edge. A record without width gets scale 0,
    // which puts all its points on the region's left edge instead of dividing by zero.
    m.su = du != 0.0f ? (region.uRight - region.uLeft) / du : 0.0f;
    m.sv = dv != 0.0f ? (region.vBottom - region.vTop) / dv : 0.0f;
    m.u0 = region.uLeft - record.uLeft * m.su;
    m.v0 = region.vTop - record.vTop * m.sv;
    return m;
}

// A content fault repeated every step is reported once.
void reportOnce(const std::string& message)
{
    static std::set<std::string> reported;
    // insert reports true just for a new message, so the full text is the key: the same fault with
    // another name in it is logged separately.
    if (reported.insert(message).second) logError("%s", message.c_str());
}

const skel::SkeletonData& emptySkeletonData()
{
    static const skel::SkeletonData empty;
    return empty;
}

} // namespace

// The pointer is stored without taking ownership; the source must live until another one, or null,
// is set.
void setSkeletonRegionSource(SkeletonRegionSource* source) { gRegionSource = source; }

void setDefaultSkeletonRegionSource(SkeletonRegionSource* source) { gDefaultRegionSource = source; }

SkeletonRegionSource& skeletonRegionSource()
{
    // A source set explicitly wins over the default, and the built-in empty one comes last, so
    // callers get a usable reference even before any set-up.
    if (gRegionSource) return *gRegionSource;
    return gDefaultRegionSource ? *gDefaultRegionSource : gNoRegions;
}

std::unique_ptr<AttachmentRegion> atlasRegion(const std::string& name)
{
    auto record = std::make_unique<AttachmentRegion>();
    // A failed lookup is reported, yet the record is still returned, so the attachment can be
    // created and the skeleton loads. Drawing then depends on whether the source has a region of
    // that name.
    if (!skeletonRegionSource().lookUp(name, *record)) reportOnce("Skeleton region not found: " + name);
    record->name = name;
    record->rotate = 0;
    record->offsetX = 0;
    record->offsetY = 0;
    // Equal trimmed and untrimmed sizes with zero offsets describe an image with no border cut
    // away.
    record->untrimmedWidth = record->width;
    record->untrimmedHeight = record->height;
    return record;
}

AttachmentRegion* findAttachmentRegion(const RegionAttachmentLoader& loader, const std::string& path)
{
    auto& cache = regionCache();
    const std::string key = loader.folder + path + ".png";
    auto it = cache.find(key);
    // A record for a region that was not found is cached as well. Setting another source later
    // does not refresh records already here.
    if (it == cache.end()) it = cache.emplace(key, atlasRegion(path)).first;
    return it->second.get();
}

std::unique_ptr<RegionAttachmentLoader> createRegionAttachmentLoader(const std::string& folder)
{
    return std::make_unique<RegionAttachmentLoader>(folder);
}

std::unique_ptr<skel::Attachment> RegionAttachmentLoader::createAttachment(skel::Skin&, skel::AttachmentKind kind,
                                                                           const std::string& name,
                                                                           const std::string& path)
{
    using skel::AttachmentKind;
    switch (kind) {
    case AttachmentKind::Region:
    case AttachmentKind::Mesh:
    case AttachmentKind::LinkedMesh: {
        AttachmentRegion* record = findAttachmentRegion(*this, path);
        if (!record) {
            setError("Region not found: ", path);
            return nullptr;
        }
        // The attachment gets the rectangle and sizes for its own geometry, while rendererData
        // keeps the record, whose name and uv rectangle drawSkeleton needs later.
        skel::RegionUv uv;
        uv.uLeft = record->uLeft;
        uv.vTop = record->vTop;
        uv.uRight = record->uRight;
        uv.vBottom = record->vBottom;
        uv.rotate = record->rotate;
        uv.offsetX = record->offsetX;
        uv.offsetY = record->offsetY;
        uv.width = record->width;
        uv.height = record->height;
        uv.untrimmedWidth = record->untrimmedWidth;
        uv.untrimmedHeight = record->untrimmedHeight;
        if (kind == AttachmentKind::Region) {
            auto region = std::make_unique<skel::RegionAttachment>(name);
            region->rendererData = record;
            region->setUv(uv);
            return region;
        }
        auto mesh = std::make_unique<skel::MeshAttachment>(kind, name);
        mesh->rendererData = record;
        mesh->region = uv;
        return mesh;
    }
    case AttachmentKind::BoundingBox:
    case AttachmentKind::Path:
    case AttachmentKind::Point:
    case AttachmentKind::Clipping:
        // These kinds need no region. They still get an object, since null is this loader's answer
        // for an error, and drawSkeleton passes over them.
        return std::make_unique<skel::InertAttachment>(kind, name);
    }
    setUnknownKindError(kind);
    return nullptr;
}

bool readSkeletonFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    // The output is assigned after the last check, so a failed read leaves the caller's string as
    // it was. An empty file counts as read and gives empty text.
    out = buffer.str();
    return true;
}

std::unique_ptr<skel::SkeletonData> loadSkeletonData(const std::string& path, RegionAttachmentLoader& loader,
                                                     float scale)
{
    std::string text;
    if (!readSkeletonFile(path, text)) {
        logError("Skeleton file %s cannot be read; skipped", path.c_str());
        return nullptr;
    }
    // "data/hero.json" becomes "hero". Without a slash, find_last_of gives npos, and npos + 1
    // wraps to 0, which keeps the whole path.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    skel::SkeletonJson json(loader);
    // The scale has to be set before the parse that uses it.
    json.scale = scale;
    std::unique_ptr<skel::SkeletonData> data = json.readSkeletonData(text, name);
    for (const std::string& w : json.warnings()) logError("Skeleton file %s: %s", path.c_str(), w.c_str());
    if (!data) logError("Skeleton file %s is malformed (%s); skipped", path.c_str(), json.error().c_str());
    return data;
}

void loadSkeletonFile(const std::string& folder, const std::string& file, float scale,
                      std::map<std::string, std::unique_ptr<skel::SkeletonData>>& into)
{
    std::unique_ptr<RegionAttachmentLoader> loader = createRegionAttachmentLoader(folder);
    std::unique_ptr<skel::SkeletonData>     data = loadSkeletonData(folder + "/" + file, *loader, scale);
    // The key is the file name without its extension, and a later file with the same key replaces
    // the earlier data. Animations still using that data must be gone by then. A failed load
    // leaves the map unchanged.
    if (data) into[file.substr(0, file.find_last_of('.'))] = std::move(data);
}

void loadSkeletonFolder(const std::string& folder, float scale,
                        std::map<std::string, std::unique_ptr<skel::SkeletonData>>& into)
{
    skel::setYDown(true);
    for (const std::string& file : listDirectory(folder, "json")) loadSkeletonFile(folder, file, scale, into);
}

// ---------------------------------------------------------------------------

SkeletonAnimation::SkeletonAnimation(const skel::SkeletonData* data, skel::AnimationStateData* stateData)
    : data_(data ? *data : emptySkeletonData())
{
    if (!data) reportOnce("SkeletonAnimation made without skeleton data; it draws nothing");
    skeleton_.emplace(data_);
    skeleton_->flipX = false;
    skeleton_->flipY = false;
    // The addresses are compared because mixes are set between animation pointers, which belong to
    // one particular skeleton data object. Equal names in another object would not match.
    if (stateData && &stateData->skeletonData != &data_) {
        reportOnce("Skeleton \"" + data_.name + "\": shared mix data of another skeleton ignored");
        stateData = nullptr;
    }
    if (!stateData) {
        // Private mix data keeps setMix local to this object. With shared mix data, setMix changes
        // the blends of all objects using it.
        ownedStateData_.emplace(data_);
        stateData = &*ownedStateData_;
    }
    stateData_ = stateData;
    state_.emplace(*stateData_);
    // The state calls back through this raw pointer, so the object must stay at its address for as
    // long as the state exists.
    state_->userData = this;
    state_->listener = &SkeletonAnimation::onStateEvent;
    // A step of zero time gives the bones valid world transforms, so the object can be drawn or
    // queried before its first update.
    skeleton_->setToSetupPose();
    skeleton_->update(0.0f);
    state_->update(0.0f);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

// The state goes before the state data it refers to, then the skeleton.
SkeletonAnimation::~SkeletonAnimation()
{
    state_.reset();
    ownedStateData_.reset();
    skeleton_.reset();
}

void SkeletonAnimation::update(float dt)
{
    // The count goes up first, because play compares it with the count of its last request.
    // timeScale slows or speeds the animation state but not the skeleton's own time. The hook runs
    // after apply so that its bone changes come on top of the animated pose, and the second world
    // transform carries them to the child bones and the drawing.
    ++updateCount_;
    skeleton_->update(dt);
    state_->update(dt * timeScale);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
    if (afterUpdate) {
        afterUpdate(*this);
        skeleton_->updateWorldTransform();
    }
}

const skel::Animation* SkeletonAnimation::findAnimation(const std::string& name) const
{
    const skel::Animation* a = name.empty() ? nullptr : data_.findAnimation(name);
    // An empty name gives null silently, as an unset definition is no content fault; an unknown
    // name is reported.
    if (!a && !name.empty()) reportOnce("Skeleton \"" + data_.name + "\" has no animation \"" + name + "\"");
    return a;
}

bool SkeletonAnimation::validTrack(int track) const
{
    // This check also guards the indexing of lastPlay_, so it must come before remember.
    if (track >= 0 && track < kMaxTracks) return true;
    reportOnce("Skeleton \"" + data_.name + "\": track " + std::to_string(track) + " out of range");
    return false;
}

void SkeletonAnimation::remember(int track, const skel::TrackEntry* entry)
{
    // Serial 0 stands for no entry. The serial and the update count together let play see whether
    // the same entry was requested a step ago.
    lastPlay_[track].serial = entry ? entry->serial : 0;
    lastPlay_[track].updateCount = updateCount_;
}

// Meant to be called again on each step while the animation is wanted. A request ends in one of
// three ways: it joins the queue, it keeps the running entry and refreshes its speed, or it
// replaces the current entry. An unknown animation leaves the track untouched.
void SkeletonAnimation::play(const AnimDef& def, int track)
{
    if (!validTrack(track)) return;
    const skel::Animation* animation = findAnimation(def.name);
    if (!animation) return;
    skel::TrackEntry* current = state_->current(track);
    const std::string currentName = current ? current->animation->name() : std::string();

    if (def.queuesAfter(currentName)) {
        skel::TrackEntry* last = state_->last(track);
        // If the animation already waits at the end of the queue, just its speed changes;
        // otherwise repeated requests would add an entry per step. The current entry does not
        // count as waiting.
        if (last && last != current && last->animation == animation) {
            last->timeScale = def.speed;
        } else {
            last = state_->addAnimation(track, animation, def.loop, 0.0f);
            last->timeScale = def.speed;
        }
        remember(track, last);
        return;
    }
    if (current && current->animation == animation) {
        const PlayRequest& previous = lastPlay_[track];
        // Example for a one-shot: requested at count 7 and again at count 8, 7 + 1 >= 8 holds and
        // it plays on, even past its end. Asked for next at count 9, 8 >= 9 fails and it starts
        // over. A loop continues either way.
        const bool heldByOwner = previous.serial == current->serial && previous.updateCount + 1 >= updateCount_;
        if (def.loop || heldByOwner) {
            current->timeScale = def.speed;
            remember(track, current);
            return;
        }
    }
    skel::TrackEntry* entry = state_->setAnimation(track, animation, def.loop);
    entry->timeScale = def.speed;
    remember(track, entry);
}

skel::TrackEntry* SkeletonAnimation::playThen(const AnimDef& first, const AnimDef& second, int track)
{
    play(first, track);
    // play returns nothing, so the track is checked again here. An unknown second animation gives
    // null, but the first one has been started by then. The second is appended without play's
    // check for a waiting duplicate, so repeated calls lengthen the queue.
    if (!validTrack(track)) return nullptr;
    const skel::Animation* animation = findAnimation(second.name);
    if (!animation) return nullptr;
    return state_->addAnimation(track, animation, second.loop, 0.0f);
}

skel::TrackEntry* SkeletonAnimation::setAnimation(const std::string& name, bool loop, int track, float scale)
{
    if (!validTrack(track)) return nullptr;
    const skel::Animation* animation = findAnimation(name);
    if (!animation) return nullptr;
    // This bypasses remember, so the new entry is not noted as a request of play. A later play of
    // the same one-shot therefore restarts it.
    skel::TrackEntry* entry = state_->setAnimation(track, animation, loop);
    entry->timeScale = scale;
    return entry;
}

skel::TrackEntry* SkeletonAnimation::addAnimation(const std::string& name, bool loop, int track, float delay)
{
    if (!validTrack(track)) return nullptr;
    const skel::Animation* animation = findAnimation(name);
    if (!animation) return nullptr;
    return state_->addAnimation(track, animation, loop, delay);
}

void SkeletonAnimation::setEmptyAnimation(int track, float mixSeconds)
{
    if (validTrack(track)) state_->setEmptyAnimation(track, mixSeconds);
}

void SkeletonAnimation::setMix(const AnimDef& from, const AnimDef& to, float seconds, bool bothWays)
{
    const skel::Animation* a = findAnimation(from.name);
    const skel::Animation* b = findAnimation(to.name);
    // Both animations must exist, or no mix is set in either direction.
    if (!a || !b) return;
    stateData_->setMix(a, b, seconds);
    if (bothWays) stateData_->setMix(b, a, seconds);
}

void SkeletonAnimation::clearTrack(int track)
{
    if (validTrack(track)) state_->clearTrack(track);
}

std::string SkeletonAnimation::currentAnimationName(int track) const
{
    const skel::TrackEntry* entry = state_->current(track);
    return entry ? entry->animation->name() : std::string();
}

float SkeletonAnimation::trackTime(int track) const
{
    const skel::TrackEntry* entry = state_->current(track);
    return entry ? entry->trackTime : 0.0f;
}

float SkeletonAnimation::animationDuration(const std::string& name) const
{
    const skel::Animation* a = findAnimation(name);
    // An unknown name gives 0, so callers dividing by the duration must check for it.
    return a ? a->duration : 0.0f;
}

bool SkeletonAnimation::setSkin(const std::string& name) { return skeleton_->setSkin(name); }

bool SkeletonAnimation::hideSlot(const std::string& slotName) { return skeleton_->setAttachment(slotName, ""); }

skel::Bone* SkeletonAnimation::findBone(const std::string& name) { return skeleton_->findBone(name); }

void SkeletonAnimation::draw(SpriteBatch* batch, Colour tint) const { drawSkeleton(batch, *skeleton_, tint); }

void SkeletonAnimation::onStateEvent(skel::AnimationState& state, skel::EventType type, skel::TrackEntry*,
                                     const skel::Event* event)
{
    // Other notifications of the state, and events without data, stop here; what passes is an
    // event keyed in the animation. The function is static, so the object is recovered from
    // userData.
    if (type != skel::EventType::Event || !event || !event->data) return;
    auto* self = static_cast<SkeletonAnimation*>(state.userData);
    self->dispatchEvent(event->data->name, event->intValue, event->floatValue, event->stringValue);
}

void SkeletonAnimation::dispatchEvent(const std::string& name, int intValue, float floatValue, const std::string& text)
{
    if (!listener) return;
    // The event is a local, so a listener that needs it later must copy it.
    SpriteEvent e;
    e.intValue = intValue;
    e.floatValue = floatValue;
    e.stringValue = text;
    listener->onSpriteEvent(name, e);
}

// ---------------------------------------------------------------------------

void setBoneRotation(skel::Bone* bone, float radians)
{
    // The sign flips because game angles and bone angles turn in opposite directions: a quarter
    // turn of pi / 2 is stored as -90 degrees. As with the two setters below, the world transform
    // must be updated before the change shows, which update does after its afterUpdate hook.
    if (bone) bone->rotation = -toDegrees(radians);
}

void setBonePosition(skel::Bone* bone, Vec2 position)
{
    if (!bone) return;
    bone->x = position.x;
    // Bone y runs against game y, so (10, 20) is stored as (10, -20).
    bone->y = -position.y;
}

void setBoneScale(skel::Bone* bone, Vec2 scale)
{
    if (!bone) return;
    bone->scaleX = scale.x;
    bone->scaleY = scale.y;
}

std::unique_ptr<skel::Skeleton> cloneSkeletonPose(const skel::Skeleton& skeleton, const skel::AnimationState& state)
{
    auto copy = std::make_unique<skel::Skeleton>(skeleton.data);
    // The skin is set before the slots are reset, so that the setup attachments are looked up in
    // that skin. The pose then comes from applying the state, not from copying bones, so changes
    // made by hand through the bone setters are not carried over.
    copy->setSkin(skeleton.skin);
    copy->setSlotsToSetupPose();
    copy->flipX = skeleton.flipX;
    copy->flipY = skeleton.flipY;
    copy->color = skeleton.color;
    copy->x = skeleton.x;
    copy->y = skeleton.y;
    state.apply(*copy);
    copy->updateWorldTransform();
    return copy;
}

void drawSkeleton(SpriteBatch* batch, const skel::Skeleton& skeleton, Colour tint)
{
    if (!batch) return;
    // Both buffers are static to avoid an allocation per attachment. They are overwritten for each
    // one, so drawing must stay on one thread.
    static float                    world[kMaxWorldFloats];
    static std::vector<BatchVertex> vertices;
    SkeletonRegionSource&           source = skeletonRegionSource();

    // Slots are submitted in draw order, so later ones cover earlier ones.
    for (const skel::Slot* slot : skeleton.drawOrder) {
        const skel::Attachment* attachment = slot->attachment;
        if (!attachment) continue;
        const float*    uvs = nullptr;
        const uint16_t* indices = nullptr;
        int             indexCount = 0;
        if (attachment->kind() == skel::AttachmentKind::Region) {
            const auto& region = static_cast<const skel::RegionAttachment&>(*attachment);
            region.computeWorldVertices(skeleton.bones[size_t(slot->bone)], world);
            uvs = region.uvs;
            indices = kQuadIndices;
            indexCount = 6;
        } else if (attachment->kind() == skel::AttachmentKind::Mesh) {
            const auto& mesh = static_cast<const skel::MeshAttachment&>(*attachment);
            // The check protects the fixed world buffer and the uv reads below. A mesh of 500
            // vertices fills the 1000 floats exactly; one of 501 needs 1002 and is skipped.
            if (mesh.worldVerticesLength() > kMaxWorldFloats || mesh.uvs.size() < size_t(mesh.worldVerticesLength())) {
                continue;
            }
            mesh.computeWorldVertices(skeleton, *slot, world);
            uvs = mesh.uvs.data();
            indices = mesh.triangles.data();
            indexCount = int(mesh.triangles.size());
        } else {
            continue;
        }
        const auto* record = static_cast<const AttachmentRegion*>(attachment->rendererData);
        if (!record || indexCount == 0) continue;
        // The region is looked up by name on each draw instead of being kept, so one that was
        // reloaded or moved is picked up.
        const TextureRegion* texture = source.region(record->name);
        if (!texture) continue;

        // The record's uvs are relative to the atlas's own image; an atlas on a
        // shared page sits elsewhere on its texture, so map them onto the region
        // as it is loaded now (the identity for atlases with a texture of their own).
        const UvMap map = uvMap(*record, *texture);

        // The three colour alphas scale the tint's 0 to 255 alpha: 0.5 · 1 · 1 · 200 gives 100.
        // Red, green and blue come from the tint alone. The clamp must precede the cast, as
        // converting an out-of-range float to uint8_t is undefined.
        const float alpha = skeleton.color.a * slot->color.a * attachment->color.a * float(tint.a);
        const Colour colour(tint.r, tint.g, tint.b, uint8_t(std::clamp(alpha, 0.0f, 255.0f)));
        const ColourFloats c = Colour::toFloats(colour);
        vertices.resize(size_t(indexCount));
        for (int k = 0; k < indexCount; ++k) {
            // Indices are expanded into a plain triangle list, so shared corners are written
            // repeatedly. Vertex i has its x or u at i * 2 and its y or v right after.
            const int i = indices[k];
            BatchVertex& v = vertices[size_t(k)];
            v.x = world[i * 2];
            v.y = world[i * 2 + 1];
            v.z = 0.0f;
            v.r = c.r;
            v.g = c.g;
            v.b = c.b;
            v.a = c.a;
            v.u = map.u0 + uvs[i * 2] * map.su;
            v.v = map.v0 + uvs[i * 2 + 1] * map.sv;
        }
        // One call keeps every triangle of the attachment in one batch; a list
        // larger than the batch goes a triangle at a time.
        if (indexCount < batch->vertexCapacity()) {
            batch->drawVertices(vertices.data(), indexCount, texture, PrimitiveKind::Triangles);
        } else {
            // The bound drops an incomplete last triangle: with 7 indices, k takes 0 and 3, and
            // the seventh is left out.
            for (int k = 0; k + 2 < indexCount; k += 3) {
                batch->drawVertices(&vertices[size_t(k)], 3, texture, PrimitiveKind::Triangles);
            }
        }
    }
}
