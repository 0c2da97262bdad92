// SDL backends of the clipboard and the URL opener.
#include "platform/device/detail/Clipboard.h"
#include "platform/device/detail/UrlOpener.h"

#include <SDL.h>

namespace platform::device {

void SdlClipboard::SetText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::string SdlClipboard::GetText() const {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string copy = text;
    SDL_free(text);
    return copy;
}

bool SdlUrlOpener::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        refused.push_back(url);
        return false;
    }
    // SDL hands the URL to the desktop's opener as one argument; no shell sees it.
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace platform::device
