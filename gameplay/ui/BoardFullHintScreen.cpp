#include "gameplay/ui/BoardFullHintScreen.h"

#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"

namespace gameplay {

void BoardFullHintScreen::ShowBoardFullPopup(platform::Vector3 position) {
    platform::SceneObject* hint = BoardFullPopup.Get();
    if (!hint) return;
    hint->transform()->SetPosition({position.x, position.y, position.z - BoardFullHintDepth});
    // A pending hide ends now; the hint is switched off and on again so that it starts afresh.
    if (hide_ != 0) delays_.Cancel(hide_);
    hint->SetActive(false);
    hint->SetActive(true);
    platform::Handle<platform::SceneObject> handle = BoardFullPopup;
    hide_ = delays_.Schedule(BoardFullHintSeconds, [this, handle]() {
        hide_ = 0;
        if (platform::SceneObject* h = handle.Get()) h->SetActive(false);
    });
}

} // namespace gameplay
