#include "game/world/HitGrid.h"

#include <algorithm>
#include <cmath>

#include "game/world/Entity.h"
#include "game/world/HitboxComponent.h"

namespace {

constexpr float kFarthestCell = 1.0e8f; // world units: bounds beyond this are kept by themselves

// The rect with its extents made non-negative (a box may be mirrored into a
// negative width; Rect::intersects of such rects still only meets rects that
// overlap this one).
Rect normalised(const Rect& r)
{
    const float x0 = std::min(r.x, r.x + r.w), x1 = std::max(r.x, r.x + r.w);
    const float y0 = std::min(r.y, r.y + r.h), y1 = std::max(r.y, r.y + r.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// floor(v / kCellSize) for |v| < kFarthestCell, without a call to floor (the
// division by a power of two is exact, the cast truncates toward zero).
int32_t cellIndex(float v)
{
    const float   q = v * (1.0f / HitGrid::kCellSize);
    const int32_t i = int32_t(q);
    return float(i) > q ? i - 1 : i;
}

constexpr size_t kFoundRoom = 64; // candidates of one query before its list grows

// Room to spare when a list outgrows its storage, so that a list that grows
// by a few entities now and then does not allocate again each time.
template <class T>
void reserveWithRoom(std::vector<T>& v, size_t needed)
{
    if (v.capacity() < needed) v.reserve(needed + needed / 2);
}

} // namespace

HitGrid::HitGrid()
    : bucketStart_(size_t(kGroups * kBucketCount) + 1, 0), fill_(size_t(kGroups * kBucketCount), 0)
{
    found_.reserve(kFoundRoom);
}

HitGrid::CellRange HitGrid::cellsOf(const Rect& r)
{
    const Rect n = normalised(r);
    CellRange  c{0, 0, 0, 0, false};
    // Also false for NaN.
    if (!(std::fabs(n.x) < kFarthestCell && std::fabs(n.right()) < kFarthestCell && std::fabs(n.y) < kFarthestCell &&
          std::fabs(n.bottom()) < kFarthestCell))
        return c;
    c.x0 = cellIndex(n.x);
    c.y0 = cellIndex(n.y);
    c.x1 = cellIndex(n.right());
    c.y1 = cellIndex(n.bottom());
    c.fits = int64_t(c.x1 - c.x0 + 1) * int64_t(c.y1 - c.y0 + 1) <= kMaxCells;
    return c;
}

int32_t HitGrid::bucketOf(int32_t group, int32_t cx, int32_t cy)
{
    const uint32_t h = uint32_t(cx) * 73856093u ^ uint32_t(cy) * 19349663u;
    return group * kBucketCount + int32_t(h & uint32_t(kBucketCount - 1));
}

int32_t HitGrid::groupOf(EntityKind kind)
{
    const uint32_t category = uint32_t(kind & 0xFFFFFFFFull);
    if (category == 0 || (category & (category - 1)) != 0) return -1;
    int32_t bit = 0;
    while ((category >> bit) != 1u) ++bit;
    return bit < kGroups ? bit : -1;
}

void HitGrid::clear()
{
    valid_ = false;
    slots_.clear();
    for (std::vector<int32_t>& loose : loose_) loose.clear();
    entries_.clear();
}

void HitGrid::build(const std::vector<Entity*>& entities)
{
    clear();
    valid_ = true;
    reserveWithRoom(slots_, entities.size());
    for (std::vector<int32_t>& loose : loose_) reserveWithRoom(loose, entities.size() / 8);
    std::fill(bucketStart_.begin(), bucketStart_.end(), 0);
    for (Entity* e : entities) {
        HitboxComponent* hitbox = e->hitbox();
        if (!hitbox) {
            e->hitSlot_ = kNoHitbox;
            continue;
        }
        e->hitSlot_ = int32_t(slots_.size());
        Slot s;
        s.entity = e;
        s.hitbox = hitbox;
        s.kind = e->kind();
        s.order = e->listOrder_;
        s.group = groupOf(s.kind);
        const CellRange c = cellsOf(normalised(hitbox->worldBounds()).inflated(kMargin));
        s.loose = !c.fits || s.group < 0;
        if (s.loose) {
            looseOf(s.group).push_back(e->hitSlot_);
        } else {
            s.cx0 = c.x0, s.cy0 = c.y0, s.cx1 = c.x1, s.cy1 = c.y1;
            for (int32_t cy = c.y0; cy <= c.y1; ++cy)
                for (int32_t cx = c.x0; cx <= c.x1; ++cx) ++bucketStart_[size_t(bucketOf(s.group, cx, cy)) + 1];
        }
        slots_.push_back(s);
    }
    for (size_t b = 1; b < bucketStart_.size(); ++b) bucketStart_[b] += bucketStart_[b - 1];
    reserveWithRoom(entries_, size_t(bucketStart_.back()));
    entries_.resize(size_t(bucketStart_.back()));
    std::copy(bucketStart_.begin(), bucketStart_.end() - 1, fill_.begin());
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.loose) continue;
        for (int32_t cy = s.cy0; cy <= s.cy1; ++cy)
            for (int32_t cx = s.cx0; cx <= s.cx1; ++cx)
                entries_[size_t(fill_[size_t(bucketOf(s.group, cx, cy))]++)] = int32_t(i);
    }
}

