// Files kept in two generations: the current file and, beside it as "<path>.bak", the generation it replaced. A
// write puts the new text in "<path>.tmp", flushes it, copies the current file to "<path>.bak" and renames the new
// one over it, so a crash at any moment leaves both files whole. A reader that finds the current file missing
// or unreadable falls back to the kept one. A file that cannot be read is never written over: it is first moved
// aside as "<path>.corrupt-<n>" and the log says so.
#pragma once

#include "platform/storage/detail/FileSystem.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::storage {

// The name of the generation a write keeps beside `path`.
std::string PreviousGeneration(const std::string& path);

// True when the text can be used; `reason` tells why not. The default check asks for a JSON document.
using TextCheck = std::function<bool(const std::string& text, std::string& reason)>;
bool IsJsonDocument(const std::string& text, std::string& reason);
bool IsJsonObject(const std::string& text, std::string& reason);

struct GenerationRead {
    std::optional<std::string> Text;       // the text of the generation used (without byte-order mark)
    bool FromPrevious = false;             // the current file was missing or unreadable and the kept generation is used
    bool PreviousExists = false;           // a kept generation was there to try
    bool Damaged = false;                  // at least one of the two files could not be read (and was kept aside)
    bool AsideFailed = false;              // an unreadable file could not be kept aside: it must not be written over
    std::optional<std::string> Unreadable; // without keeping aside: the current file's text when it failed the check
};

// Reads the current generation, else the kept one; each file that exists but fails `check` (an empty file
// included) is reported and, with `keepAside`, kept aside at once (else the next write keeps it aside). `check`
// defaults to IsJsonDocument.
GenerationRead ReadGenerations(IFileSystem& fs, const std::string& path, const TextCheck& check = {},
                               bool keepAside = true);

// Writes `text` as the new current generation: the current file's content becomes the previous generation and the
// new text replaces the file, which is whole at every step. A current file that is not a JSON document is kept
// aside rather than kept as the previous generation (which then stays as it was); `check` tells (as for reading).
FsStatus WriteGeneration(IFileSystem& fs, const std::string& path, std::string_view text, const TextCheck& check = {});

// Moves the file to the first free "<path>.corrupt-<n>" and reports it; the new name, or nothing (reported) when
// the file could not be moved.
std::optional<std::string> KeepAside(IFileSystem& fs, const std::string& path, std::string_view reason);
// The same for a text that is not (or no longer) in its own file: written to the first free name.
std::optional<std::string> KeepCopyAside(IFileSystem& fs, const std::string& path, std::string_view text,
                                         std::string_view reason);

} // namespace platform::storage
