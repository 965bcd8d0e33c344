/*
 * Checks the helpers that look up, add and remove counts in plain vectors of products, and the
 * fill entries that track how much of a product has arrived. Entries are matched by the id of the
 * product they refer to, not by its address, and the first match takes the whole effect. The
 * helpers change the caller's list in place and leave used-up entries where they are. The products
 * are scene objects owned by the fixture's world, so an entry stops matching once its product is
 * destroyed.
 */
#include "modes/gathering/product_data_extension.h"

#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

namespace pde = Product_Data_Extension;

class StockLists : public ::testing::Test {
 protected:
  // The type parameter lets a test make a subclass such as Product_Coin through the same path.
  template <class P = NaturalProduct_Base>
  P& Product(const std::string& id) {
    auto& p = world.CreateObject(id).AddComponent<P>();
    p.id = id;
    return p;
  }

  // Engine and world must come before the products, whose initialisers call Product and create
  // objects in that world.
  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  NaturalProduct_Base& wood = Product("wood");
  NaturalProduct_Base& stone = Product("stone");
  // A second template with the same id: the same product.
  NaturalProduct_Base& otherWood = Product("wood");
  NaturalProduct_Base& capitalWood = Product("Wood");
};

TEST_F(StockLists, TheFirstEntryOfAnIdIsTheOnlyOneAnyLookupSees) {
  // Stone comes first so that a match by position would show, and two different templates share
  // the id "wood".
  std::vector<Product_Count> list{{&stone, 9}, {&wood, 3}, {&otherWood, 4}};
  EXPECT_EQ(pde::GetCount(list, "wood"), 3);
  // Asked for 10, it gives the 3 of the first wood entry, not the 7 that both hold together.
  EXPECT_EQ(pde::Diff(list, otherWood, 10), 3);
  pde::RemoveProduct(list, otherWood, 2);
  EXPECT_EQ(list[1].count, 1);
  EXPECT_EQ(list[2].count, 4);
  pde::AddProduct(list, otherWood, 5);
  EXPECT_EQ(list[1].count, 6);
  EXPECT_EQ(list[2].count, 4);
  // The first entry now holds 3 - 2 + 5 = 6, exactly what is asked, so the removal succeeds and
  // leaves it at 0.
  EXPECT_TRUE(pde::RemoveIngredient(list, {"wood", 6}));
  EXPECT_EQ(list[1].count, 0);
  EXPECT_EQ(list[2].count, 4);
  EXPECT_EQ(list[0].count, 9);
}

TEST_F(StockLists, IdsMatchExactlyAndCaseSensitively) {
  std::vector<Product_Count> list{{&wood, 3}};
  EXPECT_EQ(pde::GetCount(list, "Wood"), 0);
  EXPECT_EQ(pde::GetCount(list, "wood "), 0);
  EXPECT_EQ(pde::Diff(list, capitalWood, 2), 0);
  // A miss is silent here, while RemoveIngredient tells the caller by returning false.
  pde::RemoveProduct(list, "Wood", 1);
  EXPECT_FALSE(pde::RemoveIngredient(list, {"Wood", 1}));
  EXPECT_EQ(list[0].count, 3);
  pde::AddProduct(list, capitalWood, 2);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].product.Get(), &capitalWood);
  EXPECT_EQ(list[1].count, 2);
}

TEST_F(StockLists, AddingAppendsOnlyWhenTheIdIsMissing) {
  std::vector<Product_Count> list{{&wood, 2}};
  pde::AddProduct(list, wood, 5);
  // A missing id gets a new entry at the end, with the given product and the full count.
  pde::AddProduct(list, stone, 5);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].count, 7);
  EXPECT_EQ(list[1].product.Get(), &stone);
  EXPECT_EQ(list[1].count, 5);
}

TEST_F(StockLists, RemovingMoreThanThereIsLeavesAnEmptyEntryInPlace) {
  std::vector<Product_Count> list{{&wood, 3}};
  // The count stops at 0 instead of going to -7, and the entry stays, so the positions of the
  // others do not shift.
  pde::RemoveProduct(list, wood, 10);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].count, 0);
  EXPECT_EQ(pde::GetCount(list, "wood"), 0);
  EXPECT_EQ(pde::Diff(list, wood, 1), 0);
  pde::RemoveProduct(list, "stone", 1);  // nothing to remove from
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(StockLists, AnIngredientIsTakenWholeOrNotAtAll) {
  struct Case {
    int held, asked;
    bool taken;
    int left;
  };
  // Holding 3 and asked for 4, the call refuses and leaves all 3; holding exactly what is asked is
  // enough.
  for (const Case& c : {Case{3, 4, false, 3}, Case{3, 3, true, 0}, Case{5, 2, true, 3}}) {
    std::vector<Product_Count> list{{&wood, c.held}};
    EXPECT_EQ(pde::RemoveIngredient(list, {"wood", c.asked}), c.taken) << c.held << " " << c.asked;
    EXPECT_EQ(list[0].count, c.left) << c.held << " " << c.asked;
  }
  std::vector<Product_Count> empty;
  // A default ingredient is a request for wood, which an empty list refuses.
  EXPECT_FALSE(pde::RemoveIngredient(empty, {}));
  EXPECT_EQ(pde::Diff(empty, wood, 3), 0);
  EXPECT_EQ(Ingredient{}.product_id, "wood");
}

