#pragma once
// The typed settings of one level object: a map from property name to a value
// of one of four types. Level files store every entity, solid and brush as one;
// spawners hand new entities their position and direction in one. A getter
// answers the stored value only when the entry has exactly the getter's type:
// there is no conversion, so an int read with getFloat gives the default.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

// The type tag of a property value (the level file's names in brackets).
enum class PropertyType : int32_t {
    String = 0, // "string"
    Int = 1,    // "int"
    Float = 2,  // "float"
    Bool = 3,   // "bool"
};

// One typed value; only the field of its type is set, the others stay empty.
struct PropertyValue {
    PropertyType type = PropertyType::String;
    std::string  text;
    int32_t      intValue = 0;
    float        floatValue = 0.0f;
    bool         boolValue = false;
};

class PropertyMap;

// One typed read of a map (see PropertyMap::setReadLog).
struct PropertyRead {
    const PropertyMap* map;
    std::string        name;
    PropertyType       type;
};

class PropertyMap {
public:
    // While a log is set, every typed read of any map (the getters and
    // hasType) is appended to it: the level checker learns from the game's
    // own readers which type each key of an object is read as. Null stops
    // the log; the game itself never sets one.
    static void setReadLog(std::vector<PropertyRead>* log);

    // Create or replace the entry (type included).
    void setString(const std::string& name, const std::string& text);
    void setInt(const std::string& name, int32_t value);
    void setFloat(const std::string& name, float value);
    void setBool(const std::string& name, bool value);
    // Stores the direction as its angle in units of pi: atan2(y, x) / pi, in -1..1.
    void setDirection(const std::string& name, Vec2 direction);

    bool        hasType(const std::string& name, PropertyType type) const;
    std::string getString(const std::string& name, const std::string& fallback = std::string()) const;
    int32_t     getInt(const std::string& name, int32_t fallback = 0) const;
    float       getFloat(const std::string& name, float fallback = 0.0f) const;
    bool        getBool(const std::string& name, bool fallback = false) const;
    // The unit vector of a direction stored in units of pi ((1, 0) when absent).
    Vec2        getDirection(const std::string& name) const;

    bool   empty() const { return values_.empty(); }
    size_t size() const { return values_.size(); }
    const std::map<std::string, PropertyValue>& values() const { return values_; }

private:
    const PropertyValue* find(const std::string& name, PropertyType type) const;

    std::map<std::string, PropertyValue> values_; // byte-wise name order
};
