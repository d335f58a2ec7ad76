/*
 * Stores typed values by name and reads them back through find, the one lookup behind hasType and
 * the getters. A setter replaces the whole entry, so a name holds one type at a time, and a getter
 * of another type returns its fallback. Directions are kept as plain floats, so they follow the
 * same path.
 */
#include "game/world/PropertyMap.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace {
// One log serves all maps and is not owned: it must stay alive until another log or null is set.
std::vector<PropertyRead>* gReadLog = nullptr;
}

void PropertyMap::setReadLog(std::vector<PropertyRead>* log) { gReadLog = log; }

// Each setter stores its own type with only that field set.
void PropertyMap::setString(const std::string& name, const std::string& text)
{
    values_[name] = {PropertyType::String, text, 0, 0.0f, false};
}

void PropertyMap::setInt(const std::string& name, int32_t value) { values_[name] = {PropertyType::Int, {}, value, 0.0f, false}; }

void PropertyMap::setFloat(const std::string& name, float value)
{
    values_[name] = {PropertyType::Float, {}, 0, value, false};
}

void PropertyMap::setBool(const std::string& name, bool value) { values_[name] = {PropertyType::Bool, {}, 0, 0.0f, value}; }

void PropertyMap::setDirection(const std::string& name, Vec2 direction)
{
    // Only the angle is kept, not the length: (0, 1) and (0, 5) are both stored as 0.5.
    setFloat(name, std::atan2(direction.y, direction.x) / kPi);
}

const PropertyValue* PropertyMap::find(const std::string& name, PropertyType type) const
{
    // Logged before the lookup, so reads of absent or differently typed names are recorded too.
    if (gReadLog) gReadLog->push_back({this, name, type});
    const auto it = values_.find(name);
    if (it == values_.end() || it->second.type != type) return nullptr;
    return &it->second;
}

bool PropertyMap::hasType(const std::string& name, PropertyType type) const { return find(name, type) != nullptr; }

std::string PropertyMap::getString(const std::string& name, const std::string& fallback) const
{
    const PropertyValue* v = find(name, PropertyType::String);
    return v ? v->text : fallback;
}

int32_t PropertyMap::getInt(const std::string& name, int32_t fallback) const
{
    const PropertyValue* v = find(name, PropertyType::Int);
    return v ? v->intValue : fallback;
}

float PropertyMap::getFloat(const std::string& name, float fallback) const
{
    const PropertyValue* v = find(name, PropertyType::Float);
    return v ? v->floatValue : fallback;
}

bool PropertyMap::getBool(const std::string& name, bool fallback) const
{
    const PropertyValue* v = find(name, PropertyType::Bool);
    return v ? v->boolValue : fallback;
}

Vec2 PropertyMap::getDirection(const std::string& name) const
{
    return Vec2::unitFromAngle(getFloat(name, 0.0f) * kPi);
}
