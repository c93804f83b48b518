/*
 * Turns a stored exception into log text. A single helper reads the exception into a plain record,
 * the public methods each take what they need from it, and the full text follows the inner
 * exceptions by recursion.
 */
#include "foundation/util/ExceptionText.h"

#include <typeinfo>

#include "foundation/util/Demangle.h"
#include "foundation/util/WrapperException.h"

namespace QF::Utils {
namespace {

struct Parts {
    std::string type;
    std::string message;
    std::string stackTrace;
    std::exception_ptr inner;
};

// An exception_ptr cannot be looked into directly, so it is thrown again and caught by type.
// Handlers are tried in order, so the wrapper's own must come first.
Parts Inspect(const std::exception_ptr& exception) {
    Parts parts;
    // Rethrowing a null pointer is undefined, so none gives empty parts.
    if (!exception) return parts;
    try {
        std::rethrow_exception(exception);
    } catch (const Exceptions::WrapperException& e) {
        parts = {Demangle(typeid(e).name()), e.Message(), e.StackTrace(), e.InnerException()};
    } catch (const std::exception& e) {
        parts.type = Demangle(typeid(e).name());
        parts.message = e.what();
        // Exceptions thrown with std::throw_with_nested also derive from nested_exception, which
        // this cast finds.
        if (const auto* nested = dynamic_cast<const std::nested_exception*>(&e)) parts.inner = nested->nested_ptr();
    } catch (...) {
        parts.type = "unknown";
    }
    return parts;
}

}  // namespace

std::string ExceptionText::TypeName(const std::exception_ptr& exception) { return Inspect(exception).type; }

std::string ExceptionText::ShortTypeName(const std::exception_ptr& exception) {
    std::string name = TypeName(exception);
    // Template arguments may hold "::" themselves; cut before them.
    const auto angle = name.find('<');
    // "A::B<C::D>" gives "B<C::D>"; without a '<' the whole name is searched.
    const auto last = name.rfind("::", angle);
    return last == std::string::npos ? name : name.substr(last + 2);
}

std::string ExceptionText::Message(const std::exception_ptr& exception) { return Inspect(exception).message; }

std::string ExceptionText::StackTrace(const std::exception_ptr& exception) { return Inspect(exception).stackTrace; }

std::string ExceptionText::FullText(const std::exception_ptr& exception) {
    if (!exception) return "";
    const Parts parts = Inspect(exception);
    std::string text = parts.type;
    if (!parts.message.empty()) text += ": " + parts.message;
    if (parts.inner) {
        // A wrapper made for an exception without stack already tells it in its message.
        const std::string inner = FullText(parts.inner);
        if (parts.message.find(inner) == std::string::npos)
            text += " ---> " + inner + "\n   --- End of inner exception stack trace ---";
    }
    if (!parts.stackTrace.empty()) text += "\n" + parts.stackTrace;
    return text;
}

}  // namespace QF::Utils
