/*
 * Checks how a transform's world and local values follow from its parent's position, rotation and
 * scale when children are attached, moved, reordered or refused.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

using namespace Platform;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
class Transforms : public CoreTest::CoreFixture {};
}  // namespace

TEST_F(Transforms, ParentingKeepsWorldOrLocalValues) {
    Transform& parent = GameObject::Create("parent")->transform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& a = GameObject::Create("a")->transform();
    a.SetPosition({10, 0, 2});
    // With true the world pose stays and the local one is worked out: the offset (0, 0, 2), turned
    // into the parent's axes and halved by its scale, is (-1, 0, 0).
    a.SetParent(&parent, true);
    ExpectNear(a.position(), {10, 0, 2});
    ExpectNear(a.localPosition(), {-1, 0, 0});  // 2 units forward of a parent facing +X is its local -X
    ExpectNear(a.lossyScale(), {1, 1, 1});

    Transform& b = GameObject::Create("b")->transform();
    b.SetLocalPosition({0, 0, 1});
    b.SetParent(&parent, false);
    ExpectNear(b.localPosition(), {0, 0, 1});
    // Local (0, 0, 1) doubles to 2, turns to +X and is added to x = 10.
    ExpectNear(b.position(), {12, 0, 0});
    ExpectNear(b.forward(), {1, 0, 0});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // Moving the parent moves the children.
    parent.SetPosition({0, 0, 0});
    ExpectNear(b.position(), {2, 0, 0});
    EXPECT_EQ(parent.childCount(), 2);
    // a was attached first, so b starts at index 1.
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &b);

    // A cycle is refused.
    parent.SetParent(&b);
    EXPECT_EQ(parent.parent(), nullptr);
}
