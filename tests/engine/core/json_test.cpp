/*
 * Checks how JSON text becomes structs and how structs become text again. A struct lists its
 * members in a Fields template that takes a visitor, and the tests use that one list for both
 * directions, so the order of the calls in it is also the order of keys in the written text. Lists
 * of base pointers also need their concrete types registered by name before a read can build them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"

using namespace engine;

namespace {

enum class Kind { A = 0, B = 1, C = 2 };

struct Inner {
  std::string label;
  float weight = 0;
  template <class V>
  void Fields(V& v) {
    v("label", label);
    v("weight", weight);
  }
};

struct Outer {
  std::string name;
  int id = 0;
  bool on = false;
  float ratio = 0.5f;  // a declared value stays when the key is missing
  Kind kind = Kind::A;
  std::vector<int> numbers;
  std::vector<Inner> items;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("id", id);
    v("on", on);
    v("ratio", ratio);
    v("kind", kind);
    v("numbers", numbers);
    v("items", items);
  }
};

struct Reward {
  // A virtual member makes the type polymorphic, which dynamic_cast and typeid need to see the
  // real type behind a base pointer.
  virtual ~Reward() = default;
  int amount = 0;
  template <class V>
  void Fields(V& v) {
    v("amount", amount);
  }
};
struct MoneyReward : Reward {
  int moneyType = 0;
  template <class V>
  void Fields(V& v) {
    // This Fields hides the one in Reward, so without this call amount would be neither read nor
    // written. Calling it first puts amount ahead of moneyType in the text.
    Reward::Fields(v);
    v("moneyType", moneyType);
  }
};
struct Bag {
  std::vector<std::shared_ptr<Reward>> rewards;
  template <class V>
  void Fields(V& v) {
    v("rewards", rewards);
  }
};

}  // namespace

TEST(Json, MissingAndUnknownKeysAreLenient) {
  Outer o;
  std::string err;
  ASSERT_TRUE(
      json::FromText(R"({"name":"x","extra":{"deep":[1,2]},"kind":2,"items":[{"label":"a"}]})", o,
                     &err, "cfg.json"))
      << err;
  EXPECT_EQ(o.name, "x");
  EXPECT_EQ(o.id, 0);
  EXPECT_FALSE(o.on);
  EXPECT_FLOAT_EQ(o.ratio, 0.5f);
  EXPECT_EQ(o.kind, Kind::C);
  EXPECT_TRUE(o.numbers.empty());
  ASSERT_EQ(o.items.size(), 1u);
  EXPECT_EQ(o.items[0].label, "a");
  // null reads like a missing key.
  ASSERT_TRUE(json::FromText(R"({"name":null,"id":null})", o, &err));
  // The "x" is left over from the first read into the same object, so null did not clear it.
  EXPECT_EQ(o.name, "x");
}

TEST(Json, WrongTypesAndMalformedTextNameTheSourceAndKey) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {R"({"id":"seven"})", "cfg.json: key 'id': expected an integer"},
      {R"({"items":[{"label":"a"},{"weight":"heavy"}]})", "cfg.json: key 'items[1].weight'"},
      {R"({"on":1})", "key 'on': expected a boolean"},
      {R"({"id":1.5})", "key 'id': expected an integer"},
      {R"({"id":99999999999})", "key 'id': integer out of range"},
      {R"({"ratio":1e300})", "key 'ratio': number out of range"},
      {R"([1,2])", "key '(root)': expected an object"},
      {R"({"name":"x",)", "cfg.json: malformed JSON"},
  };
  for (auto& c : cases) {
    // A fresh object and message for each row, so an error left by one row cannot satisfy the
    // next.
    Outer o;
    std::string err;
    EXPECT_FALSE(json::FromText(c.text, o, &err, "cfg.json")) << c.text;
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.text << " gave: " << err;
  }
}

TEST(Json, WritesCompactInFieldOrderWithShortFloats) {
  Outer o;
  o.name = "Ação";
  o.id = 3;
  // 0.1f widened to double is about 0.100000001490116, so the expected 0.1 holds only if the
  // writer picks the digits for a float.
  o.ratio = 0.1f;
  o.kind = Kind::B;
  o.items = {{"z", 2.5f}};
  EXPECT_EQ(
      json::ToText(o),
      R"({"name":"Ação","id":3,"on":false,"ratio":0.1,"kind":1,"numbers":[],"items":[{"label":"z","weight":2.5}]})");
  Outer back;
  ASSERT_TRUE(json::FromText(json::ToText(o), back));
  // Outer has no equality operator, so the two texts stand in for comparing the members.
  EXPECT_EQ(json::ToText(back), json::ToText(o));
}

TEST(Json, PolymorphicListsCarryTheirKind) {
  json::PolyRegistry<Reward>::Get().Register<Reward>("Reward");
  json::PolyRegistry<Reward>::Get().Register<MoneyReward>("MoneyReward");
  Bag bag;
  std::string err;
  ASSERT_TRUE(json::FromText(
      R"({"rewards":[{"$type":"MoneyReward","amount":5,"moneyType":2},{"$type":"Reward","amount":1}]})",
      bag, &err))
      << err;
  ASSERT_EQ(bag.rewards.size(), 2u);
  auto* money = dynamic_cast<MoneyReward*>(bag.rewards[0].get());
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->moneyType, 2);
  EXPECT_EQ(
      json::ToText(bag),
      R"({"rewards":[{"$type":"MoneyReward","amount":5,"moneyType":2},{"$type":"Reward","amount":1}]})");
  EXPECT_FALSE(json::FromText(R"({"rewards":[{"$type":"Nope"}]})", bag, &err));
  EXPECT_NE(err.find("unknown \"$type\""), std::string::npos);
  // The base is a registered kind, so an entry without a kind reads as the base.
  ASSERT_TRUE(json::FromText(R"({"rewards":[{"amount":3}]})", bag, &err)) << err;
  EXPECT_EQ(typeid(*bag.rewards.at(0)), typeid(Reward));
}