void HitGrid::makeLoose(int32_t slot)
{
    if (slots_[size_t(slot)].loose) return;
    slots_[size_t(slot)].loose = true;
    looseOf(slots_[size_t(slot)].group).push_back(slot);
}

void HitGrid::addNew(Entity& entity)
{
    HitboxComponent* hitbox = entity.hitbox();
    if (!hitbox) {
        entity.hitSlot_ = kNoHitbox;
        return;
    }
    entity.hitSlot_ = int32_t(slots_.size());
    Slot s;
    s.entity = &entity;
    s.hitbox = hitbox;
    s.kind = entity.kind();
    s.group = groupOf(s.kind);
    s.order = entity.listOrder_;
    slots_.push_back(s);
    makeLoose(entity.hitSlot_);
}

void HitGrid::refile(Entity& entity)
{
    if (entity.hitSlot_ < 0) {
        // A hit box added after the entity was filed.
        if (entity.hitSlot_ == kNoHitbox && entity.hitbox()) addNew(entity);
        return;
    }
    Slot& s = slots_[size_t(entity.hitSlot_)];
    if (s.loose) return;
    const CellRange c = cellsOf(s.hitbox->worldBounds());
    if (!c.fits || c.x0 < s.cx0 || c.y0 < s.cy0 || c.x1 > s.cx1 || c.y1 > s.cy1) makeLoose(entity.hitSlot_);
}

void HitGrid::drop(Entity& entity)
{
    if (entity.hitSlot_ >= 0) slots_[size_t(entity.hitSlot_)].entity = nullptr;
    entity.hitSlot_ = kDropped;
}

void HitGrid::consider(int32_t slot, const Rect& area, EntityKind mask)
{
    Slot& s = slots_[size_t(slot)];
    if (!s.entity || s.stamp == stamp_) return;
    s.stamp = stamp_;
    if (!kindMatches(s.kind, mask)) return;
    // Its bounds as they are now: a loose one may be new and moved by its maker
    // since, and a filed one nudged within its margin by another's update.
    if (!area.intersects(s.hitbox->worldBounds())) return;
    found_.push_back({s.order, s.entity});
}

void HitGrid::query(const Rect& area, EntityKind mask, std::vector<Entity*>& out)
{
    out.clear();
    found_.clear();
    if (++stamp_ == 0) {
        // The stamps came round: none may claim the new one.
        for (Slot& s : slots_) s.stamp = 0;
        stamp_ = 1;
    }
    const CellRange c = cellsOf(area);
    if (c.fits) {
        // Only the cells and loose slots of the categories the mask names.
        for (int32_t group = 0; group < kGroups; ++group) {
            if (!(mask & (EntityKind(1) << group))) continue;
            for (int32_t slot : looseOf(group)) consider(slot, area, mask);
            for (int32_t cy = c.y0; cy <= c.y1; ++cy) {
                for (int32_t cx = c.x0; cx <= c.x1; ++cx) {
                    const size_t b = size_t(bucketOf(group, cx, cy));
                    for (int32_t i = bucketStart_[b]; i < bucketStart_[b + 1]; ++i)
                        consider(entries_[size_t(i)], area, mask);
                }
            }
        }
        for (int32_t slot : looseOf(-1)) consider(slot, area, mask);
    } else {
        // An area too large (or not finite) for the cells: every entity.
        for (size_t i = 0; i < slots_.size(); ++i) consider(int32_t(i), area, mask);
    }
    std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) { return a.order < b.order; });
    for (const Found& f : found_) out.push_back(f.entity);
}
