#pragma once
// The typed JSON object serialiser: writes a graph of BoxedValues as JSON and reads it back with every
// value's runtime type intact, so a value held as "object" comes back as the type it was.
//
// Layout (UTF-8 JSON, keys of each JSON object in ascending byte order):
//   null, Boolean, String    -> JSON null, true/false, "text"
//   Int32                    -> a JSON integer; the only kind written as a bare number, so a bare
//                               integer reads back as Int32 (one outside the 32-bit range, or any
//                               number with a fraction or exponent, is rejected)
//   List<Int32>              -> {"$id": "3", "$type": "List<Int32>", "$values": [2, 0]}
//   Dictionary<String,Object>-> {"$id": "2", "$type": "Dictionary<String,Object>",
//                                "$values": {"Tickets": 120, "Tools": {...}}}
//                               (entries sit under "$values", so any key, even one that starts with
//                               "$", is kept as written)
//   an object of type T      -> {"$id": "1", "$type": "T", "<field>": value, ...}
//                               (field names never start with "$")
// "$id" numbers the reference-typed values (lists, dictionaries, objects) from "1" in the order they are
// written; it is optional on reading and never referred to: every box is written out in full.
//
// Reading is strict and total: anything else (a bare array, an object without "$type", a list holding
// a non-integer, nesting deeper than kMaxDepth, bytes that are not JSON) fails with a reason naming
// the place, e.g. "at $.Saves[\"Tools\"]: a list element is not a 32-bit integer". It never throws.
#include <string>
#include <string_view>

#include "platform/serialization/BoxedValue.h"

namespace Platform {

class JsonObjectSerializer {
  public:
    // Dictionaries, lists and objects nested deeper than this are refused on reading.
    static constexpr int kMaxDepth = 64;

    struct ReadResult {
        BoxedValue value;
        std::string error;  // empty when the read succeeded
        [[nodiscard]] bool ok() const { return error.empty(); }
    };

    // The JSON bytes of `root`; `indent` spaces per level (0 = one line).
    [[nodiscard]] static std::string Serialize(const BoxedValue& root, int indent = 0);
    [[nodiscard]] static ReadResult Deserialize(std::string_view bytes);
};

}  // namespace Platform
