// ComponentCast (K1-K3): the remembered answers agree with dynamic_cast for bases, final types,
// interfaces and types that are not there, also once its tables have grown past their first size.
#include <gtest/gtest.h>

#include <utility>

#include "CoreTestSupport.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"

using namespace Platform;

namespace {

// An interface a component adds beside its component base, as the interface's handlers are.
struct ITouched {
    virtual ~ITouched() = default;
    virtual int Touch() = 0;
};

class Base : public MonoBehaviour {};
class Middle : public Base {};
class Leaf final : public Middle, public ITouched {
  public:
    int Touch() override { return 7; }
};
class Other final : public MonoBehaviour {};

// Many distinct types, so a lookup meets more dynamic types than a table first holds.
template <int N>
class Many final : public Behaviour {
  public:
    static constexpr int kIndex = N;
};

template <int... N>
void AddMany(GameObject& go, std::integer_sequence<int, N...>) {
    (go.AddComponent<Many<N>>(), ...);
}

template <int... N>
void ExpectEachFound(const GameObject& go, std::integer_sequence<int, N...>) {
    (
        [&go] {
            Many<N>* found = go.GetComponent<Many<N>>();
            ASSERT_NE(found, nullptr) << N;
            EXPECT_EQ(found->kIndex, N);
            EXPECT_EQ(found, dynamic_cast<Many<N>*>(found));
        }(),
        ...);
}

class ComponentCastTest : public CoreTest::CoreFixture {};

TEST_F(ComponentCastTest, AgreesWithDynamicCastForBasesInterfacesAndStrangers) {
    GameObject* go = GameObject::Create("Cast");
    Leaf* leaf = go->AddComponent<Leaf>();
    Other* other = go->AddComponent<Other>();
    Component* asComponent = leaf;
    // Asked twice: the second answer comes from the table.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ComponentCast<Leaf>(asComponent), leaf);
        EXPECT_EQ(ComponentCast<Middle>(asComponent), static_cast<Middle*>(leaf));
        EXPECT_EQ(ComponentCast<Base>(asComponent), static_cast<Base*>(leaf));
        EXPECT_EQ(ComponentCast<MonoBehaviour>(asComponent), static_cast<MonoBehaviour*>(leaf));
        ITouched* touched = ComponentCast<ITouched>(asComponent);
        ASSERT_EQ(touched, dynamic_cast<ITouched*>(asComponent));
        EXPECT_EQ(touched->Touch(), 7);
        EXPECT_EQ(ComponentCast<Other>(asComponent), nullptr);
        EXPECT_EQ(ComponentCast<Leaf>(static_cast<Component*>(other)), nullptr);
        EXPECT_EQ(ComponentCast<ITouched>(static_cast<Component*>(other)), nullptr);
        EXPECT_EQ(ComponentCast<Leaf>(static_cast<Component*>(nullptr)), nullptr);
    }
    EXPECT_EQ(go->GetComponent<Base>(), static_cast<Base*>(leaf));
    EXPECT_EQ(go->GetComponent<Other>(), other);
    EXPECT_EQ(go->GetComponents<MonoBehaviour>().size(), 2u);
}

TEST_F(ComponentCastTest, EveryOneOfFortyTypesIsFoundAmongTheOthers) {
    GameObject* go = GameObject::Create("Many");
    AddMany(*go, std::make_integer_sequence<int, 40>{});
    ExpectEachFound(*go, std::make_integer_sequence<int, 40>{});
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
    EXPECT_EQ(go->GetComponents<Behaviour>().size(), 40u);
}

}  // namespace
