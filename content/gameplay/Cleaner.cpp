// The cleaner: a worker in grey overalls with a mop, walking a loop of the lobby, then dozing on the
// bench by the east wall until the player walks into the slap trigger beside it.
#include <string>

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayParts.h"
#include "game/cinema/GetSlap.h"
#include "game/cinema/WorkerBehavior.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPoseDriver.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace Content::Gameplay {

using namespace Platform;
using Art::Models::Part;

namespace {

constexpr Color kOveralls = Color::FromBytes(120, 126, 136);
constexpr Color kMopHead = Color::FromBytes(236, 232, 214);

// The mop in the right hand, hanging down along the arm to the floor.
GameObject* Mop(GameObject& cleaner) {
    Transform* body = cleaner.transform().Find("Body");
    Transform* arm = body ? body->Find("RightArm") : nullptr;
    GameObject* mop = Art::Models::Pivot(arm ? arm : &cleaner.transform(), "Mop", {0, -0.5f, 0.12f});
    Part(&mop->transform(), "Handle", PrimitiveType::Cylinder, {0, 0.1f, 0.1f}, {0.04f, 0.55f, 0.04f},
         Art::Palette::kWallTrim, {-12, 0, 0});
    Part(&mop->transform(), "Head", PrimitiveType::Cube, {0, -0.42f, 0.22f}, {0.34f, 0.1f, 0.14f}, kMopHead);
    return mop;
}

Transform* Bench() {
    GameObject* bench = GameObject::Create("Cleaner Bench");
    bench->transform().SetPosition(kCleanerBench);
    Part(&bench->transform(), "Seat", PrimitiveType::Cube, {0.1f, 0.7f, 0}, {0.6f, 0.08f, 1.4f},
         Art::Palette::kWallTrim);
    for (float z : {-0.6f, 0.6f})
        Part(&bench->transform(), "Leg", PrimitiveType::Cube, {0.1f, 0.35f, z}, {0.5f, 0.7f, 0.08f},
             Art::Palette::kSeatFrame);
    Part(&bench->transform(), "Back", PrimitiveType::Cube, {0.42f, 1.1f, 0}, {0.08f, 0.7f, 1.4f},
         Art::Palette::kWallTrim);
    // Where the cleaner sits: facing west, into the lobby.
    GameObject* seat = Art::Models::Pivot(&bench->transform(), "Cleaner Seat", {0, 0, 0});
    seat->transform().SetRotation(Quaternion::Euler(0, -90, 0));
    return &seat->transform();
}

}  // namespace

CleanerParts BuildCleaner() {
    CleanerParts parts;
    Art::Models::CharacterLook look = Art::Models::StaffLook();
    look.shirt = kOveralls;
    look.trousers = kOveralls;
    GameObject* cleaner = Art::Models::Character(kCleanerName, look);
    cleaner->SetActive(false);
    cleaner->transform().SetPosition(kCleanerLoop[3]);
    // Always in stride while on the move; "Sit" puts the legs forward over it.
    cleaner->GetComponent<Animator>()->AddParameter("Walk", AnimatorControllerParameterType::Bool, 1.0f);
    if (auto* pose = cleaner->GetComponent<CharacterPoseDriver>()) pose->sitDrop = 0.08f;
    auto* voice = cleaner->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    voice->SetClip(AudioSynth::Chirp("CleanerWakes", 520.0f, 260.0f, 0.3f, 0.5f));

    auto* worker = cleaner->AddComponent<WorkerBehavior>();
    for (const Vector3& at : kCleanerLoop) {
        GameObject* point = GameObject::Create("Cleaner Loop Point");
        point->transform().SetPosition(at);
        worker->waypoints.emplace_back(&point->transform());
    }
    worker->sitPoint = Bench();
    worker->speed = kCleanerSpeed;
    worker->stopTime = kCleanerWorkSeconds;
    worker->cleaner = Mop(*cleaner);

    GameObject* slap = Pad(kSlapTriggerName, kSlapTrigger, {1.6f, 1.6f}, Art::Palette::kWarning);
    Sign(std::string(kSlapTriggerName) + " Sign", "WAKE UP!", kSlapTrigger + Vector3{0, 0.1f, 0}, 0.09f,
         Art::Palette::kText, 90.0f)
        ->transform()
        .SetParent(&slap->transform(), true);
    slap->AddComponent<GetSlap>()->worker = worker;
    slap->SetActive(false);
    worker->slapTrigger = slap;
    cleaner->SetActive(true);
    parts.worker = worker;
    parts.slapTrigger = slap;
    return parts;
}

}  // namespace Content::Gameplay
