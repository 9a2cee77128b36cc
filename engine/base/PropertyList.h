#pragma once
// XML property lists and the value tree they hold. Reading never throws and never trusts its
// input: malformed XML, unknown elements, bad numbers and nesting deeper than kMaxDepth give
// an empty result and one log line. No shared mutable state, so any thread may read or write.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Writer.h"

namespace engine {

// One property-list value: null, bool, integer, real, string, date (kept as its text),
// data (bytes), array or dictionary (keys in sorted order).
class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Date, Data, Array, Dictionary };
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value>;
    using Bytes = std::vector<uint8_t>;

    Value() = default;
    Value(bool v) : type_(Type::Bool), bool_(v) {}  // NOLINT: implicit by design
    Value(int v) : type_(Type::Integer), integer_(v) {}  // NOLINT
    Value(int64_t v) : type_(Type::Integer), integer_(v) {}  // NOLINT
    Value(double v) : type_(Type::Real), real_(v) {}  // NOLINT
    Value(const char* v) : type_(Type::String), text_(v) {}  // NOLINT
    Value(std::string v) : type_(Type::String), text_(std::move(v)) {}  // NOLINT
    Value(Bytes v) : type_(Type::Data), bytes_(std::move(v)) {}  // NOLINT
    Value(Array v) : type_(Type::Array), array_(std::move(v)) {}  // NOLINT
    Value(Dictionary v) : type_(Type::Dictionary), dictionary_(std::move(v)) {}  // NOLINT
    static Value date(std::string isoText);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }

    // Typed reads; a value of another type answers the fallback (or an empty container).
    bool asBool(bool fallback = false) const { return type_ == Type::Bool ? bool_ : fallback; }
    int64_t asInteger(int64_t fallback = 0) const { return type_ == Type::Integer ? integer_ : fallback; }
    double asReal(double fallback = 0.0) const { return type_ == Type::Real ? real_ : fallback; }
    // The text of a string or a date.
    const std::string& asString() const;
    const Bytes& asData() const;
    const Array& asArray() const;
    const Dictionary& asDictionary() const;
    Array& mutableArray();            // turns a non-array into an empty array first
    Dictionary& mutableDictionary();  // turns a non-dictionary into an empty dictionary first

    // Dictionary member, or nullptr when this is no dictionary or lacks the key.
    const Value* find(const std::string& key) const;

    bool operator==(const Value& other) const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t integer_ = 0;
    double real_ = 0.0;
    std::string text_;
    Bytes bytes_;
    Array array_;
    Dictionary dictionary_;
};

class PropertyList {
public:
    static constexpr int kMaxDepth = 256;

    // Reads a file: an absolute path, or a name looked up through FileUtils' search paths.
    static std::optional<Value> readFile(const std::string& nameOrPath);
    static std::optional<Value> readBytes(std::span<const uint8_t> bytes);
    static std::optional<Value> readText(std::string_view text);
    // Like readFile, but only a dictionary root counts as a result.
    static std::optional<Value::Dictionary> readDictionary(const std::string& nameOrPath);

    // The XML text of value, or nothing when it is nested deeper than kMaxDepth.
    static std::optional<std::string> toXml(const Value& value);
    // Writes value to path through FileUtils::writeFileAtomically; false on any failure.
    static bool writeFile(const Value& value, const std::string& path);
    // The same through FileUtils::writeFileLater: serialised now, written by the writer thread.
    static PendingWrite writeFileLater(const Value& value, const std::string& path);
};

}  // namespace engine
