/*
 * Builds the English sentences for mission objectives and purchase restrictions. Objective text
 * comes from the global Objectives table and restriction text from a code, with MissionRecord's
 * name able to override it, so a mission must be loaded before either function is called. Nothing
 * is cached, so each call reflects the mission loaded at that moment.
 */
#include "frontend/mission_texts.h"

#include <string>

#include "engine/scenario.h"
#include "engine/station_names.h"
#include "engine/unit_types.h"

namespace {

std::string TypeName(std::uint8_t type) {
    // The code indexes UnitTypes directly, so one past the last type gives an empty name instead
    // of a read beyond the table.
    if (type > LastTypeCode) return {};
    return UnitTypes[type].Name.str();
}

std::string Plural(int count) { return count == 1 ? "" : "s"; }

}  // namespace

std::string GetObjectiveText(int k) {
    if (k < 1 || k > 2) return {};
    const TObjective& o = Objectives[k];
    switch (o.Kind) {
        case 1:
            return std::string("Conquer all enemy major ") + "stations";
        case 2:
            return std::string("Defend your major ") + "stations" + " for " + std::to_string(o.TurnLimit) + " turns";
        case 3:
            return "Eliminate " + std::to_string(o.UnitCount) + " enemy " + TypeName(o.UnitType) + Plural(o.UnitCount);
        case 4: {
            std::string name, kind;
            GetObjectNames(o.TargetObject, name, kind);
            // The station's own kind may already say "Station"; it is not said twice.
            const std::string word = kind == "Station" ? "" : "Station";
            // VictoryLimit is the number of units to bring in here, not a number of turns. With 2,
            // type name "Tank", station "Alpha" of kind "Base" and TurnLimit 12: "Escort your 2
            // Tanks to the Station Alpha Base in 12 turns".
            return "Escort your " + std::to_string(o.VictoryLimit) + " " + TypeName(o.UnitType) +
                   Plural(o.VictoryLimit) + " to the " + word + " " + name + " " + kind + " in " +
                   std::to_string(o.TurnLimit) + " turns";
        }
        case 5:
            return "Destroy all enemy units.";
        case 6:
            return "Destroy as many as possible enemy transporters in " + std::to_string(o.TurnLimit) + " turns";
        default:
            return {};
    }
}

RestrictionText GetRestrictionText(std::uint8_t restriction) {
    RestrictionText t;
    switch (restriction) {
        case 0: t = {"None", ""}; break;
        case 1: t = {"Our factories are under attack:", "No purchases in this mission."}; break;
        case 2: t = {"Storm ocean:", "Submarines can not operate."}; break;
        case 3: t = {"No airfields on islands:", "Planes can not operate."}; break;
        case 4: t = {"Bad weather:", "Carriers and planes can not operate"}; break;
        default: break;  // unknown: both lines empty, never a previous mission's text
    }
    // Runs after the switch so that it replaces whatever the code chose. Only the first nine
    // characters count: "Free Hunt 3" matches, and a shorter name cannot.
    if (MissionRecord.Name.view().substr(0, 9) == "Free Hunt") {
        t.Line1.clear();
        t.Line2 = "MAJOR VICTORY DISABLED IN FREE HUNT MISSIONS";
    }
    return t;
}
