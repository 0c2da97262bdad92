/*
 * Reads and writes a file together with one backup of its earlier content. Reading tries the
 * current file and then the backup through the same helper, which strips a byte-order mark,
 * applies the check and deals with a file that fails it. Writing prepares a temporary file
 * completely before it touches either generation, and a failed step keeps the final rename from
 * happening. No state is held between calls; what one call leaves for the next is in the files.
 */
#include "platform/storage/Generations.h"

#include "platform/json/Json.h"
#include "platform/storage/AtomicWrite.h"
#include "platform/storage/Reporter.h"

namespace platform::storage {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr int MaxAsideNames = 1000;

// Takes the lowest unused number: with ".corrupt-1" and ".corrupt-2" present it returns the name
// ending in 3. When all 1000 names are taken it returns nothing, which both callers turn into the
// failure "no free name".
std::optional<std::string> FreeAsideName(IFileSystem& fs, const std::string& path) {
    for (int n = 1; n <= MaxAsideNames; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        if (!fs.Exists(aside)) return aside;
    }
    return std::nullopt;
}

enum class Outcome { Missing, Readable, Unreadable };

// Reads one file and checks it; an unreadable one is kept aside.
Outcome ReadOne(IFileSystem& fs, const std::string& path, const TextCheck& check, std::string& text, bool& asideFailed,
                bool keepAside) {
    if (!fs.Exists(path)) return Outcome::Missing;
    std::string reason;
    const FsStatus read = fs.ReadAll(path, text);
    if (!read) {
        reason = read.Error;
    } else {
        // The mark goes before the checks, so a file of just these three bytes counts as empty.
        if (text.starts_with(Bom)) text.erase(0, Bom.size());
        if (text.empty())
            reason = "the file is empty";
        else if (check(text, reason))
            return Outcome::Readable;
        // A check may refuse without saying why, and the reports need some reason to print.
        if (reason.empty()) reason = "the content cannot be used";
    }
    // The flag is accumulated because the caller passes the same one for both generations: a later
    // success must not clear an earlier failure.
    if (keepAside)
        asideFailed |= !KeepAside(fs, path, reason);
    else
        Report(ReportLevel::Error, path + " is unreadable (" + reason + "); it is kept aside before it is replaced");
    return Outcome::Unreadable;
}

} // namespace

std::string PreviousGeneration(const std::string& path) {
    return path + ".bak";
}

bool IsJsonDocument(const std::string& text, std::string& reason) {
    if (platform::json::TryParse(text, &reason)) return true;
    if (reason.empty()) reason = "not JSON";
    return false;
}

// A text such as [1,2] parses but is refused as "not an object"; a parser's own reason is kept
// when it gave one.
bool IsJsonObject(const std::string& text, std::string& reason) {
    std::optional<platform::json::Json> document = platform::json::TryParse(text, &reason);
    if (document && document->is_object()) return true;
    if (document) reason = "not an object";
    if (reason.empty()) reason = "not JSON";
    return false;
}

GenerationRead ReadGenerations(IFileSystem& fs, const std::string& path, const TextCheck& check, bool keepAside) {
    // The conditional yields a temporary function object, and the const reference keeps it alive
    // until the end of this function.
    const TextCheck& use = check ? check : TextCheck(IsJsonDocument);
    GenerationRead result;
    std::string text;
    const Outcome current = ReadOne(fs, path, use, text, result.AsideFailed, keepAside);
    // ReadOne leaves the refused content in text, which is cleared and reused for the backup
    // below, so it is copied out here. An empty file gives an empty string, not an absent value.
    if (current == Outcome::Unreadable && !keepAside) result.Unreadable = text;
    // A readable current file ends the search, so PreviousExists stays false here even if a backup
    // is present.
    if (current == Outcome::Readable) {
        result.Text = std::move(text);
        return result;
    }
    // A missing file is not damage: on a first run, with neither file present, the result has no
    // text and Damaged is false.
    result.Damaged = current == Outcome::Unreadable;
    const std::string previous = PreviousGeneration(path);
    result.PreviousExists = fs.Exists(previous);
    if (!result.PreviousExists) return result;
    text.clear();
    const Outcome kept = ReadOne(fs, previous, use, text, result.AsideFailed, keepAside);
    result.Damaged |= kept == Outcome::Unreadable;
    if (kept != Outcome::Readable) return result;
    Report(ReportLevel::Warning, path + (current == Outcome::Missing ? " is missing" : " is unreadable") +
                                     ": the previous generation " + previous + " is used");
    result.Text = std::move(text);
    result.FromPrevious = true;
    return result;
}

FsStatus WriteGeneration(IFileSystem& fs, const std::string& path, std::string_view text, const TextCheck& check) {
    const std::string temporary = path + ".tmp";
    FileHandle handle = -1;
    FsStatus status = fs.Open(temporary, handle);
    if (!status) return status;
    status = fs.Write(handle, text);
    if (status) status = fs.Sync(handle);
    // The handle is closed even after a failed write or flush, and the earlier failure is the one
    // returned.
    const FsStatus closed = fs.Close(handle);
    if (status) status = closed;
    // Reached with the new text flushed and closed, so a full disk during the write above leaves
    // both generations as they were.
    if (status && fs.Exists(path)) {
        // The current file is copied to the kept generation (itself written atomically), so the file stays whole
        // at every step for any reader.
        std::string current;
        std::string reason;
        status = fs.ReadAll(path, current);
        if (current.starts_with(Bom)) current.erase(0, Bom.size());
        // A failed read says nothing about the file: the write fails (and is tried again) rather than guess.
        if (status && !current.empty() && (check ? check(current, reason) : IsJsonDocument(current, reason)))
            status = WriteAtomically(fs, PreviousGeneration(path), current);
        else if (status && !KeepAside(fs, path, reason))
            status = FsStatus::Failure("the unreadable " + path + " could not be kept aside");
    }
    if (status) status = fs.Rename(temporary, path, true);
    if (!status) {
        // The result is ignored so that the caller gets the failure that stopped the write.
        fs.Remove(temporary);
        return status;
    }
    // The new content is in place; a failed folder flush only means it might not survive a power loss.
    return fs.SyncFolder(ParentFolder(path));
}

std::optional<std::string> KeepAside(IFileSystem& fs, const std::string& path, std::string_view reason) {
    auto aside = FreeAsideName(fs, path);
    // The rename is asked not to replace, so a name taken since the search gives a failure rather
    // than the loss of an older copy.
    FsStatus status = aside ? fs.Rename(path, *aside, false) : FsStatus::Failure("no free name");
    if (!status) {
        Report(ReportLevel::Error,
               path + " is unreadable (" + std::string(reason) + ") and could not be kept aside: " + status.Error);
        return std::nullopt;
    }
    Report(ReportLevel::Error, path + " is unreadable (" + std::string(reason) + "); kept as " + *aside);
    return aside;
}

// Unlike KeepAside, this leaves the file at the path where it is; the path only supplies the new
// name and the report.
std::optional<std::string> KeepCopyAside(IFileSystem& fs, const std::string& path, std::string_view text,
                                         std::string_view reason) {
    auto aside = FreeAsideName(fs, path);
    FsStatus status = aside ? WriteAtomically(fs, *aside, text) : FsStatus::Failure("no free name");
    if (!status) {
        Report(ReportLevel::Error, path + " holds unreadable data (" + std::string(reason) +
                                       ") that could not be kept aside: " + status.Error);
        return std::nullopt;
    }
    Report(ReportLevel::Error,
           path + " holds unreadable data (" + std::string(reason) + "); a copy is kept as " + *aside);
    return aside;
}

} // namespace platform::storage
