/*
 * Holds the parts of the registry that need no template: emptying it, rejecting null and reporting
 * registration errors.
 */
#include "foundation/locator/ServiceLocator.h"

#include "foundation/logging/LoggerUtils.h"

namespace Kettlevane::Essentials {

void ServiceLocator::Clear() {
    std::lock_guard lock(mutex_);
    // Drops only the registry's own references; a service shared elsewhere lives on.
    services_.clear();
}

void ServiceLocator::RequireService(bool present) {
    if (!present) throw platform::ArgumentNullException("Value cannot be null. (Parameter 'service')");
}

// Runs with Register's lock held; the throw releases it after the report is made.
void ServiceLocator::RaiseAlreadyRegistered(const std::string& shortName) {
    platform::InvalidOperationException error("Service of type " + shortName + " is already registered.");
    LoggerUtils::LogException(std::make_exception_ptr(error));
    throw error;
}

void ServiceLocator::ReportNotRegistered(const std::string& shortName) {
    platform::InvalidOperationException error("Service of type " + shortName + " is not registered.");
    LoggerUtils::LogException(std::make_exception_ptr(error));
}

} // namespace Kettlevane::Essentials
