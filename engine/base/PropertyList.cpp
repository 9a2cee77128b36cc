/*
 * Converts between XML property lists and Value trees. Reading parses the bytes with pugixml,
 * finds the value element and lets Reader build the tree recursively; one fault anywhere rejects
 * the whole document with a log line. Writing mirrors this: appendValue builds a document from the
 * tree, which toXml serialises and the write functions pass to FileUtils. Both directions count
 * depth from 1 at the top value and stop beyond the same limit.
 */
#include "engine/base/PropertyList.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

// ---- Value ----

Value Value::date(std::string isoText) {
    // Dates share the string storage: the value is built as a string and then retagged, and the
    // text is not checked to be a date.
    Value v(std::move(isoText));
    v.type_ = Type::Date;
    return v;
}

// A value of another type yields a shared empty string instead of failing, and the function-local
// static keeps the returned reference valid. The other reference getters work the same way.
const std::string& Value::asString() const {
    static const std::string empty;
    return (type_ == Type::String || type_ == Type::Date) ? text_ : empty;
}

const Value::Bytes& Value::asData() const {
    static const Bytes empty;
    return type_ == Type::Data ? bytes_ : empty;
}

const Value::Array& Value::asArray() const {
    static const Array empty;
    return type_ == Type::Array ? array_ : empty;
}

const Value::Dictionary& Value::asDictionary() const {
    static const Dictionary empty;
    return type_ == Type::Dictionary ? dictionary_ : empty;
}

Value::Array& Value::mutableArray() {
    // A value of another type is replaced by an empty array, losing what it held, so that the
    // caller can append at once.
    if (type_ != Type::Array) *this = Value(Array{});
    return array_;
}

Value::Dictionary& Value::mutableDictionary() {
    if (type_ != Type::Dictionary) *this = Value(Dictionary{});
    return dictionary_;
}

// Null means either that this is no dictionary or that the key is absent. The pointer refers into
// this value and must not be kept after the entry or the value is gone.
const Value* Value::find(const std::string& key) const {
    if (type_ != Type::Dictionary) return nullptr;
    auto it = dictionary_.find(key);
    return it == dictionary_.end() ? nullptr : &it->second;
}

bool Value::operator==(const Value& o) const {
    // Types must match before contents count: integer 1 and real 1.0 are unequal.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool: return bool_ == o.bool_;
        case Type::Integer: return integer_ == o.integer_;
        // NaN equals NaN here, unlike plain floating-point comparison, so a tree holding one still
        // equals its own copy.
        case Type::Real: return real_ == o.real_ || (std::isnan(real_) && std::isnan(o.real_));
        case Type::String:
        case Type::Date: return text_ == o.text_;
        case Type::Data: return bytes_ == o.bytes_;
        case Type::Array: return array_ == o.array_;
        case Type::Dictionary: return dictionary_ == o.dictionary_;
    }
    return false;
}

// ---- reading ----

namespace {

// The index of a character is its 6-bit value; base64Digit is the inverse and must stay in step.
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Lenient: characters outside the alphabet (line breaks, padding) are skipped.
Value::Bytes decodeBase64(std::string_view text) {
    Value::Bytes out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int d = base64Digit(c);
        if (d < 0) continue;
        // New digits enter at the low end and count tells how many low bits are still unread. For
        // "QQ==", two digits of 16 give 1040 with 12 bits; 1040 >> 4 is 65, one byte, and the 4
        // bits left over are dropped. Older bits shift out of the top harmlessly because the type
        // is unsigned.
        bits = (bits << 6) | static_cast<uint32_t>(d);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>((bits >> count) & 0xFF));
        }
    }
    return out;
}