TEST_F(StockLists, DiffIsWhatTheFirstEntryCanGiveAndChangesNothing) {
  std::vector<Product_Count> list{{&wood, 3}};
  EXPECT_EQ(pde::Diff(list, wood, 2), 2);
  EXPECT_EQ(pde::Diff(list, wood, 10), 3);
  EXPECT_EQ(list[0].count, 3);
}

TEST_F(StockLists, EntriesWithoutAProductArePassedOver) {
  // The entry without a product stands first, so a lookup has to step over it before it reaches
  // wood.
  std::vector<Product_Count> list{{nullptr, 8}, {&wood, 3}};
  EXPECT_EQ(pde::GetCount(list, ""), 0);
  EXPECT_EQ(pde::GetCount(list, "wood"), 3);
  pde::RemoveProduct(list, "wood", 1);
  EXPECT_EQ(list[0].count, 8);
  EXPECT_EQ(list[1].count, 2);
  std::vector<Fill_Product_Data> fill{{nullptr, 0, 2}, {&wood, 0, 2}};
  pde::AddExistProduct(fill, otherWood);
  EXPECT_EQ(fill[0].current_count, 0);
  EXPECT_EQ(fill[1].current_count, 1);
}

TEST_F(StockLists, ADestroyedProductNoLongerMatches) {
  std::vector<Product_Count> list{{&stone, 3}};
  world.Destroy(stone.Owner());
  // The destruction takes effect with this frame. The entry keeps its count of 3, but its
  // reference is empty and no id can match it.
  engine.RunFrames(1);
  EXPECT_EQ(pde::GetCount(list, "stone"), 0);
}

TEST_F(StockLists, ArrivalsCountPastFullAndOnlyWhereTheProductIsNeeded) {
  // The first wood entry is already full at 2 of 2, while the second has room for 5.
  std::vector<Fill_Product_Data> fill{{&stone, 0, 1}, {&wood, 2, 2}, {&otherWood, 0, 5}};
  // The arrival still goes to the first match, making 3 of 2, and the missing count is held at 0
  // instead of becoming -1.
  pde::AddExistProduct(fill, otherWood);
  EXPECT_EQ(fill[1].current_count, 3);
  EXPECT_TRUE(fill[1].IsFull());
  EXPECT_EQ(fill[1].MissingCount(), 0);
  EXPECT_EQ(fill[2].current_count, 0);
  // An id that is not in the list is ignored; unlike AddProduct, this call adds no entry.
  pde::AddExistProduct(fill, capitalWood);
  EXPECT_EQ(fill[0].current_count, 0);
  EXPECT_EQ(fill[1].current_count, 3);
  EXPECT_EQ(fill[2].current_count, 0);
}

TEST_F(StockLists, AFillEntryIsFullFromItsMaximumOn) {
  struct Case {
    int current, max;
    bool full;
    int missing;
  };
  // The last two cases are the edges: 5 of 3 is missing 0 and not -2, and an entry that needs 0 is
  // full from the start.
  for (const Case& c : {Case{0, 3, false, 3}, Case{2, 3, false, 1}, Case{3, 3, true, 0}, Case{5, 3, true, 0},
                        Case{0, 0, true, 0}}) {
    const Fill_Product_Data f(&wood, c.current, c.max);
    EXPECT_EQ(f.IsFull(), c.full) << c.current << "/" << c.max;
    EXPECT_EQ(f.MissingCount(), c.missing) << c.current << "/" << c.max;
  }
}

TEST_F(StockLists, TheClassMakesACoinNotTheId) {
  // Class and id are set against each other: a coin with the id "gold" and a plain product with
  // the id "coin". An entry with no product is no coin either.
  auto& coin = Product<Product_Coin>("gold");
  auto& namedLikeACoin = Product("coin");
  EXPECT_TRUE(Product_Count(&coin, 1).IsCoin());
  EXPECT_FALSE(Product_Count(&namedLikeACoin, 1).IsCoin());
  EXPECT_FALSE(Product_Count().IsCoin());
}

TEST_F(StockLists, SendingAProductToThePlayerIsReportedAndChangesNothing) {
  engine::LogCapture log;
  // The call only logs: the product neither moves off nor switches its object off.
  wood.GotoPlayer();
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Goto Player - no player"});
  EXPECT_TRUE(wood.Owner().ActiveSelf());
}

}  // namespace
}  // namespace game
