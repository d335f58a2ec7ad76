/*
 * Supplies one skeleton as JSON text, a function that turns such text into SkeletonData, and a
 * guard around the y direction held by the skel library. readFixture builds a new loader and
 * reader for each call, so tests share no parsed data, only the constant text and the y-down mode.
 * The caller owns the result and has to keep it alive as long as a Skeleton made from it, because
 * the skeleton's slots point at attachments inside that data.
 */
#pragma once
// A small skeleton file used by the skeleton tests, and helpers to read it.

#include <memory>
#include <string>

#include "platform/skeleton/AttachmentLoader.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonJson.h"

namespace skeleton_test {

// root -> body (y 10) -> arm (x 5, rotation 90, scaleX 2); slots "bodySlot"
// (alpha 0x80, region "body") and "armSlot" (region "arm"); skins "default" and
// "red"; events "hit" (3, 1.5, "boom") and "step"; animations below.
inline const char* kFixtureJson = R"json({
  "skeleton": { "hash": "x", "spine": "3.6", "width": 100, "height": 100 },
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 10, "length": 20 },
    { "name": "arm", "parent": "body", "x": 5, "rotation": 90, "scaleX": 2, "shearX": 4, "transform": "noScale" }
  ],
  "slots": [
    { "name": "bodySlot", "bone": "body", "color": "ffffff80", "attachment": "body", "blend": "additive" },
    { "name": "armSlot", "bone": "arm", "attachment": "arm" }
  ],
  "ik": [ { "name": "someIk", "bones": ["body"], "target": "arm" } ],
  "skins": {
    "default": {
      "bodySlot": { "body": { "x": 0, "y": 0, "width": 10, "height": 20 } },
      "armSlot": {
        "arm": { "x": 1, "width": 4, "height": 2 },
        "armBox": { "type": "boundingbox", "vertexCount": 1, "vertices": [0, 0] },
        "armPoint": { "type": "point", "x": 1 },
        "armMesh": { "type": "mesh", "path": "arm", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2],
                     "vertices": [0, 0, 4, 0, 4, 4], "hull": 3 },
        "armFuture": { "type": "sparkles" }
      }
    },
    "red": {
      "bodySlot": { "body": { "path": "body_red", "width": 12, "height": 24 } }
    }
  },
  "events": {
    "hit": { "int": 3, "float": 1.5, "string": "boom" },
    "step": {}
  },
  "animations": {
    "spin": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } },
    "move": { "bones": { "body": { "translate": [
        { "time": 0, "x": 0, "y": 0, "curve": "stepped" }, { "time": 1, "x": 10, "y": 20 } ] } } },
    "ease": { "bones": { "body": { "rotate": [
        { "time": 0, "angle": 0, "curve": [0.25, 0.1, 0.25, 1] }, { "time": 1, "angle": 100 } ] } } },
    "grow": { "bones": { "arm": { "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 2, "x": 2, "y": 3 } ] } } },
    "swap": { "slots": {
        "armSlot": { "attachment": [ { "time": 0, "name": "arm" }, { "time": 0.5, "name": null } ] },
        "bodySlot": { "color": [ { "time": 0, "color": "ff000080" }, { "time": 1, "color": "00ff00ff" } ] } } },
    "walk": {
      "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 0 } ] } },
      "events": [ { "time": 0, "name": "step" }, { "time": 0.5, "name": "hit", "int": 7 } ]
    },
    "overlay": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 45 }, { "time": 0.2, "angle": 45 } ] } } },
    "odd": {
      "bones": { "body": { "shear": [ { "time": 0, "x": 5 } ], "rotate": [ { "time": 0.5, "angle": 10 } ] },
                 "ghost": { "rotate": [ { "time": 0, "angle": 1 } ] } },
      "deform": { "default": {} },
      "drawOrder": [ { "time": 0 } ],
      "events": [ { "time": 0.1, "name": "nobody" } ]
    }
  },
  "somethingNew": { "a": [1, 2, 3] }
})json";

// Returns null when the text cannot be read. The reader and its error and warning lists end with
// the call, so a test that checks those builds its own reader. The scale multiplies distances:
// with 0.25 the body's y of 10 becomes 2.5, while angles and scale factors stay as written.
inline std::unique_ptr<skel::SkeletonData> readFixture(float scale = 1.0f, const char* json = kFixtureJson)
{
    skel::PlainAttachmentLoader loader;
    skel::SkeletonJson reader(loader);
    // Must come before the read, since the values are scaled on their way into the data.
    reader.scale = scale;
    return reader.readSkeletonData(json, "fixture");
}

// Switches y-down on for a test and restores the previous mode.
class ScopedYDown {
public:
    // The initializer runs before the body, so old_ holds the mode from before the switch. Nested
    // guards unwind in reverse order and each puts back what it found.
    explicit ScopedYDown(bool on) : old_(skel::yDown()) { skel::setYDown(on); }
    // Also runs when an ASSERT macro returns from the test early, so a failing test does not pass
    // its mode on to the next one.
    ~ScopedYDown() { skel::setYDown(old_); }

private:
    bool old_;
};

} // namespace skeleton_test