std::string encodeBase64(const Value::Bytes& bytes) {
    std::string out;
    // Four characters for each group of three bytes, rounded up: 4 bytes give 6 / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form a 24-bit chunk that is cut into four 6-bit digits, with missing bytes
        // left as zero bits. The single byte 65 gives digits 16 and 16 and then two padding signs,
        // "QQ==".
        uint32_t chunk = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        out.push_back(kBase64Alphabet[(chunk >> 18) & 63]);
        out.push_back(kBase64Alphabet[(chunk >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kBase64Alphabet[(chunk >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kBase64Alphabet[chunk & 63] : '=');
    }
    return out;
}

// Returns a view into the argument, so the text behind it must outlive the result; callers here
// copy it into a string within the same expression or while the source lives.
std::string_view trimmed(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// All character data of an element (several runs when comments or CDATA split it).
std::string textOf(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        // Only direct text children count; text inside nested elements is left out.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

std::optional<int64_t> parseInteger(std::string_view raw) {
    // The copy supplies the terminating null that strtoll needs and a view lacks.
    std::string s(trimmed(raw));
    if (s.empty()) return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // The whole text must be consumed: "12abc" and "0x10" are refused rather than read as 12 and
    // 0.
    if (errno == ERANGE || end != s.c_str() + s.size()) return std::nullopt;
    return static_cast<int64_t>(v);
}

std::optional<double> parseReal(std::string_view raw) {
    std::string s(trimmed(raw));
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);  // also takes "nan", "inf" and "+infinity"
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

// Walks the element tree with read, which calls itself through readArray and readDictionary. A
// null result does not by itself signal a fault, so callers test failed() after each nested read.
// One Reader serves one document, since the error is not reset.
class Reader {
public:
    // Sets error_ and returns a null value on the first fault.
    Value read(const pugi::xml_node& node, int depth) {
        // Bounds the recursion, so a deeply nested document ends in an error instead of exhausting
        // the stack.
        if (depth > PropertyList::kMaxDepth) return fail("nested deeper than the limit");
        const std::string_view name = node.name();
        if (name == "dict") return readDictionary(node, depth);
        if (name == "array") return readArray(node, depth);
        if (name == "string") return Value(textOf(node));
        if (name == "date") return Value::date(std::string(trimmed(textOf(node))));
        if (name == "data") return Value(decodeBase64(textOf(node)));
        if (name == "true") return Value(true);
        if (name == "false") return Value(false);
        if (name == "integer") {
            if (auto v = parseInteger(textOf(node))) return Value(*v);
            return fail("bad integer");
        }
        if (name == "real") {
            if (auto v = parseReal(textOf(node))) return Value(*v);
            return fail("bad real");
        }
        return fail("unknown element <" + std::string(name) + ">");
    }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    Value fail(std::string message) {
        // The first message is kept, as it names the original fault.
        if (error_.empty()) error_ = std::move(message);
        return {};
    }

    Value readArray(const pugi::xml_node& node, int depth) {
        Value::Array items;
        for (pugi::xml_node child : node.children()) {
            // Skips comments and the text between elements, which carry no values.
            if (child.type() != pugi::node_element) continue;
            items.push_back(read(child, depth + 1));
            if (failed()) return {};
        }
        return Value(std::move(items));
    }

    // Keys and values alternate; a later duplicate key replaces the earlier value.
    Value readDictionary(const pugi::xml_node& node, int depth) {
        Value::Dictionary entries;
        // Holds the key waiting for its value; empty means a key must come next. Being optional,
        // it tells an empty key string from no key at all.
        std::optional<std::string> key;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (!key) {
                if (std::string_view(child.name()) != "key") return fail("dictionary entry without a key");
                key = textOf(child);
                continue;
            }
            Value v = read(child, depth + 1);
            if (failed()) return {};
            entries.insert_or_assign(std::move(*key), std::move(v));
            // Moving the string out leaves the optional engaged, so without this reset the next
            // key element would be read as a value.
            key.reset();
        }
        if (key) return fail("key without a value");
        return Value(std::move(entries));
    }

    std::string error_;
};

// The value element: the first element inside <plist>, or a bare value element as the root.
pugi::xml_node rootValueNode(const pugi::xml_document& doc) {
    // For a document without a root this is a null node, whose name is empty; it is returned as it
    // is and parseDocument reports that there is no value.
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "plist") return root;
    for (pugi::xml_node child : root.children()) {
        if (child.type() == pugi::node_element) return child;
    }
    return {};
}

// The source name serves only the log messages.
std::optional<Value> parseDocument(const void* data, size_t size, const char* source) {
    pugi::xml_document doc;
    // Keep whitespace-only text when it is an element's only content: "<string> </string>".
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result parsed = doc.load_buffer(data, size, options, pugi::encoding_auto);
    if (!parsed) {
        log("PropertyList: %s is not well-formed XML (%s at offset %td)", source, parsed.description(), parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node node = rootValueNode(doc);
    if (!node) {
        log("PropertyList: %s holds no value", source);
        return std::nullopt;
    }
    Reader reader;
    Value value = reader.read(node, 1);
    if (reader.failed()) {
        log("PropertyList: %s is not a valid property list: %s", source, reader.error().c_str());
        return std::nullopt;
    }
    return value;
}

// ---- writing ----

std::string realText(double v) {
    // These spellings are ones parseReal accepts, so non-finite numbers survive a write and a
    // read.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "+infinity" : "-infinity";
    char buffer[32];
    // Seventeen significant digits are enough to restore any double exactly: 0.1 is written as
    // 0.10000000000000001. The longest such text fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// Appends the value as a child of parent, recursing for containers. False means the depth limit
// was passed; the document is then only partly built and toXml discards it.
bool appendValue(pugi::xml_node parent, const Value& value, int depth) {
    if (depth > PropertyList::kMaxDepth) return false;
    auto element = [&](const char* name) { return parent.append_child(name); };
    auto textElement = [&](const char* name, const std::string& text) {
        element(name).append_child(pugi::node_pcdata).set_value(text.c_str());
        return true;
    };
    switch (value.type()) {
        case Value::Type::Null: return true;  // nothing to write; a dictionary skips the key
        case Value::Type::Bool: element(value.asBool() ? "true" : "false"); return true;
        case Value::Type::Integer: return textElement("integer", std::to_string(value.asInteger()));
        case Value::Type::Real: return textElement("real", realText(value.asReal()));
        case Value::Type::String: return textElement("string", value.asString());
        case Value::Type::Date: return textElement("date", value.asString());
        case Value::Type::Data: return textElement("data", encodeBase64(value.asData()));
        case Value::Type::Array: {
            pugi::xml_node array = element("array");
            for (const Value& item : value.asArray()) {
                // Null items are dropped, so later ones move up: 1, null, 2 reads back as two
                // items.
                if (!item.isNull() && !appendValue(array, item, depth + 1)) return false;
            }
            return true;
        }
        case Value::Type::Dictionary: {
            pugi::xml_node dict = element("dict");
            for (const auto& [key, item] : value.asDictionary()) {
                // Must come before the key is appended: a key with no value after it would make
                // readDictionary refuse the file.
                if (item.isNull()) continue;
                dict.append_child("key").append_child(pugi::node_pcdata).set_value(key.c_str());
                if (!appendValue(dict, item, depth + 1)) return false;
            }
            return true;
        }
    }
    return false;
}

// The writer emits carriage returns in text as they are, and a reader turns "\r\n" into "\n";
// as a character reference it survives. Only text holds them: the layout uses "\n" alone.
std::string withEscapedCarriageReturns(const std::string& xml) {
    // Most text has no carriage return and is returned without the rebuild.
    if (xml.find('\r') == std::string::npos) return xml;
    std::string out;
    out.reserve(xml.size() + 16);
    for (char c : xml) {
        if (c == '\r') {
            out += "&#13;";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::optional<Value> PropertyList::readBytes(std::span<const uint8_t> bytes) {
    return parseDocument(bytes.data(), bytes.size(), "buffer");
}

std::optional<Value> PropertyList::readText(std::string_view text) {
    return parseDocument(text.data(), text.size(), "buffer");
}

std::optional<Value> PropertyList::readFile(const std::string& nameOrPath) {
    const std::string path = FileUtils::shared().fullPathForFilename(nameOrPath);
    // An empty path means the name was not found, and no read is attempted. Both that and a failed
    // read end in the same log line below.
    auto data = path.empty() ? std::nullopt : FileUtils::shared().readData(path);
    if (!data) {
        log("PropertyList: cannot read %s", nameOrPath.c_str());
        return std::nullopt;
    }
    return parseDocument(data->data(), data->size(), path.c_str());
}

std::optional<Value::Dictionary> PropertyList::readDictionary(const std::string& nameOrPath) {
    auto value = readFile(nameOrPath);
    if (!value) return std::nullopt;
    if (!value->isDictionary()) {
        log("PropertyList: %s does not hold a dictionary", nameOrPath.c_str());
        return std::nullopt;
    }
    // Moves the entries out of the local value instead of copying them. The type was checked
    // above, so mutableDictionary does not replace the contents with an empty dictionary.
    return std::move(value->mutableDictionary());
}

std::optional<std::string> PropertyList::toXml(const Value& value) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    // The plist wrapper is not counted as a level, just as parseDocument starts the value inside
    // it at 1, so a tree accepted here is within the reader's limit.
    if (!appendValue(plist, value, 1)) {
        log("PropertyList: value nested deeper than %d levels not written", kMaxDepth);
        return std::nullopt;
    }
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return withEscapedCarriageReturns(out.str());
}

// The XML is complete before the file is touched, so a value that cannot be converted returns
// false and leaves an existing file alone.
bool PropertyList::writeFile(const Value& value, const std::string& path) {
    auto xml = toXml(value);
    return xml && FileUtils::shared().writeFileAtomically(path, *xml);
}

// The conversion runs here on the calling thread; only finished text goes to the writer, so the
// caller may change the value once this returns. When conversion fails nothing is queued and a
// default PendingWrite comes back.
PendingWrite PropertyList::writeFileLater(const Value& value, const std::string& path) {
    std::optional<std::string> xml = toXml(value);
    if (!xml) return PendingWrite();
    return FileUtils::shared().writeFileLater(path, std::move(*xml));
}

}  // namespace engine
