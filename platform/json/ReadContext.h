// State of one record read: the reading options, the member path being read, and the problems found so far.
// A problem never stops the read: the member keeps its default and the rest is still read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::json {

struct ReadOptions {
    // Accept member names in another letter case when no exact match exists.
    bool CaseInsensitiveNames = false;
    // Report the members of a record's object that the record does not list ("cells[0].colour: unknown member").
    bool ReportUnknownMembers = false;
};

class ReadContext {
public:
    explicit ReadContext(ReadOptions options = {}) : options_(options) {}

    const ReadOptions& Options() const { return options_; }

    // Records a problem at the current path ("Levels[2].Seed: expected an integer, found a string").
    void Problem(std::string_view text);
    const std::vector<std::string>& Problems() const { return problems_; }
    std::vector<std::string> TakeProblems() { return std::move(problems_); }

    // The path is extended for the lifetime of the returned scope.
    class Scope {
    public:
        Scope(ReadContext& context, std::size_t keep) : context_(context), keep_(keep) {}
        ~Scope() { context_.path_.resize(keep_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& context_;
        std::size_t keep_;
    };
    [[nodiscard]] Scope Member(std::string_view name);
    [[nodiscard]] Scope Index(std::size_t index);
    const std::string& Path() const { return path_; }

private:
    ReadOptions options_;
    std::string path_;
    std::vector<std::string> problems_;
};

} // namespace platform::json
