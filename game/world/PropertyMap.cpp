#include "game/world/PropertyMap.h"

#include <cmath>

#include "engine/core/MathUtil.h"

void PropertyMap::setString(const std::string& name, const std::string& text)
{
    PropertyValue v;
    v.type = PropertyType::String;
    v.text = text;
    values_[name] = std::move(v);
}

void PropertyMap::setInt(const std::string& name, int32_t value)
{
    PropertyValue v;
    v.type = PropertyType::Int;
    v.intValue = value;
    values_[name] = std::move(v);
}

void PropertyMap::setFloat(const std::string& name, float value)
{
    PropertyValue v;
    v.type = PropertyType::Float;
    v.floatValue = value;
    values_[name] = std::move(v);
}

void PropertyMap::setBool(const std::string& name, bool value)
{
    PropertyValue v;
    v.type = PropertyType::Bool;
    v.boolValue = value;
    values_[name] = std::move(v);
}

void PropertyMap::setDirection(const std::string& name, Vec2 direction)
{
    setFloat(name, std::atan2(direction.y, direction.x) / kPi);
}

const PropertyValue* PropertyMap::find(const std::string& name, PropertyType type) const
{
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
