// Condition records in level files carry a "Type" discriminator (the condition kind's name or number). Each kind
// registers how its record is read and written; a file naming an unknown kind gets an error, never a crash.
#pragma once

#include "foundation/conditions/ConditionData.h"
#include "platform/json/Convert.h"

#include <functional>
#include <memory>

namespace levels::io {

class ConditionDataReaders {
public:
    // Reads the record's members other than "Type" (unknown members are the reader's to report).
    using Reader = std::function<std::shared_ptr<Kettlevane::Essentials::ConditionData>(
        const platform::json::Json& record, platform::json::ReadContext& context)>;
    // The record's members other than "Type".
    using Writer = std::function<platform::json::Json(const Kettlevane::Essentials::ConditionData& data)>;

    // Replaces an earlier registration of the kind.
    static void Register(Kettlevane::Essentials::ConditionType type, Reader reader, Writer writer);
    static std::shared_ptr<Kettlevane::Essentials::ConditionData> Read(const platform::json::Json& record,
                                                                       platform::json::ReadContext& context);
    // The record with its "Type", or null for a kind without a writer.
    static platform::json::Json Write(const Kettlevane::Essentials::ConditionData& data);
    // Forgets registrations other than the level layer's own kinds.
    static void Reset();
};

} // namespace levels::io
