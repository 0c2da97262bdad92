// Raises an event handler by handler: a handler that throws is reported and the others still run.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Event.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Kettlevane::Essentials {

class DelegateExtentions {
public:
    // The text a failing handler is reported with: "Exception during [ctx] task handlers", or none for an empty ctx.
    static std::string ReportContext(const std::string& ctx) {
        return ctx.empty() ? std::string() : "Exception during [" + ctx + "] task handlers";
    }

    // Reports a failing handler through LoggerUtils (the engine log and the publisher SDK).
    struct Reporter {
        static void Report(std::exception_ptr error, std::string_view ctx) {
            LoggerUtils::LogException(error, ReportContext(std::string(ctx)));
        }
    };

    static void InvokeSafe(const platform::Event<>* action, const std::string& ctx = "") {
        if (action) action->InvokeSafe<Reporter>(ctx);
    }
    template <typename T>
    static void InvokeSafe(const platform::Event<T>* action, std::type_identity_t<T> obj, const std::string& ctx = "") {
        if (action) action->template InvokeSafe<Reporter>(ctx, obj);
    }
    template <typename T, typename G> static void InvokeSafe(const platform::Event<T, G>* action,
                                                             std::type_identity_t<T> obj, std::type_identity_t<G> gObj,
                                                             const std::string& ctx = "") {
        if (action) action->template InvokeSafe<Reporter>(ctx, obj, gObj);
    }

    static void InvokeSafe(const platform::Event<>& action, const std::string& ctx = "") { InvokeSafe(&action, ctx); }
    template <typename T>
    static void InvokeSafe(const platform::Event<T>& action, std::type_identity_t<T> obj, const std::string& ctx = "") {
        InvokeSafe(&action, obj, ctx);
    }
    template <typename T, typename G> static void InvokeSafe(const platform::Event<T, G>& action,
                                                             std::type_identity_t<T> obj, std::type_identity_t<G> gObj,
                                                             const std::string& ctx = "") {
        InvokeSafe(&action, obj, gObj, ctx);
    }
};

} // namespace Kettlevane::Essentials
