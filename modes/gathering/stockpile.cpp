#include "modes/gathering/stockpile.h"

#include "modes/gathering/product_data_extension.h"
#include "platform/app/log.h"
#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"
#include "util/pooler.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

const Fill_Product_Data* FirstNeedOf(const std::vector<Fill_Product_Data>& needs, std::string_view id) {
  for (const Fill_Product_Data& need : needs)
    if (need.product && need.product->ID() == id) return &need;
  return nullptr;
}

const Product_Count* FirstOf(const std::vector<Product_Count>& list, std::string_view id) {
  for (const Product_Count& entry : list)
    if (entry.product && entry.product->ID() == id) return &entry;
  return nullptr;
}

}  // namespace

void Stockpile::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("stock", stock);
  s.Field("zones", zones).Required();
  s.Field("launch_point", launch_point);
  s.Field("send_interval", send_interval);
  s.Method("Add", static_cast<void (Stockpile::*)(NaturalProduct_Base&)>(&Stockpile::Add));
  s.Method("AddFromResource", &Stockpile::AddFromResource);
}

void Stockpile::OnStart() {
  if (!launch_point) launch_point.Reset(&GetTransform());
}

void Stockpile::OnUpdate() {
  sinceRound_ += engine::Time::DeltaTime();
  if (sinceRound_ < send_interval) return;
  sinceRound_ = 0;
  SendRound();
}

void Stockpile::Add(NaturalProduct_Base& product) { Add(product, 1); }

void Stockpile::Add(NaturalProduct_Base& product, int count) {
  if (count <= 0) return;
  Product_Data_Extension::AddProduct(stock, product, count);
}

void Stockpile::AddFromResource(NaturalResource_Base& resource) {
  Add(*resource.product_prefab, resource.generation_count);
}

bool Stockpile::StillFlying(const Flight& f) {
  const NaturalProduct_Base* p = f.product.Get();
  return p && f.zone && p->Owner().ActiveInHierarchy() && p->can_fly && p->target &&
         p->target == f.zone->point_for_product;
}

int Stockpile::InFlight(const TriggerZone& zone, std::string_view productId) const {
  return static_cast<int>(std::count_if(flights_.begin(), flights_.end(), [&](const Flight& f) {
    return f.zone.Get() == &zone && StillFlying(f) && f.product->ID() == productId;
  }));
}

void Stockpile::SendRound() {
  // A flight is over once its product arrived (and hid), was sent elsewhere or was destroyed.
  std::erase_if(flights_, [](const Flight& f) { return !StillFlying(f); });
  for (const auto& zone : zones)
    if (zone) SendOne(*zone);
}

bool Stockpile::SendOne(TriggerZone& zone) {
  const std::vector<Fill_Product_Data>* needs = zone.CurrentFillList();
  if (!needs || !zone.point_for_product) return false;
  // Counted as if the products on their way were still here, so the zone's answer says how much
  // of stock and flight together it takes; the part not yet flying is what may still go.
  std::vector<Product_Count> carried = stock;
  for (const Flight& f : flights_)
    if (f.zone.Get() == &zone) Product_Data_Extension::AddProduct(carried, *f.product, 1);
  const std::vector<Product_Count> wanted = zone.TargetedCaptureCount(carried);
  for (size_t i = 0; i < wanted.size(); ++i) {
    const std::string& id = wanted[i].product->ID();
    // Deliveries count on the first need of an id only; a later need of the same id is never
    // filled by sending more, so it is not sent for.
    if (FirstOf(wanted, id) != &wanted[i]) continue;
    const Fill_Product_Data* need = FirstNeedOf(*needs, id);
    const int countable = need ? std::min(wanted[i].count, need->MissingCount()) : 0;
    if (countable - InFlight(zone, id) <= 0) continue;
    const Product_Count* inStock = FirstOf(stock, id);
    if (!inStock || inStock->count <= 0) continue;
    return Launch(*inStock->product, zone);
  }
  return false;
}

bool Stockpile::Launch(NaturalProduct_Base& prefab, TriggerZone& zone) {
  Pooler* pooler = Pooler::Instance();
  if (!pooler) {
    if (!reportedNoPool_)
      engine::Log::Error("Stockpile '{}' sends nothing: the level has no Pooler; add one to the scene", Owner().Path());
    reportedNoPool_ = true;
    return false;
  }
  PoolingObject* copy = pooler->GetObject(prefab.Owner());
  NaturalProduct_Base* product = copy->Owner().GetComponent<NaturalProduct_Base>();
  copy->GetTransform().SetPosition(launch_point->Position());
  product->GotoTriggerZone(zone);
  Product_Data_Extension::RemoveProduct(stock, prefab, 1);
  flights_.push_back({engine::Ref<NaturalProduct_Base>(product), engine::Ref<TriggerZone>(zone)});
  return true;
}

}  // namespace game
