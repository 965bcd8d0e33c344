#pragma once

// The solids of one Bullet world binned over the ground plane, for the trigger pass. Internal to
// platform/physics.

#include "platform/physics/bullet_proxies.h"
#include "platform/physics/shape_overlap.h"

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

// A uniform grid over X and Z, built afresh each step from the objects' broadphase bounds: a
// count and a placement pass, no tree to keep up. Each solid sits in the cell of its lowest
// corner, so a look-up reaches one cell further down on each axis; solids wider than a cell are
// kept aside and looked at by every query.
class SolidGrid {
 public:
  // What a look-up reads of every solid near it, in one cache line: its bounds and, for a
  // sphere or capsule on its own, the segment the exact test needs.
  struct alignas(64) Entry {
    btScalar min[3];
    btScalar max[3];
    uint32_t mask;   // the broadphase's: the bit of the solid's layer
    uint32_t solid;  // its index for At()
    btScalar p[3];
    btScalar q[3];
    btScalar radius;
    bool round;  // a lone sphere or capsule: p, q and radius are its RoundSegment
    bool point;  // a lone sphere: p == q

    RoundSegment Segment() const { return {{p[0], p[1], p[2]}, {q[0], q[1], q[2]}, radius}; }
  };
  // What the exact test of a solid within a trigger's bounds reads, copied out of the proxies
  // once a step instead of once a pair. `collider` is the solid's only collider, or nullptr
  // for a body of several (or none), whose parts are found through `object`.
  struct Solid {
    btTransform pose;
    TouchShape touch;
    uint64_t serial;
    ColliderProxy* collider;
    Collider* component;  // of `collider`
    const SceneObject* owner;
    const btCollisionObject* object;
    uint8_t hooks;  // the owner's TriggerHook bits as of the build's hooks epoch
  };
  const Solid& At(uint32_t solid) const { return placed_[solid]; }

  // `cell` is the side wanted; the grid takes a larger one for solids that are mostly larger
  // than that or spread thinly. The hook bits are copied as of `hooksEpoch`.
  void Build(const btCollisionObjectArray& objects, btScalar cell, uint64_t hooksEpoch);

  // Calls `visit(entry)` for each solid whose bounds meet min..max and whose mask meets `layers`.
  template <class Visit>
  void Query(const btVector3& min, const btVector3& max, uint32_t layers, Visit&& visit) const {
    // As TestAabbAgainstAabb2 has it: apart only where one lies wholly beyond the other.
    auto meets = [&](const Entry& e) {
      return (e.mask & layers) && !(min.x() > e.max[0] || max.x() < e.min[0]) &&
             !(min.z() > e.max[2] || max.z() < e.min[2]) && !(min.y() > e.max[1] || max.y() < e.min[1]);
    };
    for (const Entry& e : wide_)
      if (meets(e)) visit(e);
    if (columns_ == 0) return;
    const int x0 = Column(min.x() - cell_), x1 = Column(max.x());
    const int z0 = Row(min.z() - cell_), z1 = Row(max.z());
    for (int z = z0; z <= z1; ++z) {
      const size_t row = static_cast<size_t>(z) * static_cast<size_t>(columns_);
      const uint32_t end = start_[row + static_cast<size_t>(x1) + 1];
      // The cells of a row lie side by side: one run from the first to the last.
      for (uint32_t i = start_[row + static_cast<size_t>(x0)]; i < end; ++i)
        if (meets(entries_[i])) visit(entries_[i]);
    }
  }

 private:
  static Entry MakeEntry(const btBroadphaseProxy& proxy, uint32_t mask, uint32_t solid, const Solid& record);
  int Column(btScalar x) const { return Clamp((x - originX_) * inverse_, columns_); }
  int Row(btScalar z) const { return Clamp((z - originZ_) * inverse_, rows_); }
  static int Clamp(btScalar at, int count) {
    if (!(at > 0)) return 0;
    return at < static_cast<btScalar>(count - 1) ? static_cast<int>(at) : count - 1;
  }

  btScalar cell_ = 1;
  btScalar inverse_ = 1;
  btScalar originX_ = 0;
  btScalar originZ_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<uint32_t> start_;  // per cell, row by row, and one past the last
  std::vector<Entry> entries_;   // by cell
  std::vector<Entry> wide_;
  std::vector<Entry> gathered_;
  std::vector<Solid> solids_;  // in the objects' order
  std::vector<Solid> placed_;  // in the entries' order, the wide ones last
  std::vector<uint32_t> cellOf_;
  std::vector<btScalar> sizes_;
  static constexpr int kStepsBetweenSizings = 50;
  btScalar solidWidth_ = 0;
  size_t sizedSolids_ = 0;
  int stepsSinceSized_ = 0;
};

// The middle one of `values` (reordered), or 0 for none.
btScalar Median(std::vector<btScalar>& values);

}  // namespace engine
