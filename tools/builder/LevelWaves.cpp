/*
 * Copies a level source and appends the object records its waves describe. levelWithWaves selects
 * the entries with the level's id, and expandWave validates a whole wave before adding its first
 * record. The actor check comes last, so it covers the level's own records and the generated ones
 * together. After a false result, out may hold part of the expansion.
 */
#include "LevelWaves.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace pack {

namespace {

using nlohmann::json;

// Only an absent key takes the default; a key with a value of another type is an error.
bool intOr(const json& j, const char* key, int def, int& out)
{
    if (!j.contains(key)) {
        out = def;
        return true;
    }
    if (!j[key].is_number_integer()) return false;
    out = j[key].get<int>();
    return true;
}

bool expandWave(const json& wave, json& records, std::string& err)
{
    int count = 0, dx = 0, dy = 0, dActor = 0;
    // Stands in for an absent record or step. It needs a name because base and step are references
    // that may point to it.
    const json none = json::object();
    const json& base = wave.contains("record") ? wave["record"] : none;
    const json& step = wave.contains("step") ? wave["step"] : none;
    if (!wave.is_object() || !intOr(wave, "count", 1, count) || count < 1 || count > 500 || !base.is_object() ||
        base.empty() || !step.is_object() || !intOr(step, "x", 0, dx) || !intOr(step, "y", 0, dy) ||
        !intOr(step, "actor", 1, dActor)) {
        err = "a wave needs a count of 1 to 500, a record and whole-number steps";
        return false;
    }
    int x = 0, y = 0, actor = 0;
    if (!intOr(base, "x", 0, x) || !intOr(base, "y", 0, y) || !intOr(base, "actor", 0, actor)) {
        err = "a wave's record needs whole-number x, y and actor";
        return false;
    }
    const json dValues = step.value("values", json::object());
    const json baseValues = base.value("values", json::object());
    if (!dValues.is_object() || !baseValues.is_object()) {
        err = "a wave's values must be objects";
        return false;
    }
    // Checked up front so that the arithmetic on these values below cannot meet another type.
    for (const auto& [key, v] : dValues.items())
        if (!v.is_number_integer() || (baseValues.contains(key) && !baseValues[key].is_number_integer())) {
            err = "a wave's value " + key + " is not a whole number";
            return false;
        }
    std::vector<int> rect;
    if (base.contains("rect")) {
        const json& r = base["rect"];
        if (!r.is_array() || r.size() != 4) {
            err = "a wave's rect needs four values";
            return false;
        }
        for (const json& v : r) {
            if (!v.is_number_integer()) {
                err = "a wave's rect needs whole numbers";
                return false;
            }
            rect.push_back(v.get<int>());
        }
    }
    for (int i = 0; i < count; ++i) {
        json r = base;
        r.erase("comment");
        r["x"] = x + i * dx;
        r["y"] = y + i * dy;
        r["actor"] = actor + i * dActor;
        // Both x values and both y values shift alike, so the size stays: {0, 0, 20, 10} with an x
        // step of 2 becomes {6, 0, 26, 10} in copy 3.
        if (!rect.empty()) r["rect"] = {rect[0] + i * dx, rect[1] + i * dy, rect[2] + i * dx, rect[3] + i * dy};
        json values = baseValues;
        // A value the record lacks starts from 0: a step of 40 gives 0, 40, 80.
        for (const auto& [key, v] : dValues.items()) values[key] = values.value(key, 0) + i * v.get<int>();
        r["values"] = values;
        records.push_back(r);
    }
    return true;
}

}  // namespace

bool levelWithWaves(const json& level, const json& waves, json& out, std::string& err)
{
    out = level;
    if (!out.contains("records") || !out["records"].is_array()) out["records"] = json::array();
    json& records = out["records"];
    const int id = level.value("id", 0);
    if (waves.is_object() && waves.contains("levels") && waves["levels"].is_array()) {
        for (const json& w : waves["levels"]) {
            // The search goes on after a match, so several entries with the same id all add their
            // waves.
            if (!w.is_object() || !w.contains("id") || !w["id"].is_number_integer() || w["id"].get<int>() != id)
                continue;
            const json list = w.value("waves", json::array());
            if (!list.is_array()) {
                err = "the waves of level " + std::to_string(id) + " are not a list";
                return false;
            }
            for (const json& wave : list)
                if (!expandWave(wave, records, err)) return false;
        }
    }
    std::set<int> actors;
    // A record without a whole-number actor counts as actor 0, so two of them are refused as
    // duplicates.
    for (const json& r : records) {
        const int actor =
            r.is_object() && r.contains("actor") && r["actor"].is_number_integer() ? r["actor"].get<int>() : 0;
        if (!actors.insert(actor).second) {
            err = "actor id " + std::to_string(actor) + " is given twice";
            return false;
        }
    }
    return true;
}

}  // namespace pack
