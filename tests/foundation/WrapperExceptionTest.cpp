/*
 * Checks the wrapper exceptions and the text made from a std::exception_ptr. No test throws by
 * itself, so the stacks examined here are recorded when an exception is built or wrapped. The
 * message tests compare whole strings, so a change of wording has to be made here too. Stack
 * frames vary between builds and are searched for names instead.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/util/ExceptionText.h"
#include "foundation/util/ImageValidateException.h"
#include "foundation/util/InvalidArgumentException.h"
#include "foundation/util/InvocationException.h"
#include "foundation/util/WrapperException.h"

namespace {

using namespace QF::Utils;
using namespace QF::Utils::Exceptions;

// noinline keeps this function as a frame of its own; inlined into the test, its name could be
// missing from the stack that is searched for it.
[[gnu::noinline]] WrapperException MadeInAHelperFunction() { return WrapperException("built, never thrown"); }

TEST(WrapperException, KeepsMessageInnerAndTheStackOfItsCreation) {
    const auto inner = std::make_exception_ptr(std::runtime_error("disk"));
    const WrapperException e("save failed", inner);
    EXPECT_EQ(e.Message(), "save failed");
    EXPECT_STREQ(e.what(), "save failed");
    // Two exception_ptr values are equal only if they hold the same exception object, so a copy
    // with the same text would fail.
    EXPECT_EQ(e.InnerException(), inner);

    const std::string stack = MadeInAHelperFunction().StackTrace();
    EXPECT_NE(stack.find("MadeInAHelperFunction"), std::string::npos) << stack;
    // The frames of the exception's own construction are left out.
    EXPECT_EQ(stack.find("WrapperException::WrapperException"), std::string::npos) << stack;
}

TEST(WrapperException, WrapsAnExceptionWithoutStack) {
    const auto plain = std::make_exception_ptr(std::runtime_error("boom"));
    const WrapperException wrapped = WrapperException::Wrap(plain);
    EXPECT_EQ(wrapped.Message(), "runtime_error (missing stacktrace, trace frames recorded):\nstd::runtime_error: boom");
    EXPECT_EQ(wrapped.InnerException(), plain);
    EXPECT_FALSE(wrapped.StackTrace().empty());

    const WrapperException given = WrapperException::Wrap("remote failure", "   at Remote.Call()");
    EXPECT_EQ(given.StackTrace(), "   at Remote.Call()");
}

TEST(WrapperException, FamilyMessages) {
    struct Case {
        std::string actual, expected;
    };
    // An empty second argument to Empty drops the "for" part of the message; "save.json" adds it.
    const Case cases[] = {
        {InvalidArgumentException::Null("path").Message(), "Argument 'path' is null."},
        {InvalidArgumentException::Empty("path", "").Message(), "Argument 'path' is empty."},
        {InvalidArgumentException::Empty("path", "save.json").Message(), "Argument 'path' is empty for 'save.json'."},
        {InvocationException("Load", nullptr).Message(), "Failed to call 'Load'"},
        {QF::Images::Exceptions::ImageValidateException({"a.png", "b.png"}, nullptr).Message(),
         "Image validation failed! \n'Invalid Images: \na.png\nb.png'"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(ExceptionText, FullTextNamesTypeMessageInnerAndStack) {
    const auto inner = std::make_exception_ptr(std::runtime_error("disk"));
    const auto outer = std::make_exception_ptr(InvocationException("Save", inner));
    const std::string text = ExceptionText::FullText(outer);
    // rfind with start 0 can match only at the beginning, so 0 means the text starts this way; the
    // frames after "at" stay unchecked.
    EXPECT_EQ(text.rfind("QF::Utils::Exceptions::InvocationException: Failed to call 'Save' ---> std::runtime_error: disk\n"
                         "   --- End of inner exception stack trace ---\n   at ",
                         0),
              0u)
        << text;
    EXPECT_EQ(ExceptionText::ShortTypeName(outer), "InvocationException");
    EXPECT_EQ(ExceptionText::StackTrace(inner), "");
    // An int has no what() to read, and a null pointer holds nothing; the two are told apart as
    // "unknown" and "".
    EXPECT_EQ(ExceptionText::FullText(std::make_exception_ptr(42)), "unknown");
    EXPECT_EQ(ExceptionText::FullText(nullptr), "");
}

}  // namespace
