// The four player characters, all inactive: the game manager shows the one chosen in the menus. Each
// walks with the joystick (and the arrow keys), or with the keyboard controls when the "Controls "
// preference is 1 (CinemaGrowth.h), carries a stack on its back and has two hand points for litter.
#include <string>

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/gameplay/CinemaGrowth.h"
#include "content/gameplay/GameplayBuild.h"
#include "content/gameplay/GameplayParts.h"
#include "content/gameplay/GameplayScene.h"
#include "content/stacks/KeyboardMoveInput.h"
#include "game/cinema/CustomCharacterController.h"
#include "layer/actors/ActorMovementData.h"
#include "layer/actors/HumanoidAnimationManager.h"
#include "layer/actors/InputChannel.h"
#include "layer/actors/TillrunMover.h"
#include "layer/storage/Inventory.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Content::Gameplay {

using namespace Platform;

namespace {

// Starts from the staff look and changes only what differs, so case 0 keeps the staff shirt and
// skin. Index 3 and any index without a case of its own take the default branch.
Art::Models::CharacterLook LookOf(int character) {
    Art::Models::CharacterLook look = Art::Models::StaffLook();
    switch (character) {
        case 0:  // girl
            look.hair = Color::FromBytes(120, 60, 30);
            break;
        case 1:  // boy
            look.shirt = Color::FromBytes(40, 120, 200);
            break;
        case 2:  // arabic girl
            look.shirt = Color::FromBytes(120, 60, 160);
            look.hair = Color::FromBytes(30, 24, 40);
            look.skin = Color::FromBytes(214, 170, 130);
            break;
        default:  // arabi
            look.shirt = Color::FromBytes(236, 236, 230);
            look.hair = Color::FromBytes(236, 236, 230);
            look.skin = Color::FromBytes(200, 150, 110);
            break;
    }
    return look;
}

// Builds one character and also hands back its carrying stack through the reference parameter, so
// the caller gets both from one call.
GameObject* Character(const GameplayAssets& assets, int index, TE::Storage::Inventory*& stack) {
    GameObject* player = Art::Models::Character(kCharacterNames[index], LookOf(index));
    // Switched off before the components are added, so they do not start work until the character
    // is activated, by which time their fields are filled in.
    player->SetActive(false);
    player->tag = kPlayerTag;
    player->transform().SetPosition(kPlayerStart);
    auto* anim = player->AddComponent<TE::Actors::HumanoidAnimationManager>();
    anim->_animator = player->GetComponent<Animator>();
    anim->_moveName = "Speed";
    anim->_interactionName = "Interaction";
    anim->_interactionSpeedName = "InteractionSpeed";
    // Exactly one kind of body is added: either the keyboard body, or the rigid body with its
    // capsule and mover. The animation manager above serves both.
    if (KeyboardControls()) {
        AddKeyboardBody(*player, assets, *anim);
    } else {
        auto* body = player->AddComponent<Rigidbody>();
        // Without this a collision could tip the capsule over; turning the character is left to
        // code.
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.7f);
        // Half of the 1.7 height, so the bottom of the capsule is at the character's feet.
        capsule->SetCenter({0, 0.85f, 0});
        auto* mover = player->AddComponent<TE::Actors::TillrunMover>();
        mover->_rbd = body;
        mover->actorMovementData = assets.movement;
        mover->_humanoidAnimationManager = anim;
        mover->inputChannel = assets.channel;
        // Writes to the channel that the mover reads and the joystick also uses, so the mover
        // needs no separate path for keys.
        player->AddComponent<KeyboardMoveInput>()->inputChannel = assets.channel;
    }

    stack = player->AddComponent<TE::Storage::Inventory>();
    stack->VisiblePart().StackingPoint = &Point(*player, kBackStackName, {0, 1.0f, -0.45f});
    // A 1 x 1 x 8 grid gives eight places in a single column. At 0.32 apart, the last is 7 x 0.32
    // = 2.24 from the first.
    stack->VisiblePart().SetCapacity(Grid(1, 1, 8, 0.0f, 0.0f, 0.32f));
    stack->VisiblePart().PickUpDuration = 0.25f;
    stack->InvisiblePart().StackingPoint = &player->transform();
    // No room in the invisible part, so whatever the character carries has to fit in the visible
    // stack.
    stack->InvisiblePart().SetCapacity(0);

    auto* hands = player->AddComponent<CustomCharacterController>();
    hands->leftHandPoint = &Point(*player, kLeftHandName, {-0.42f, 0.75f, 0.25f});
    hands->rightHandPoint = &Point(*player, kRightHandName, {0.42f, 0.75f, 0.25f});
    return player;
}

}  // namespace

Players BuildPlayers(const GameplayAssets& assets) {
    Players p;
    // One index ties together name, look, character and stack. BuildManagers picks the characters
    // by the same numbers, so a change of order here must be made there too.
    for (int i = 0; i < 4; ++i) p.characters[i] = Character(assets, i, p.stacks[i]);
    return p;
}

}  // namespace Content::Gameplay
