#pragma once
// The pieces of a skeleton file that every rig of the generator writes: bones,
// slots and region attachments in the JSON subset of docs/skeleton-format.md.

#include <nlohmann/json.hpp>

namespace skelgen {

using Json = nlohmann::ordered_json;

inline const Json kEase = Json::array({0.25, 0.0, 0.75, 1.0}); // smooth in and out

inline Json bone(const char* name, const char* parent, float x, float y, float rotation = 0.0f, float length = 0.0f)
{
    Json b = {{"name", name}};
    if (parent) b["parent"] = parent;
    if (x != 0.0f) b["x"] = x;
    if (y != 0.0f) b["y"] = y;
    if (rotation != 0.0f) b["rotation"] = rotation;
    if (length != 0.0f) b["length"] = length;
    return b;
}

inline Json slot(const char* name, const char* boneName, const char* attachment, const char* colour = nullptr)
{
    Json s = {{"name", name}, {"bone", boneName}};
    if (attachment) s["attachment"] = attachment;
    if (colour) s["color"] = colour;
    return s;
}

inline Json region(float x, float y, float width, float height, const char* path = nullptr)
{
    Json r = {{"x", x}, {"y", y}, {"width", width}, {"height", height}};
    if (path) r["path"] = path;
    return r;
}

} // namespace skelgen
