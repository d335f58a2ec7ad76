#pragma once
// The game's layer over our skeletal runtime (platform/skeleton). Every animated
// thing owns a SkeletonAnimation: a skeleton, its animation state and the
// listener that hears its animation events. Game code plays AnimDefs through it,
// moves bones in screen terms, and draws the posed skeleton through the
// SpriteBatch with texture regions of our own atlases.
//
// Coordinates: skeleton files are read in the runtime's y-down mode, so posed
// world coordinates grow downward like the screen while a bone's local values
// keep the file's y-up sense; the bone setters below convert.
//
// Texture regions come through a SkeletonRegionSource: the asset store in the
// game, a table of fake regions in tests.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimDef.h"
#include "engine/anim/SpriteDelegate.h"
#include "engine/core/Colour.h"
#include "engine/core/RecycledBlocks.h"
#include "engine/core/Vec2.h"
#include "engine/render/RenderTypes.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/AttachmentLoader.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

class SpriteBatch;

// What an attachment remembers of its texture region (kept for the whole run).
struct AttachmentRegion {
    std::string name;
    float       uLeft = 0.0f, vTop = 0.0f, uRight = 0.0f, vBottom = 0.0f;
    int32_t     rotate = 0;
    int32_t     offsetX = 0, offsetY = 0;
    int32_t     width = 0, height = 0;
    int32_t     untrimmedWidth = 0, untrimmedHeight = 0;
};

// Where skeleton attachments find their texture regions.
class SkeletonRegionSource {
public:
    virtual ~SkeletonRegionSource() = default;
    // Fills uv rectangle and size without loading any texture; false when the
    // name is no region.
    virtual bool                 lookUp(const std::string& name, AttachmentRegion& out) = 0;
    // The drawable region (its atlas loaded on demand); null when there is none.
    virtual const TextureRegion* region(const std::string& name) = 0;
};

// Installs a source (not owned); null restores the default one.
void                  setSkeletonRegionSource(SkeletonRegionSource* source);
// The source while none is installed (not owned): the asset store sets its own
// when the first store is made; before that no region is found.
void                  setDefaultSkeletonRegionSource(SkeletonRegionSource* source);
SkeletonRegionSource& skeletonRegionSource();

// Makes attachments of one skeleton folder with regions of the region source.
class RegionAttachmentLoader : public skel::AttachmentLoader {
public:
    explicit RegionAttachmentLoader(std::string folder) : folder(std::move(folder)) {}
    std::unique_ptr<skel::Attachment> createAttachment(skel::Skin& skin, skel::AttachmentKind kind,
                                                       const std::string& name, const std::string& path) override;

    std::string folder;
};

std::unique_ptr<RegionAttachmentLoader> createRegionAttachmentLoader(const std::string& folder);
// The cached record for folder + path + ".png", made on first use.
AttachmentRegion*                        findAttachmentRegion(const RegionAttachmentLoader& loader,
                                                              const std::string& path);
std::unique_ptr<AttachmentRegion>        atlasRegion(const std::string& name);
// The whole file, read from disk (not through a pack); false when it cannot be read.
bool                                     readSkeletonFile(const std::string& path, std::string& out);
// Reads one skeleton file; on failure logs the file and the reason and returns null.
std::unique_ptr<skel::SkeletonData>      loadSkeletonData(const std::string& path, RegionAttachmentLoader& loader,
                                                          float scale);
// One skeleton file of the folder into the map under its name without the
// extension (replacing one of that name); a missing or malformed file is
// logged and skipped.
void loadSkeletonFile(const std::string& folder, const std::string& file, float scale,
                      std::map<std::string, std::unique_ptr<skel::SkeletonData>>& into);
// Every ".json" file of the folder into the map under its name without the
// extension (a later file replaces an earlier of the same name). Switches the
// runtime to y-down first. Missing or malformed files are logged and skipped.
void loadSkeletonFolder(const std::string& folder, float scale,
                        std::map<std::string, std::unique_ptr<skel::SkeletonData>>& into);

// Spikes, drones and effects with rigs come and go all through a fight, so an
// animation keeps its skeleton and state inside its own block, which comes
// from a free list (RecycledBlocks); the skeleton's and the state's lists take
// the room dropped ones left (platform/skeleton), never their poses.
class SkeletonAnimation : public RecycledBlocks<SkeletonAnimation, 64, 24> {
public:
    static constexpr int kMaxTracks = 8;

