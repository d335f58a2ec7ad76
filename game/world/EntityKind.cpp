/*
 * Converts kind values to level-file names and back by linear scans of the header's two tables.
 */
#include "game/world/EntityKind.h"

std::string entityKindName(EntityKind kind)
{
    for (const EntityKindEntry& e : kEntityTypeNames) {
        // Compares both halves of the id, so a bare category such as 0x8 matches nothing.
        if (e.id == kind) return e.name;
    }
    return std::string();
}

EntityKind entityKindFromName(const std::string& name)
{
    for (const EntityKindEntry& e : kEntityTypeNames) {
        if (name == e.name) return e.id;
    }
    return 0;
}

std::string solidKindName(SolidKind kind)
{
    for (const SolidKindEntry& e : kSolidTypeNames) {
        if (e.kind == kind) return e.name;
    }
    return std::string();
}

SolidKind solidKindFromName(const std::string& name)
{
    for (const SolidKindEntry& e : kSolidTypeNames) {
        if (name == e.name) return e.kind;
    }
    // Callers cannot tell this result from a real "basic".
    return kSolidBasic;
}
