// The failures the game raises and reports, each with a message and an optional inner error.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace platform {

// Base of the family below. Catching it handles each of them, and TypeName() still gives the
// thrown type's own name.
class Exception : public std::runtime_error {
public:
    // The inner error is optional; a null pointer means there was no underlying cause. Check it
    // before rethrowing, since std::rethrow_exception needs a non-null pointer.
    explicit Exception(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), inner_(std::move(inner)) {}
    const std::exception_ptr& InnerException() const { return inner_; }
    std::string Message() const { return what(); }
    // Short name of the exception type, as shown in reports ("InvalidOperationException").
    virtual const char* TypeName() const { return "Exception"; }

private:
    std::exception_ptr inner_;
};

// Defines one exception class. The inherited constructors give it the same message and inner error
// parameters as its base, and #Name turns the class name into the reported text. The closing
// semicolon is left to each use.
#define PLATFORM_EXCEPTION(Name, Base)                                                                                 \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
        const char* TypeName() const override { return #Name; }                                                        \
    }

PLATFORM_EXCEPTION(InvalidOperationException, Exception);
PLATFORM_EXCEPTION(ArgumentException, Exception);
PLATFORM_EXCEPTION(ArgumentNullException, ArgumentException);
PLATFORM_EXCEPTION(ArgumentOutOfRangeException, ArgumentException);
PLATFORM_EXCEPTION(FormatException, Exception);
PLATFORM_EXCEPTION(KeyNotFoundException, Exception);
PLATFORM_EXCEPTION(NotSupportedException, Exception);
PLATFORM_EXCEPTION(NotImplementedException, Exception);
PLATFORM_EXCEPTION(NullReferenceException, Exception);
PLATFORM_EXCEPTION(IndexOutOfRangeException, Exception);
PLATFORM_EXCEPTION(TimeoutException, Exception);
PLATFORM_EXCEPTION(IOException, Exception);
PLATFORM_EXCEPTION(OperationCanceledException, Exception);
// A handler for OperationCanceledException also catches this one, so a handler for the narrower
// type must come first.
PLATFORM_EXCEPTION(TaskCanceledException, OperationCanceledException);
PLATFORM_EXCEPTION(ObjectDisposedException, InvalidOperationException);

#undef PLATFORM_EXCEPTION

// Name of any exception for reports: our own type name, else "Exception".
inline const char* ExceptionTypeName(const std::exception& e) {
    // The cast looks at the object's real type: a TaskCanceledException passed as std::exception
    // gives "TaskCanceledException", while a std::bad_alloc gives null here and is reported as
    // "Exception".
    if (auto* own = dynamic_cast<const Exception*>(&e)) return own->TypeName();
    return "Exception";
}

} // namespace platform
