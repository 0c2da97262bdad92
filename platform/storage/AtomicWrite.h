// Replacing a file's content so that a crash at any moment leaves either the old or the new content: the text
// goes to "<path>.tmp", is flushed to the device, renamed over the path, and the folder entry is flushed.
#pragma once

#include "platform/storage/detail/FileSystem.h"

#include <string>
#include <string_view>

namespace platform::storage {

FsStatus WriteAtomically(IFileSystem& fs, const std::string& path, std::string_view text);

// The folder part of a path ("." for a bare name).
std::string ParentFolder(const std::string& path);

} // namespace platform::storage
