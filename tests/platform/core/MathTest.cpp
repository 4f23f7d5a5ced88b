/*
 * Checks the maths types against hand-worked values: rotations applied to axis vectors, angle and
 * interpolation helpers, vector and scalar limits, and matrix inverse and projection. The tests
 * share no state, so each can be read by itself. Computed vectors go through ExpectNear with an
 * absolute tolerance, while EXPECT_EQ on a Vector3 uses its own ==, which already accepts tiny
 * differences.
 */
#include <gtest/gtest.h>

#include "platform/core/Mathf.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

using namespace Platform;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // left-handed: +Y turns forward to right
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        // z first (right -> up), then x (up -> forward), then y (forward -> right).
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
        {{90, 90, 0}, Vector3::up(), Vector3::right()},
    };
    // In the last row z is 0, so x turns up to forward and y turns forward to right. With y first,
    // up would stay put and end as forward.
    for (const Case& c : cases) {
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
    // eulerAngles gives back the angles in [0, 360).
    ExpectNear(Quaternion::Euler(30, 200, 10).eulerAngles(), {30, 200, 10}, 1e-2f);
    // Minus 30 comes back as 360 - 30 = 330.
    ExpectNear(Quaternion::Euler(-30, 0, 0).eulerAngles(), {330, 0, 0}, 1e-2f);
}

TEST(Math, RotationHelpers) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
    // Straight up is parallel to world up, which then cannot settle the roll, so only the forward
    // axis is checked.
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
    EXPECT_EQ(Quaternion::Slerp(a, b, -1.0f), a);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // A turn of 270 is the same as one of -90, so the shortest angle is 90.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);  // 0..180
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30.0f), a), 30.0f, 1e-3f);
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 500.0f), b);
    ExpectNear(Quaternion::Inverse(b) * (b * Vector3(1, 2, 3)), {1, 2, 3});
}

TEST(Math, VectorsAndScalars) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 5.0f), Vector3(1, 0, 0));  // never passes
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 2.0f), {2, 0, 0});
    // Too short to have a usable direction, so the result is zero and not a unit x.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    ExpectNear(Vector3(0, 3, 4).normalized(), {0, 0.6f, 0.8f});
    EXPECT_TRUE(Vector3(1, 1, 1) == Vector3(1 + 5e-6f, 1, 1));
    EXPECT_FALSE(Vector3(1, 1, 1) == Vector3(1 + 1e-4f, 1, 1));
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // The factor 2 is clamped to 1, which gives the end value 10.
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 3), 1.0f);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // nothing positive below it
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Math, MatrixInverseAndProjection) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    ExpectNear((m.inverse() * m).MultiplyPoint3x4({4, 5, 6}), {4, 5, 6});
    // A point straight ahead on the near plane maps to the centre at depth -1.
    Matrix4x4 p = Matrix4x4::Perspective(60.0f, 1.0f, 1.0f, 100.0f);
    ExpectNear(p.MultiplyPoint({0, 0, 1}), {0, 0, -1});
    // The far plane lands at depth 1, so depth runs from -1 to 1.
    ExpectNear(p.MultiplyPoint({0, 0, 100}), {0, 0, 1});
}
