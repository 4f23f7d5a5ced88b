// JsonValue over nlohmann's SAX parser (so nesting is checked while reading, without recursion) and
// writer. Sections: building, reading, writing, comparing.
#include "platform/serialization/JsonValue.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace Platform {

// ---- building ----

JsonValue JsonValue::Bool(bool v) {
    JsonValue j;
    j._type = Type::Boolean;
    j._bool = v;
    return j;
}
JsonValue JsonValue::Number(double v) {
    JsonValue j;
    j._type = Type::Number;
    j._number = v;
    // The bound lies just under 2^53 (9007199254740992), below which a double holds every whole
    // number exactly, so the cast can neither overflow nor round. 120.0 gains an integer form;
    // 0.5, 1e16 and infinity stay plain doubles.
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 9.0e15) {
        j._isInteger = true;
        j._integer = static_cast<std::int64_t>(v);
    }
    return j;
}
JsonValue JsonValue::Integer(std::int64_t v) {
    JsonValue j;
    j._type = Type::Number;
    // Beyond 2^53 this double may be rounded. The integer kept next to it stays exact and is the
    // one written back.
    j._number = static_cast<double>(v);
    j._isInteger = true;
    j._integer = v;
    return j;
}
JsonValue JsonValue::String(std::string v) {
    JsonValue j;
    j._type = Type::String;
    j._string = std::move(v);
    return j;
}
JsonValue JsonValue::Array() {
    JsonValue j;
    j._type = Type::Array;
    return j;
}
JsonValue JsonValue::Object() {
    JsonValue j;
    j._type = Type::Object;
    return j;
}

const std::string& JsonValue::AsString() const {
    // The result is a reference, so the empty string has to outlive the call.
    static const std::string empty;
    return isString() ? _string : empty;
}

// The pointer refers into the member vector, so adding a member afterwards can invalidate it.
const JsonValue* JsonValue::Find(std::string_view name) const {
    if (!isObject()) return nullptr;
    for (const auto& [k, v] : _members) {
        if (k == name) return &v;
    }
    return nullptr;
}

void JsonValue::Append(JsonValue v) {
    if (!isArray()) return;
    _items.push_back(std::move(v));
}

// Setting a, b and then a again leaves a first with its new value, followed by b.
void JsonValue::Set(std::string name, JsonValue v) {
    if (!isObject()) return;
    for (auto& [k, existing] : _members) {
        if (k == name) {
            existing = std::move(v);  // J2
            return;
        }
    }
    _members.emplace_back(std::move(name), std::move(v));
}

const char* JsonValue::TypeName(Type t) {
    switch (t) {
        case Type::Null:
            return "null";
        case Type::Boolean:
            return "boolean";
        case Type::Number:
            return "number";
        case Type::String:
            return "string";
        case Type::Array:
            return "array";
        case Type::Object:
            return "object";
    }
    return "value";
}

// ---- reading ----

namespace {

// Builds the tree from parser events with an explicit stack of open containers. _keys runs in step
// with _stack, one slot for each open container, unused for arrays. Scalars go to Put at once; a
// finished container leaves the stack and is then Put into its parent, or becomes the root when
// none is open. Returning false from an event stops the parse.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
  public:
    JsonValue root;
    std::string error;

    bool null() override { return Put(JsonValue()); }
    bool boolean(bool v) override { return Put(JsonValue::Bool(v)); }
    bool number_integer(number_integer_t v) override { return Put(JsonValue::Integer(v)); }
    bool number_unsigned(number_unsigned_t v) override {
        // The parser reports non-negative integers as unsigned. One above INT64_MAX, such as
        // 9223372036854775808, is kept as a double without an integer form.
        if (v > static_cast<number_unsigned_t>(INT64_MAX))
            return Put(JsonValue::Number(static_cast<double>(v)));
        return Put(JsonValue::Integer(static_cast<std::int64_t>(v)));
    }
    // 3.0 and 1e3 arrive here, and Number still gives them an integer form, so they are written
    // back as 3 and 1000.
    bool number_float(number_float_t v, const string_t&) override { return Put(JsonValue::Number(v)); }
    bool string(string_t& v) override { return Put(JsonValue::String(std::move(v))); }
    bool binary(binary_t&) override {
        error = "binary values are not JSON";
        return false;
    }
    bool start_object(std::size_t) override { return Open(JsonValue::Object()); }
    bool key(string_t& k) override {
        // The key waits in the slot of the innermost object until its value is complete. If that
        // value is a container, it gets a slot of its own and this one stays untouched.
        _keys.back() = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::Array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = ex.what();
        return false;
    }

