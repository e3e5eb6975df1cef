// Enemy waves of data/world/waves.json: each wave is "count" copies of a level object record,
// copy i moved by i times "step" ("x", "y", "actor", and "values" added to the record's
// values, the trigger rectangle moving with the position), appended to its level's records.
//   {"levels": [{"id": 13, "waves": [{"count": 30, "record": {..}, "step": {"x": 2, "actor": 1,
//                                                                   "values": {"29": 40}}}]}]}
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace pack {

// The level source with the waves given for its id appended to its "records". False with err
// set on a malformed wave or when an actor id of the level would be given twice (the object
// list is keyed by it).
bool levelWithWaves(const nlohmann::json& level, const nlohmann::json& waves, nlohmann::json& out, std::string& err);

}  // namespace pack
