/*
 * Holds the parts of value objects that do not depend on the value's type: drawing ids and reading
 * or writing the common asset fields. Value<T> calls the field methods first, then handles its
 * initial value.
 */
#include "state/Value.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace Tovak::ObjectEssentials::Scriptable {

// Its own generator: drawing ids must not move the game's seeded random source.
std::string NewGuid() {
    static std::mt19937_64 engine{std::random_device{}()};
    std::uint64_t hi = engine(), lo = engine();
    // 32 digits, 4 dashes and the terminator make 37. With hi = 0x0123456789abcdef the text starts
    // 01234567-89ab-cdef.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xffff), static_cast<unsigned>(hi & 0xffff),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xffffffffffffULL));
    return text;
}

void Value<void>::ReadFields(const nlohmann::json& j) {
    if (j.contains("comment")) SetComment(j.at("comment").get<std::string>());
    if (j.contains("commentEditing")) SetCommentEditing(j.at("commentEditing").get<bool>());
    // Without a saved id the object keeps the one drawn at construction, which is also its
    // preference key.
    if (j.contains("id")) _id = j.at("id").get<std::string>();
    if (j.contains("isTemp")) _isTemp = j.at("isTemp").get<bool>();
}

void Value<void>::WriteFields(nlohmann::json& j) const {
    j["type"] = TypeName();
    j["comment"] = Comment();
    j["commentEditing"] = CommentEditing();
    j["id"] = _id;
    j["isTemp"] = _isTemp;
}

} // namespace Tovak::ObjectEssentials::Scriptable
