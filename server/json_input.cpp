/*
 * Refuses text nested too deep, then feeds the rest to nlohmann's SAX parser through a handler
 * that holds one set of keys per open object.
 */
#include "json_input.h"

#include <set>
#include <string>
#include <vector>

#include "engine/platform/json_text.h"

namespace server {

namespace {

using nlohmann::json;

// The game's reader, with the keys of every open object remembered.
class UniqueKeySax : public engine::json_text::detail::ErrorKeepingSax<json> {
public:
    using Base = engine::json_text::detail::ErrorKeepingSax<json>;
    using Base::Base;

    bool start_object(std::size_t size) {
        _keys.emplace_back();
        return Base::start_object(size);
    }
    bool end_object() {
        if (!_keys.empty()) _keys.pop_back();
        return Base::end_object();
    }
    bool key(json::string_t& value) {
        // insert() reports false for a key already in the innermost set, so {"a":1,"a":2} stops at
        // the second "a", while {"a":{"a":1}} passes because the inner object has a set of its
        // own.
        if (_keys.empty() || !_keys.back().insert(value).second) {
            repeated = true;
            return false;
        }
        return Base::key(value);
    }

    bool repeated = false;

private:
    std::vector<std::set<std::string>> _keys;
};

}  // namespace

json parse_client_json(std::string_view text) {
    if (engine::json_text::too_deep_at(text)) return json(json::value_t::discarded);
    json root;
    UniqueKeySax sax(root);
    if (!json::sax_parse(text, &sax) || !sax.failure.empty() || sax.repeated) return json(json::value_t::discarded);
    return root;
}

}  // namespace server