    // Null data makes an empty skeleton that draws and plays nothing. Without
    // state data the animation makes its own (all mixes 0).
    explicit SkeletonAnimation(const skel::SkeletonData* data, skel::AnimationStateData* stateData = nullptr);
    ~SkeletonAnimation();
    SkeletonAnimation(const SkeletonAnimation&) = delete;
    SkeletonAnimation& operator=(const SkeletonAnimation&) = delete;

    // Advances clock and state, poses the skeleton, raises its events and runs
    // the afterUpdate hook.
    void              update(float dt);
    // Plays a definition on a track:
    // - current is one of def's queue-after names: def is queued after the last
    //   entry (once: a def already waiting at the end of the queue is not added again);
    // - def is already current: it keeps running and only takes def's speed. A
    //   non-looping def restarts only when it was not asked for on the previous
    //   update, so a def played every step (like "fall") runs to its end and holds;
    // - else it is set at once, with the pair's mix, when the skeleton has it.
    void              play(const AnimDef& def, int track = 0);
    // play(first), then queue second after the last entry (time scale 1).
    skel::TrackEntry* playThen(const AnimDef& first, const AnimDef& second, int track = 0);
    // Sets the animation now. A name the skeleton lacks is logged; the track stays as it was.
    skel::TrackEntry* setAnimation(const std::string& name, bool loop, int track = 0, float timeScale = 1.0f);
    // Queues by name after the last entry of the track.
    skel::TrackEntry* addAnimation(const std::string& name, bool loop, int track = 0, float delay = 0.0f);
    // Fades the track out to the tracks below over mixSeconds.
    void              setEmptyAnimation(int track, float mixSeconds);
    void              setMix(const AnimDef& from, const AnimDef& to, float seconds, bool bothWays);
    void              clearTrack(int track);

    std::string       currentAnimationName(int track) const;
    float             trackTime(int track) const;
    // Seconds; 0 (and logged) for a name the skeleton lacks.
    float             animationDuration(const std::string& name) const;
    bool              setSkin(const std::string& name);
    bool              hideSlot(const std::string& slotName);
    skel::Bone*       findBone(const std::string& name);
    void              updateWorldTransform() { skeleton_->updateWorldTransform(); }
    void              draw(SpriteBatch* batch, Colour tint) const;

    skel::Skeleton&         skeleton() { return *skeleton_; }
    const skel::Skeleton&   skeleton() const { return *skeleton_; }
    skel::AnimationState&   state() { return *state_; }
    const skel::SkeletonData& skeletonData() const { return data_; }

    SpriteDelegate* listener = nullptr; // not owned
    float           timeScale = 1.0f;   // multiplies the time that reaches the state
    // Runs in every update once the animation has posed the skeleton: the owner
    // moves bones here (aim, look-at, squash), and the world transforms are
    // then recomputed, so the change shows in the frame drawn next.
    std::function<void(SkeletonAnimation&)> afterUpdate;

private:
    static void onStateEvent(skel::AnimationState& state, skel::EventType type, skel::TrackEntry* entry,
                             const skel::Event* event);
    void        dispatchEvent(const std::string& name, int intValue, float floatValue, const std::string& text);
    const skel::Animation* findAnimation(const std::string& name) const;
    bool        validTrack(int track) const;
    void        remember(int track, const skel::TrackEntry* entry);

    struct PlayRequest {
        uint32_t serial = 0;      // entry the last play of the track landed on
        uint32_t updateCount = 0; // updates done at that time
    };

    const skel::SkeletonData&               data_;
    std::optional<skel::Skeleton>           skeleton_;
    std::optional<skel::AnimationStateData> ownedStateData_;
    skel::AnimationStateData*               stateData_ = nullptr;
    std::optional<skel::AnimationState>     state_;
    PlayRequest                               lastPlay_[kMaxTracks];
    uint32_t                                  updateCount_ = 0;
};

// Bone setters in the game's terms: y down, radians clockwise on screen. They
// set local values; the next world-transform update shows them. Null bones are ignored.
void setBoneRotation(skel::Bone* bone, float radians);
void setBonePosition(skel::Bone* bone, Vec2 position);
void setBoneScale(skel::Bone* bone, Vec2 scale);

// A new skeleton of the same data (skin, flips and colour copied) with the
// state applied and world transforms updated: a frozen copy of the pose.
std::unique_ptr<skel::Skeleton> cloneSkeletonPose(const skel::Skeleton& skeleton, const skel::AnimationState& state);

// Feeds the region and mesh attachments of a posed skeleton to the batch, in draw
// order, through the batch's current transform. Vertex colour is the tint's
// r, g, b with alpha = skeleton alpha · slot alpha · attachment alpha · tint alpha.
void drawSkeleton(SpriteBatch* batch, const skel::Skeleton& skeleton, Colour tint);
