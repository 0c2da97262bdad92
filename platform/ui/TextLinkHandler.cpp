/*
 * Hit-tests a click against the sibling Text's laid-out runs, and does nothing when there is no
 * Text or no link under the point.
 */
#include "platform/ui/TextLinkHandler.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace platform::ui {

void TextLinkHandler::OnPointerClick(PointerEventData& e) {
    auto* text = gameObject()->GetComponent<Text>();
    if (!text) return;
    int link = text->FindIntersectingLink(e.position);
    if (link < 0) return;
    onLinkClicked.InvokeSafe("TextLinkHandler.onLinkClicked", text->GetLinkID(link));
}

} // namespace platform::ui
