/*
 * Wraps an optional name and treats unset, zero-length text and the word None alike as empty.
 */
#pragma once

#include <optional>
#include <string>

namespace Dozered::Common {

// A serialisable name whose default, "None", means empty.
struct StringModel {
    std::optional<std::string> Name = std::string("None");

    bool IsEmpty() const { return !Name || Name->empty() || *Name == "None"; }
    // An unset side equals nothing, not even another unset one.
    bool Equals(const std::optional<std::string>& text) const { return text && Name && *text == *Name; }
    // The default comes out as the text None, not as an empty string.
    std::string ToString() const { return Name.value_or(std::string()); }
    static bool IsNullOrEmpty(const StringModel* model) { return !model || model->IsEmpty(); }
    void TraceWarningIfEmpty(const std::string& /*context*/) const {}
};

}  // namespace Dozered::Common
