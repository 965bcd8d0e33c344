#include "platform/physics/solid_grid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// More cells than this many per solid only spread them thinner.
constexpr size_t kCellsPerSolid = 4;

}  // namespace

btScalar Median(std::vector<btScalar>& values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

SolidGrid::Entry SolidGrid::MakeEntry(const btBroadphaseProxy& proxy, uint32_t mask, uint32_t solid,
                                      const Solid& record) {
  Entry e{};
  for (int axis = 0; axis < 3; ++axis) {
    e.min[axis] = proxy.m_aabbMin[axis];
    e.max[axis] = proxy.m_aabbMax[axis];
  }
  e.mask = mask;
  e.solid = solid;
  e.round = record.collider && IsRound(record.touch);
  if (e.round) {
    const RoundSegment segment = AsRoundSegment(record.touch, record.pose);
    for (int axis = 0; axis < 3; ++axis) {
      e.p[axis] = segment.p[axis];
      e.q[axis] = segment.q[axis];
    }
    e.radius = segment.radius;
    e.point = record.touch.kind == TouchShape::Kind::Sphere;
  }
  return e;
}

void SolidGrid::Build(const btCollisionObjectArray& objects, btScalar cell, uint64_t hooksEpoch) {
  gathered_.clear();
  wide_.clear();
  solids_.clear();
  columns_ = rows_ = 0;
  // Cells twice the common solid's width hold most solids whole. The solids' sizes change
  // seldom; they are looked at again now and then.
  if (static_cast<size_t>(objects.size()) != sizedSolids_ || ++stepsSinceSized_ >= kStepsBetweenSizings) {
    sizes_.clear();
    for (int i = 0; i < objects.size(); ++i)
      if (const btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle()) {
        const btVector3 size = proxy->m_aabbMax - proxy->m_aabbMin;
        sizes_.push_back(std::max(size.x(), size.z()));
      }
    solidWidth_ = Median(sizes_);
    sizedSolids_ = static_cast<size_t>(objects.size());
    stepsSinceSized_ = 0;
  }
  cell_ = std::max(cell, 2 * solidWidth_);
  if (!(cell_ > 0) || !std::isfinite(cell_)) cell_ = 1;
  btScalar loX = BT_LARGE_FLOAT, loZ = BT_LARGE_FLOAT, hiX = -BT_LARGE_FLOAT, hiZ = -BT_LARGE_FLOAT;
  for (int i = 0; i < objects.size(); ++i) {
    const btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
    const auto mask = proxy ? static_cast<uint32_t>(proxy->m_collisionFilterMask) : 0u;
    const PhysicsTag* tag = TagOf(objects[i]);
    if (!mask || !tag) continue;  // touches nothing
    ColliderProxy* only = tag->collider;
    const bool hooksKnown = only && only->hooksEpoch == hooksEpoch;
    solids_.push_back({objects[i]->getWorldTransform(), only ? only->touch : TouchShape{},
                       only ? only->serial : 0, only, only ? only->collider : nullptr, tag->object,
                       objects[i], hooksKnown ? only->objectHooks : uint8_t{kAllTriggerHooks}});
    const Entry e = MakeEntry(*proxy, mask, static_cast<uint32_t>(solids_.size() - 1), solids_.back());
    if (e.max[0] - e.min[0] > cell_ || e.max[2] - e.min[2] > cell_) {
      wide_.push_back(e);
      continue;
    }
    gathered_.push_back(e);
    loX = std::min(loX, e.min[0]);
    loZ = std::min(loZ, e.min[2]);
    hiX = std::max(hiX, e.min[0]);
    hiZ = std::max(hiZ, e.min[2]);
  }
  entries_.resize(gathered_.size());
  placed_.resize(solids_.size());
  // The wide ones' records go last.
  for (size_t i = 0; i < wide_.size(); ++i) {
    const auto at = static_cast<uint32_t>(gathered_.size() + i);
    placed_[at] = solids_[wide_[i].solid];
    wide_[i].solid = at;
  }
  if (gathered_.empty()) return;

  // Thinly spread solids get larger cells, so that the grid stays in proportion to them.
  const double cells = (static_cast<double>(hiX - loX) / cell_ + 1) * (static_cast<double>(hiZ - loZ) / cell_ + 1);
  const double most = static_cast<double>(kCellsPerSolid * gathered_.size() + 64);
  if (cells > most) cell_ *= static_cast<btScalar>(std::sqrt(cells / most));
  // Widened cells hold solids that were wide for the old ones only; they stay in the grid.
  inverse_ = 1 / cell_;
  originX_ = loX;
  originZ_ = loZ;
  columns_ = static_cast<int>((hiX - loX) * inverse_) + 1;
  rows_ = static_cast<int>((hiZ - loZ) * inverse_) + 1;

  start_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_) + 1, 0);
  cellOf_.resize(gathered_.size());
  for (size_t i = 0; i < gathered_.size(); ++i) {
    const Entry& e = gathered_[i];
    const size_t at = static_cast<size_t>(Row(e.min[2])) * static_cast<size_t>(columns_) +
                      static_cast<size_t>(Column(e.min[0]));
    cellOf_[i] = static_cast<uint32_t>(at);
    ++start_[at + 1];
  }
  for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  // The records in the entries' order too, so that the solids of one cell lie together.
  for (size_t i = 0; i < gathered_.size(); ++i) {
    const uint32_t at = start_[cellOf_[i]]++;
    entries_[at] = gathered_[i];
    placed_[at] = solids_[gathered_[i].solid];
    entries_[at].solid = at;
  }
  // The placement moved each start to the next cell's; move them back.
  for (size_t c = start_.size() - 1; c > 0; --c) start_[c] = start_[c - 1];
  start_[0] = 0;
}

}  // namespace engine
