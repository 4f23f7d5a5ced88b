/*
 * Pulls the shared alert text in once per activation, so a message changed while the panel is open
 * does not appear.
 */
#include "game/meta/AlertListener.h"

#include "game/meta/GameConstants.h"
#include "platform/ui/Text.h"

void AlertListener::OnEnable() {
    if (Platform::Text* text = alertMsgText.get()) text->SetText(GameConstants::alertMsg);
}
