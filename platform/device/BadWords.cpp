/*
 * Builds a filter from an asset's text and returns it even when reading fails, so the pointer is
 * never null.
 */
#include "platform/device/BadWords.h"

#include "platform/assets/Assets.h"

namespace platform::device {

std::shared_ptr<BadWordFilter> LoadBadWordFilter(std::string_view assetPath, std::string* error) {
    auto filter = std::make_shared<BadWordFilter>();
    if (auto text = Assets::ReadText(assetPath, error)) filter->LoadFromText(*text);
    return filter;
}

} // namespace platform::device
