#pragma once
// 2D triggers in the screen plane (X, Y of world space), for interface effects that need to know when
// one flat thing touches another. There is no 2D collision response: bodies only carry triggers (and a
// dynamic body falls with Physics2D gravity when its gravityScale is not 0).
//
// Message rules are those of the 3D world (PhysicsWorld.h, T1 to T5) with OnTriggerEnter2D/Stay2D/Exit2D:
// a pair sends messages when one collider is a trigger and at least one side has a simulated
// Rigidbody2D whose body type is not Static; overlap is exact; Enter in the first step, Stay in later
// ones, Exit when it ends; switching a side off sends no Exit, and coming back while overlapping sends
// a new Enter. Messages go to every MonoBehaviour, enabled or not, on the collider's object and on its
// body's object. They run after the 3D messages of the same fixed step.
//
// Shapes use the transform's world position, its rotation about Z and its lossy X/Y scale.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Vector2.h"

namespace Platform {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
  public:
    // Default Dynamic.
    [[nodiscard]] RigidbodyType2D bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D t) { _bodyType = t; }
    // Multiplier of Physics2D gravity for a dynamic body, default 1.
    [[nodiscard]] float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float s) { _gravityScale = s; }
    // Units per second; moves a dynamic body each step.
    [[nodiscard]] Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    // An unsimulated body takes part in nothing. Default true.
    [[nodiscard]] bool simulated() const { return _simulated; }
    void SetSimulated(bool on) { _simulated = on; }
    [[nodiscard]] bool isKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }

  private:
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _gravityScale = 1.0f;
    Vector2 _velocity;
    bool _simulated = true;
};

class Collider2D : public Behaviour {
  public:
    ~Collider2D() override;
    [[nodiscard]] bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool on) { _isTrigger = on; }
    // Centre of the shape in the object's local X/Y. Default (0, 0).
    [[nodiscard]] Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 o) { _offset = o; }
    // The nearest Rigidbody2D on this object or above it, or null.
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    enum class Shape { Circle, Box };
    [[nodiscard]] Shape shape() const { return _shape; }

  protected:
    explicit Collider2D(Shape s) : _shape(s) {}

  private:
    friend class Physics2DWorld;
    Shape _shape;
    bool _isTrigger = false;
    Vector2 _offset;
    bool _registered = false;
    std::uint64_t _serial = 0;
};

class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}
    // Local units, scaled by the larger of the X/Y scales. Default 0.5; negative is taken as 0.
    [[nodiscard]] float radius() const { return _radius; }
    void SetRadius(float r) { _radius = r < 0.0f ? 0.0f : r; }

  private:
    float _radius = 0.5f;
};

class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() : Collider2D(Shape::Box) {}
    // Full width and height in local units. Default (1, 1); negative components are taken as positive.
    [[nodiscard]] Vector2 size() const { return _size; }
    void SetSize(Vector2 s);

  private:
    Vector2 _size{1, 1};
};

class Physics2D {
  public:
    // Units per second², default (0, -9.81).
    [[nodiscard]] static Vector2 gravity();
    static void SetGravity(Vector2 g);
};

// The engine system behind the 2D triggers; runs in FramePhase::Physics after the 3D world.
class Physics2DWorld final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::Physics);
    static constexpr int kOrder = 10;
    explicit Physics2DWorld(Engine& engine);
    ~Physics2DWorld() override;
    [[nodiscard]] static Physics2DWorld& Current();
    void RunPhase(FramePhase phase) override;
    void OnShutdown() override;
    [[nodiscard]] int triggerPairCount() const;

    struct Impl;

  private:
    friend class Collider2D;
    friend class Physics2D;
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
