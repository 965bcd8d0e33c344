#pragma once

#include "platform/core/json_text.h"
#include "platform/core/schema.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain records (structs with a Describe function listing their fields) as compact JSON: one
// object with the fields as members in declaration order.
template <detail::Record T>
std::string RecordToJson(const T& record) {
  // Text fields are not checked for UTF-8 on the way in; a stray byte is written as U+FFFD
  // rather than throwing away the whole record.
  return FieldCodec<T>::Write(record, WriteContext{}).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads members by name: missing ones keep their defaults, unknown ones are ignored, a member
// of the wrong kind keeps its default and is described in `faults` (when given). Text that is
// not a JSON object gives none, with the reason as the one entry of `faults`.
template <detail::Record T>
std::optional<T> RecordFromJson(std::string_view text, std::vector<std::string>* faults = nullptr) {
  std::string error;
  const std::optional<Json> json = ParseJson(text, error);
  if (!json || !json->is_object()) {
    if (faults) *faults = {json ? "not a JSON object" : error};
    return std::nullopt;
  }
  T record{};
  ReadContext context;
  context.rejectUnknownMembers = false;
  FieldCodec<T>::Read(record, *json, context);
  if (faults) *faults = context.Faults();
  return record;
}

}  // namespace engine
