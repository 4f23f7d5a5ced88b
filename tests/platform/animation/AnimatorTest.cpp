#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"

using namespace Platform;
using P = AnimatorControllerParameterType;

namespace {

class AnimatorTest : public AnimationTest::AnimationFixture {
  protected:
    Animator* MakeAnimator(AnimatorControllerPtr controller = nullptr) {
        auto* a = GameObject::Create("character")->AddComponent<Animator>();
        if (controller) a->SetRuntimeAnimatorController(std::move(controller));
        return a;
    }
    // Idle <-> Walk on the bool "Walk"; any state -> Hit on the trigger "Hit"; Hit -> Idle when done;
    // "Open" and "Close" reached only by Play.
    static AnimatorControllerPtr Humanoid() {
        auto c = std::make_shared<AnimatorController>("humanoid");
        c->AddParameter("Walk", P::Bool);
        c->AddParameter("isSitting", P::Bool);
        c->AddParameter("Speed", P::Float, 0.25f);
        c->AddParameter("Interaction", P::Int, -1);
        c->AddParameter("Hit", P::Trigger);
        c->AddState("Idle", 2.0f);
        c->AddState("Walk", 1.0f);
        c->AddState("Hit", 0.5f, false);
        c->AddState("Open", 1.0f, false);
        c->AddState("Close", 1.0f, false);
        c->AddTransition("Idle", "Walk", {{AnimatorConditionMode::If, "Walk"}});
        c->AddTransition("Walk", "Idle", {{AnimatorConditionMode::IfNot, "Walk"}});
        c->AddTransition("", "Hit", {{AnimatorConditionMode::If, "Hit"}});
        c->AddTransition("Hit", "Idle", {}, true, 1.0f);
        return c;
    }
};

TEST(AnimatorHash, IsTheCrc32OfTheName) {
    // Values of the IEEE CRC-32 as signed 32-bit numbers.
    EXPECT_EQ(Animator::StringToHash("Walk"), 765711723);
    EXPECT_EQ(Animator::StringToHash("isSitting"), -1905186013);
    EXPECT_EQ(Animator::StringToHash("Speed"), -823668238);
    EXPECT_NE(Animator::StringToHash("walk"), Animator::StringToHash("Walk"));
}

TEST_F(AnimatorTest, ParametersByNameAndByHashAreTheSameValues) {
    Animator* a = MakeAnimator(Humanoid());
    EXPECT_EQ(a->parameterCount(), 5);
    // Defaults from the controller.
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.25f);
    EXPECT_EQ(a->GetInteger("Interaction"), -1);
    EXPECT_FALSE(a->GetBool("Walk"));

    const int walk = Animator::StringToHash("Walk"), speed = Animator::StringToHash("Speed"),
              interaction = Animator::StringToHash("Interaction");
    a->SetBool("Walk", true);
    EXPECT_TRUE(a->GetBool(walk));
    a->SetBool(walk, false);
    EXPECT_FALSE(a->GetBool("Walk"));
    a->SetFloat(speed, 0.8f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.8f);
    a->SetInteger("Interaction", 3);
    EXPECT_EQ(a->GetInteger(interaction), 3);
    a->SetTrigger("Hit");
    EXPECT_TRUE(a->GetBool("Hit"));  // triggers read as bools
    a->ResetTrigger(Animator::StringToHash("Hit"));
    EXPECT_FALSE(a->GetBool("Hit"));