  private:
    bool Put(JsonValue v) {
        if (_stack.empty()) {
            root = std::move(v);
            return true;
        }
        JsonValue& top = _stack.back();
        if (top.isArray())
            top.Append(std::move(v));
        else
            top.Set(_keys.back(), std::move(v));
        return true;
    }
    bool Open(JsonValue container) {
        // Tested before the push, so 64 open containers fit and the opening of one more fails. The
        // limit also bounds the recursion of Write and of the comparison over a parsed tree.
        if (static_cast<int>(_stack.size()) >= JsonValue::kMaxDepth) {
            error = "nested deeper than " + std::to_string(JsonValue::kMaxDepth) + " levels";
            return false;
        }
        _stack.push_back(std::move(container));
        _keys.emplace_back();
        return true;
    }
    bool Close() {
        // The container must be off both stacks before Put runs; otherwise it would be added to
        // itself instead of to its parent.
        JsonValue done = std::move(_stack.back());
        _stack.pop_back();
        _keys.pop_back();
        return Put(std::move(done));
    }
    std::vector<JsonValue> _stack;
    std::vector<std::string> _keys;
};

}  // namespace

bool JsonValue::Parse(std::string_view text, JsonValue& out, std::string& error) {
    // Clearing first leaves `out` null on every failure. `text` must therefore not view a string
    // held inside `out`.
    out = JsonValue();
    Builder builder;
    bool ok = false;
    try {
        // The last two arguments demand the end of the input after the value and refuse comments.
        ok = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, false);
    } catch (const std::exception& e) {
        builder.error = e.what();
        ok = false;
    }
    if (!ok) {
        error = builder.error.empty() ? std::string("not valid JSON") : builder.error;
        return false;
    }
    out = std::move(builder.root);
    error.clear();
    return true;
}

// ---- writing ----

namespace {
// Scalars only; containers are written by Write below, in member order.
nlohmann::json ScalarToLibrary(const JsonValue& v) {
    switch (v.type()) {
        case JsonValue::Type::Boolean:
            return v.AsBool();
        case JsonValue::Type::Number:
            // The integer form goes first because the double may be rounded: 9007199254740993
            // would come out as 9007199254740992.0. The library writes NaN and infinity as null.
            if (v.isInteger()) return v.AsInteger();
            return v.AsNumber();
        case JsonValue::Type::String:
            return v.AsString();
        default:
            return nullptr;
    }
}

// Appends to one shared string while recursing. A negative indent turns the newline helper off; an
// indent of 0 still breaks lines but adds no spaces.
void Write(const JsonValue& v, int indent, int level, std::string& out) {
    auto newline = [&](int lvl) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent * lvl), ' ');
    };
    if (v.isArray()) {
        if (v.items().empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const JsonValue& item : v.items()) {
            if (!first) out += ',';
            first = false;
            newline(level + 1);
            Write(item, indent, level + 1, out);
        }
        newline(level);
        out += ']';
    } else if (v.isObject()) {
        if (v.members().empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        // Members are written by hand because the library's default object sorts its keys, which
        // would lose the stored order.
        for (const auto& [k, m] : v.members()) {
            if (!first) out += ',';
            first = false;
            newline(level + 1);
            out += nlohmann::json(k).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            out += indent < 0 ? ":" : ": ";
            Write(m, indent, level + 1, out);
        }
        newline(level);
        out += '}';
    } else {
        out += ScalarToLibrary(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}
}  // namespace

std::string JsonValue::ToJson(int indent) const {
    std::string out;
    Write(*this, indent, 0, out);
    return out;
}

// ---- comparing ----

bool JsonValue::operator==(const JsonValue& o) const {
    if (_type != o._type) return false;
    switch (_type) {
        case Type::Null:
            return true;
        case Type::Boolean:
            return _bool == o._bool;
        case Type::Number:
            // NaN is made equal to NaN so that a value equals its own copy. Comparing doubles also
            // makes Integer(3) equal to Number(3.0).
            return _number == o._number || (std::isnan(_number) && std::isnan(o._number));
        case Type::String:
            return _string == o._string;
        case Type::Array:
            return _items == o._items;
        case Type::Object:
            return _members == o._members;
    }
    return false;
}

}  // namespace Platform