    // A parameter added directly survives a controller change; the controller's are replaced.
    a->AddParameter("isCarrying", P::Bool, 1);
    EXPECT_TRUE(a->GetBool("isCarrying"));
    a->SetRuntimeAnimatorController(nullptr);
    EXPECT_EQ(a->parameterCount(), 1);
    EXPECT_TRUE(a->HasParameter(Animator::StringToHash("isCarrying")));
    EXPECT_FALSE(a->HasParameter(walk));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(AnimatorTest, MissingOrMistypedParametersWarnOnceAndChangeNothing) {
    Animator* a = MakeAnimator(Humanoid());
    const int nervous = Animator::StringToHash("isNervous");
    for (int i = 0; i < 3; ++i) {
        a->SetBool(nervous, true);
        a->SetFloat("Walk", 1.0f);
        a->SetTrigger("Speed");
    }
    EXPECT_FALSE(a->GetBool(nervous));
    EXPECT_FALSE(a->GetBool("Walk"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.25f);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"Parameter 'isNervous' does not exist.",
                                        "Parameter 'Walk' is a Bool, not a Float.",
                                        "Parameter 'Speed' is a Float, not a Trigger."}));
    // Quiet reads for drivers say "absent" without a warning.
    log.Clear();
    float v = 7;
    EXPECT_FALSE(a->TryGetValue(Animator::StringToHash("isRunning"), v));
    EXPECT_TRUE(a->TryGetValue(Animator::StringToHash("Interaction"), v));
    EXPECT_FLOAT_EQ(v, -1.0f);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(AnimatorTest, StatesAdvanceAndTransitionInTheAnimatorPhase) {
    Animator* a = MakeAnimator(Humanoid());
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Base Layer.Idle"));
    Step(60);  // one second of a two-second loop
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-3f);

    a->SetBool("Walk", true);
    EXPECT_TRUE(
        a->GetCurrentAnimatorStateInfo().IsName("Idle"));  // states move in the frame, not in the call
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Walk"));

    // A trigger is consumed by the transition it fires; the non-looping state leaves at its exit time.
    a->SetTrigger("Hit");
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hit"));
    EXPECT_FALSE(a->GetBool("Hit"));
    a->SetBool("Walk", false);
    Step(29);  // 29 + 1 frames = 0.5 s: exit time 1 reached on the 30th
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hit"));
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));

    // Speed and the time scale both slow the clock.
    a->SetSpeed(0.5f);
    Time::SetTimeScale(0.5f);
    Step(60);
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.125f, 1e-3f);
}

TEST_F(AnimatorTest, PlayJumpsToANamedStateAndWarnsForAnUnknownOne) {
    Animator* a = MakeAnimator(Humanoid());
    a->Play("Open");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Open"));
    Step(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-3f);
    a->Play("Open");  // the current state carries on
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-3f);
    a->Play("Open", 0, 0.0f);  // unless a time is given
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    a->Play("Close");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Close"));
    a->Play("Fly");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Close"));
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"Animator.Play: state 'Fly' could not be found."}));
}

TEST_F(AnimatorTest, DisablingResetsToDefaultsUnlessAskedToKeepState) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "reset");
        Animator* a = MakeAnimator(Humanoid());
        a->keepAnimatorStateOnDisable = keep;
        a->SetBool("isSitting", true);
        a->Play("Open");
        a->gameObject().SetActive(false);
        Step();  // an inactive animator does not advance
        a->gameObject().SetActive(true);
        EXPECT_EQ(a->GetBool("isSitting"), keep);
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo().IsName("Open"), keep);
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    }
}

}  // namespace

namespace {

TEST_F(AnimatorTest, ATriggerSetTwiceFiresOnceAndAPendingOneDiesWithDeactivation) {
    Animator* a = MakeAnimator(Humanoid());
    a->SetTrigger("Hit");
    a->SetTrigger("Hit");  // still one pending trigger, not two
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hit"));
    Step(30);  // Hit has played through and gone back to Idle
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    Step(30);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));

    // Set before a deactivation, a trigger is gone when the object comes back (a pooled character
    // must not play a hit it was given in its previous life).
    a->SetTrigger("Hit");
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, ParametersSetBeforeTheFirstUpdateAndControllersSwappedAtRunTime) {
    // Set in the frame the animator is made, before it has ever updated: the first update sees it.
    Animator* a = MakeAnimator(Humanoid());
    a->SetBool("Walk", true);
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Walk"));

    // The same on an object made inactive and activated later.
    GameObject* go = GameObject::Create("pooled");
    go->SetActive(false);
    auto* b = go->AddComponent<Animator>();
    b->SetRuntimeAnimatorController(Humanoid());
    b->SetBool("Walk", true);
    go->SetActive(true);
    Step();
    EXPECT_TRUE(b->GetCurrentAnimatorStateInfo().IsName("Walk"));

    // A new controller: its own parameters at their defaults, its default state, nothing pending.
    auto seated = std::make_shared<AnimatorController>("seated");
    seated->AddParameter("isSitting", P::Bool, 1);
    seated->AddParameter("Hit", P::Trigger);
    seated->AddState("Sit", 1.0f);
    seated->AddState("Hit", 0.5f, false);
    seated->AddTransition("", "Hit", {{AnimatorConditionMode::If, "Hit"}});
    a->SetTrigger("Hit");
    a->SetRuntimeAnimatorController(seated);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Sit"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_TRUE(a->GetBool("isSitting"));
    EXPECT_FALSE(a->GetBool("Hit"));
    EXPECT_FALSE(a->HasParameter(Animator::StringToHash("Walk")));
    Step(10);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Sit"));
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
